// What a language's text is made of below its grammar: which marks open and
// close a block comment and whether such comments nest, the line comment,
// the pragma brackets, the string quotes and their escape character, the
// reserved words, the elementary type names and the keywords that pair.
#pragma once

#include <string_view>
#include <vector>

namespace lexis {

// A block comment "(* ... *)": two-character open and close marks; when it
// nests, each open mark of its own form inside it needs a close mark of its own.
struct CommentForm {
    std::string_view open;
    std::string_view close;
    bool nests = false;
};

// Keywords that open a construct and the one that closes it: IF and END_IF,
// STEP or INITIAL_STEP and END_STEP.
struct KeywordPair {
    std::vector<std::string_view> opens;
    std::string_view close;
};

struct Rules {
    std::vector<CommentForm> blockComments;
    std::string_view lineComment;  // runs to the end of the line; "" for none
    char pragmaOpen = '\0';        // '\0' for none; pragmas do not nest
    char pragmaClose = '\0';
    std::string_view quotes;       // characters that open and close a string
    char escape = '\0';            // inside a string, hides the character after it
    bool stringsEndAtLineEnd = true;
    std::vector<std::string_view> keywords;  // reserved, upper case, any case in the text
    std::vector<std::string_view> types;     // elementary type names
    std::vector<KeywordPair> pairs;
};

// Structured Text and the sequence language of SEQ blocks share these rules.
const Rules& StructuredText();

// A language without comments, strings or keywords.
const Rules& Plain();

// The rules of a built-in language name ("ST", "SEQL", "SFC"), or null for a
// language without any (plain text).
const Rules* RulesOf(std::string_view languageName);

// Whether the text can hold anything that runs on over a line end.
bool Carries(const Rules& rules);

// Whether `word` (any case) equals `upper`.
bool SameWord(std::string_view word, std::string_view upper);

}  // namespace lexis
