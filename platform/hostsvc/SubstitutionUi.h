// What the template editor library asks the user about a template's
// substitution questions, and the boundary through which the host answers:
// the question picker (one question of the template) and the question
// manager (a list of changes: add, rename, change the type of, delete). The
// scripted host answers from a queue; the desktop host shows dialogs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace hostsvc {

// The two kinds of question a template may ask.
inline constexpr const char* kControlQuestionType = "ST Control Question";
inline constexpr const char* kSubstitutionQuestionType = "ST Substitution Question";

// One question of a template, in the order of its "CNX_Substitutions" connections.
struct SubstitutionEntry {
    std::string oid;
    std::string name;
    std::string type;
};

// What the picker and the manager show.
struct SubstitutionRequest {
    std::string templateOid;
    std::string templateName;
    std::vector<SubstitutionEntry> questions;
};

// One change the user makes in the manager. Questions are named by their name
// as it stands when the change comes (after the changes before it).
struct SubstitutionEdit {
    enum class Kind { Add, Rename, Type, Delete };
    Kind kind = Kind::Add;
    std::string name;   // the question (Add: the new question's name)
    std::string value;  // Add and Type: the type; Rename: the new name
};

class SubstitutionUi {
public:
    virtual ~SubstitutionUi() = default;
    // The index of the question the user picks; nothing when none is picked.
    virtual std::optional<std::size_t> PickSubstitute(const SubstitutionRequest& request) = 0;
    // The user's changes, in order; nothing when the user cancels.
    virtual std::optional<std::vector<SubstitutionEdit>> ManageSubstitutes(const SubstitutionRequest& request) = 0;
};

// The question UI in use; until a host installs one, every dialog is cancelled.
SubstitutionUi& GetSubstitutionUi();
// Installs a question UI (null: the default again); answers the one before.
SubstitutionUi* SetSubstitutionUi(SubstitutionUi* ui);

} // namespace hostsvc
