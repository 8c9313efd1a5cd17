// The scripted instance wizard.
#include "host/ui/ScriptedWizardUi.h"

namespace hostui {

ScriptedWizardUi::ScriptedWizardUi() : m_previous(hostsvc::SetWizardUi(this)) {}

ScriptedWizardUi::~ScriptedWizardUi()
{
    hostsvc::SetWizardUi(m_previous);
}

std::optional<hostsvc::WizardChoice> ScriptedWizardUi::RunWizard(const hostsvc::WizardRequest& request)
{
    // Recorded before the queue is looked at, so cancelled runs are in Requests too.
    m_requests.push_back(request);
    if (m_choices.empty())
        return std::nullopt;
    // A queued nullopt cancels this run and is used up by it.
    std::optional<hostsvc::WizardChoice> choice = std::move(m_choices.front());
    m_choices.pop_front();
    return choice;
}

} // namespace hostui
