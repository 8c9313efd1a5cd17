// The installable wizard UI.
#include "platform/hostsvc/WizardUi.h"

namespace hostsvc {
namespace {

// Without a host, nobody can answer: every wizard run is cancelled.
class CancellingWizardUi : public WizardUi {
public:
    std::optional<WizardChoice> RunWizard(const WizardRequest&) override { return std::nullopt; }
};

WizardUi*& Installed()
{
    static WizardUi* installed = nullptr;
    return installed;
}

} // namespace

WizardUi& GetWizardUi()
{
    static CancellingWizardUi fallback;
    WizardUi* ui = Installed();
    return ui != nullptr ? *ui : fallback;
}

WizardUi* SetWizardUi(WizardUi* ui)
{
    WizardUi* before = Installed();
    Installed() = ui;
    return before;
}

} // namespace hostsvc
