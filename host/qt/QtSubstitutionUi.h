// The template editor library's dialogs drawn with Qt: the question picker
// (the template's questions in a list of names and types; OK takes the
// selected one) and the question manager (the same list with a name field
// and a type choice, Add, Rename, Delete, OK and Cancel; the changes are
// handed on in the order they were made). Constructing one installs it as
// the question UI; destroying it puts the previous one back.
#pragma once

#include "platform/hostsvc/SubstitutionUi.h"

namespace vedra {

class QtSubstitutionUi : public hostsvc::SubstitutionUi {
public:
    QtSubstitutionUi();
    ~QtSubstitutionUi() override;
    QtSubstitutionUi(const QtSubstitutionUi&) = delete;
    QtSubstitutionUi& operator=(const QtSubstitutionUi&) = delete;

    std::optional<std::size_t> PickSubstitute(const hostsvc::SubstitutionRequest& request) override;
    std::optional<std::vector<hostsvc::SubstitutionEdit>>
    ManageSubstitutes(const hostsvc::SubstitutionRequest& request) override;

private:
    hostsvc::SubstitutionUi* m_previous = nullptr;
};

}  // namespace vedra
