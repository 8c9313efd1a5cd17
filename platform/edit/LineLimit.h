// The line limit of replacements: whether replacing a range of a model with
// a text keeps every line it makes within SECEDIT_MAX_LINE_LENGTH.
#pragma once

#include "platform/edit/SECEditLineCol.h"

#include <string_view>

class SECEdit;

namespace secedit {

// `text` has CR LF line ends only (as TextStore::Normalise makes them).
bool ReplacementFits(const SECEdit& model, const SECEditLineColPair& range, std::string_view text);

} // namespace secedit
