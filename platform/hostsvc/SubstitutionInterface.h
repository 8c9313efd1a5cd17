// The template editor library: the question picker and the question manager
// of an ST template. An object serves one use. DisplaySubstitutes lets the
// user pick one of the template's questions (GetValue and GetOidHandle
// answer it); ManageSubstitutes lets the user add, rename, retype and delete
// questions, written through the object services in one transaction so that
// every open editor hears of the change and every link that uses the
// template reads the new questions. The choices come through the question UI
// (SubstitutionUi.h).
#pragma once

#include "platform/hostsvc/SubstitutionUi.h"
#include "platform/objsvc/Objects.h"

#include <string>
#include <vector>

namespace hostsvc {

// A question the manager renamed: its identifier, its name before the
// manager ran and its name after.
struct QuestionRename {
    std::string oid;
    std::string oldName;
    std::string newName;
};

// The template's questions in the order of its "CNX_Substitutions"
// connections. Reads the current store; run inside a transaction.
std::vector<SubstitutionEntry> ListSubstitutes(const COidHandleBase& templ);

// Whether `name` may name a question: a letter or underscore, then letters,
// digits and underscores.
bool IsQuestionName(const std::string& name);

} // namespace hostsvc

class CSubstitutionInterface {
public:
    // Shows the picker for the template `templ`.
    void DisplaySubstitutes(const COidHandleBase& templ);
    // Shows the manager for the template `templ` and writes the user's changes.
    void ManageSubstitutes(const COidHandleBase& templ);

    // The picked question's name; empty when none was picked.
    const std::string& GetValue() const { return m_value; }
    // The picked question; null when none was picked.
    const COidHandle<CpoSubstitutionQuestion>& GetOidHandle() const { return m_question; }
    // The questions the last ManageSubstitutes renamed (none when it wrote nothing).
    const std::vector<hostsvc::QuestionRename>& GetRenames() const { return m_renames; }

private:
    bool ReadRequest(const COidHandleBase& templ, hostsvc::SubstitutionRequest& request);

    std::string m_value;
    COidHandle<CpoSubstitutionQuestion> m_question;
    std::vector<hostsvc::QuestionRename> m_renames;
};
