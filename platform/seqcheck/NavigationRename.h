// Renaming a declared name: every place that names it, or why it cannot be
// renamed to the new name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Model.h"

namespace seqcheck {

struct RenamePlan {
    int symbol = -1;           // what is renamed, -1 when nothing can be
    std::vector<Name> places;  // every place to change: the declaration first, then in text order
    std::string refusal;       // why the rename cannot be done; empty when it can
};

// What renaming the name at `offset` to `newName` changes. Refused (with
// `refusal` set and no places) when no declared name stands there (a
// keyword, a literal, a standard function or block), when `newName` is no
// identifier, is a keyword or an elementary type's or standard function's
// name, or when it is taken: declared beside the name, visible where the
// name is declared (the new name would hide it), or declared nearer to one
// of the places (it would take that place over). An empty `newName` only
// asks whether the name at `offset` can be renamed. Costs one walk of the
// syntax tree, as References does.
RenamePlan PlanRename(const Model& model, std::string_view text, std::size_t offset, std::string_view newName);

// Whether `word` is an identifier: a letter or '_' first, then letters,
// digits and single '_' not at the end.
bool IsIdentifier(std::string_view word);

}  // namespace seqcheck
