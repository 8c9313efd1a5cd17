// The instance wizard drawn with Qt: a template list, the chosen template's
// questions with an answer field each, the link name and the choice between a
// link and plain code. Constructing one installs it as the wizard UI;
// destroying it puts the previous one back.
#pragma once

#include "platform/hostsvc/WizardUi.h"

namespace vedra {

class QtWizardUi : public hostsvc::WizardUi {
public:
    QtWizardUi();
    ~QtWizardUi() override;
    QtWizardUi(const QtWizardUi&) = delete;
    QtWizardUi& operator=(const QtWizardUi&) = delete;

    std::optional<hostsvc::WizardChoice> RunWizard(const hostsvc::WizardRequest& request) override;

private:
    hostsvc::WizardUi* m_previous = nullptr;
};

}  // namespace vedra
