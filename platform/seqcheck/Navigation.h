// What the editor and the language server tell about the names of a checked
// text, read from its model: the symbol under a place, its declaration, its
// references, its description, the outline of the text and the completions
// that fit a place. Places are byte offsets into the model's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Model.h"

namespace seqcheck {

// The byte offset of a zero-based line and column (lines end at LF),
// clamped to the text.
std::size_t OffsetAt(std::string_view text, int line, int column);

// The symbol the name at `offset` means (the name it stands on or right
// after), or -1.
int SymbolAt(const Model& model, std::string_view text, std::size_t offset);

// Every place that names `symbol`: its declaration first, then the reads
// and writes in text order.
std::vector<Name> References(const Model& model, std::string_view text, int symbol);

// Every place that names `name` as a name of the whole program: where it
// resolves to nothing this text declares, or to this text's own top-level
// declaration of it (a POU, a type, a global). For the names that several
// files of one program share.
std::vector<Name> UsesOfProgramName(const Model& model, std::string_view text, std::string_view name);

// One line describing a symbol: "VAR_INPUT x : INT := 5 (* the comment on its line *)".
std::string Describe(const Model& model, std::string_view text, int symbol);

struct OutlineEntry {
    std::string kind;  // "PROGRAM", "VAR_INPUT", "INITIAL_STEP", "STEP", "TRANSITION", "ACTION", ...
    Name name;
    int depth = 0;     // 0 for the text's own elements, 1 inside a POU
};

// The POUs and their variables, the steps (the initial one marked),
// transitions and actions, in text order.
std::vector<OutlineEntry> Outline(const Model& model, std::string_view text);

struct Completion {
    std::string label;
    std::string detail;  // the type, or what the word is
    enum Kind { Variable, Member, Pou, Type, Step, Action, Keyword, Function, EnumValue, Skeleton } kind = Variable;
    // What replaces the word typed so far: the label when empty; a statement
    // skeleton's lines, indented as the line of the place, with the caret
    // `caret` bytes into it.
    std::string insert{};
    std::size_t caret = 0;
};

// What may be written at `offset`: after a '.', the members of what stands
// before it (a structure's fields, a function block's inputs and outputs, a
// step's X and T); else the names in scope with their types, then the
// standard functions and function blocks, then the keywords, then the
// skeletons of IF, CASE, FOR, WHILE, REPEAT, STEP, TRANSITION and ACTION
// (labelled "IF ... END_IF" and so on). Filtered by the
// word typed so far before `offset`, letter case ignored.
std::vector<Completion> Complete(const Model& model, std::string_view text, std::size_t offset);

}  // namespace seqcheck
