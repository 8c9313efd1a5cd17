// The scripted, headless instance wizard: answers each wizard run with the
// next queued choice (or cancels when none is queued) and records what each
// run showed. Constructing one installs it; destroying it puts the previous
// wizard UI back.
#pragma once

#include "platform/hostsvc/WizardUi.h"

#include <deque>
#include <optional>
#include <vector>

namespace hostui {

class ScriptedWizardUi : public hostsvc::WizardUi {
public:
    ScriptedWizardUi();
    ~ScriptedWizardUi() override;
    ScriptedWizardUi(const ScriptedWizardUi&) = delete;
    ScriptedWizardUi& operator=(const ScriptedWizardUi&) = delete;

    // The answer of the next wizard run; nothing cancels it.
    void QueueChoice(std::optional<hostsvc::WizardChoice> choice) { m_choices.push_back(std::move(choice)); }
    void QueueCancel() { m_choices.push_back(std::nullopt); }
    bool HasQueuedChoice() const { return !m_choices.empty(); }

    // What each run showed, in order.
    const std::vector<hostsvc::WizardRequest>& Requests() const { return m_requests; }

    std::optional<hostsvc::WizardChoice> RunWizard(const hostsvc::WizardRequest& request) override;

private:
    hostsvc::WizardUi* m_previous = nullptr;
    std::deque<std::optional<hostsvc::WizardChoice>> m_choices;
    std::vector<hostsvc::WizardRequest> m_requests;
};

} // namespace hostui
