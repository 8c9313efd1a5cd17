// What the instance wizard asks the user, and the boundary through which the
// host answers: the templates of the configuration with their questions go
// out, the user's choice (a template, its answers, a link or plain code, a
// name for the link) comes back. The scripted host answers from a queue; the
// desktop host shows a dialog.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hostsvc {

// One question the user may answer for a template.
struct WizardQuestion {
    std::string oid;   // identifier string of the question object
    std::string name;
    std::string type;  // "ST Control Question", "ST Substitution Question", ...
    // The nested references through which the question is reached (19
    // characters each, no separator); empty for the template's own questions.
    std::string path;
    // How the user names the question: its name, or for a nested question the
    // names of the nested templates joined by "->", a backslash and its name
    // (as a link block lists it).
    std::string label;
    std::string answer; // the current answer; empty when none
};

struct WizardTemplate {
    std::string oid;
    std::string name;
    std::vector<WizardQuestion> questions;
};

// What the wizard shows.
struct WizardRequest {
    enum class Kind { Create, Modify };
    Kind kind = Kind::Create;
    std::string codeObjectOid;  // the code object the link belongs to
    std::string referenceOid;   // Modify: the link being changed
    std::string linkName;       // Modify: its current name
    int option = 0;             // the caller's integer, handed on unchanged
    // Create: every template of the configuration; Modify: the link's
    // template, its questions carrying the link's current answers.
    std::vector<WizardTemplate> templates;
};

// What the user chose.
struct WizardChoice {
    std::string templateName;  // Modify: empty keeps the link's template
    bool asLink = true;        // false: insert the generated code instead
    // Answers by question label; a question left out keeps its current
    // answer (none for a new link); an empty answer leaves it raised.
    std::map<std::string, std::string> answers;
    std::string linkName;      // empty: the template's name (Create) or the current name (Modify)
};

class WizardUi {
public:
    virtual ~WizardUi() = default;
    // Lets the user work the wizard; nothing when the user cancels.
    virtual std::optional<WizardChoice> RunWizard(const WizardRequest& request) = 0;
};

// The wizard UI in use; until a host installs one, every wizard is cancelled.
WizardUi& GetWizardUi();
// Installs a wizard UI (null: the default again); answers the one before.
WizardUi* SetWizardUi(WizardUi* ui);

} // namespace hostsvc
