// The written form of one instance wizard answer, as scripts queue it:
//   cancel
//   TEMPLATE_NAME link|code QUESTION=ANSWER ...
// "link=NAME" asks for a link named NAME. A question of a nested template is
// named as the link block lists it (INNER\RATE); "\xHH" in an answer stands
// for the byte HH (a space is "\x20").
#pragma once

#include "platform/hostsvc/WizardUi.h"

#include <optional>
#include <string>
#include <vector>

namespace hostui {

struct WizardAnswerText {
    // The choice, or nothing to cancel the wizard run.
    std::optional<hostsvc::WizardChoice> choice;
};

// Reads the words of one answer; nothing, with `error` saying why, for words
// of another form.
std::optional<WizardAnswerText> ParseWizardAnswer(const std::vector<std::string>& words, std::string& error);

} // namespace hostui
