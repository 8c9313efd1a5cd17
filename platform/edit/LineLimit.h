// The line limit of replacements: whether replacing a range of a model with
// a text keeps every line it makes within SECEDIT_MAX_LINE_LENGTH.
#pragma once

#include "platform/edit/SECEditLineCol.h"

#include <string_view>

class SECEdit;

namespace secedit {

// `text` is normalised (as TextStore::Normalise makes it): its every CR and
// LF is part of a CR LF pair. Such a text makes no line end with a lone CR
// or LF of the model where it goes in, so its lines are what it adds.
bool ReplacementFits(const SECEdit& model, const SECEditLineColPair& range, std::string_view text);

} // namespace secedit
