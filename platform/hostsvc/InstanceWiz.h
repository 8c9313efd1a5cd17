// The instance wizard of the host: it creates a template reference link for a
// code object, or the plain code a template generates, from the template and
// answers the user picks; and it changes the answers (and the name) of an
// existing link. The user's choices arrive through the wizard UI
// (WizardUi.h); the objects are made through the object services.
#pragma once

#include "platform/base/WinTypes.h"

#include <string>

class CSTInstanceWiz {
public:
    // Runs the wizard for a new link of the code object `codeObjectOid` (for
    // a SEQ block, its code object, made when it has none yet). The link gets
    // a name that no other link of the code object has. Answers the new
    // reference's identifier string with `isLink` TRUE, or the generated code
    // with `isLink` FALSE; empty when the user cancels or the wizard fails
    // (the failure is reported).
    static std::string CreateInstance(const std::string& codeObjectOid, int option, BOOL& isLink);

    // Runs the wizard on the link `referenceOid`: its answers (and name, when
    // the user gives another) change, and it is brought to its template's
    // current version. Answers the link's identifier string; empty when the
    // user cancels or the wizard fails.
    static std::string ModifyInstance(const std::string& referenceOid, int option);
};
