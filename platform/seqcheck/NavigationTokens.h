// What each piece of a text is, for an editor that colours by meaning: the
// pieces the colouring reads (comments, strings, numbers, words, from the
// same lexical rules and per-line state), each word told as a keyword, an
// elementary type or what the name means in the model.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Model.h"

namespace seqcheck {

struct SemanticToken {
    enum Kind {
        Keyword, Type, Comment, String, Number, Variable, Parameter, Function, EnumMember, Member, Step, Action,
        Method,
    };
    std::size_t offset = 0;  // into the text; a token never crosses a line end
    std::size_t length = 0;
    Kind kind = Variable;
};

// The tokens of the whole text in text order; a name the model does not
// know (a tag of a SEQ block, a name of another file) has none. One pass
// over the text with a lookup per name.
std::vector<SemanticToken> SemanticTokens(const Model& model, std::string_view text);

}  // namespace seqcheck
