// The scripted, headless question picker and manager: each picker run takes
// the next queued pick (a question's name or its position from 1), each
// manager run the next queued list of changes; an empty queue cancels. Every
// run's request is recorded. Constructing one installs it; destroying it puts
// the previous question UI back.
#pragma once

#include "platform/hostsvc/SubstitutionUi.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace hostui {

class ScriptedSubstitutionUi : public hostsvc::SubstitutionUi {
public:
    ScriptedSubstitutionUi();
    ~ScriptedSubstitutionUi() override;
    ScriptedSubstitutionUi(const ScriptedSubstitutionUi&) = delete;
    ScriptedSubstitutionUi& operator=(const ScriptedSubstitutionUi&) = delete;

    // The next picker run picks the question `pick`; nothing cancels it.
    void QueuePick(std::optional<std::string> pick) { m_picks.push_back(std::move(pick)); }
    // The next manager run makes `edits`; nothing cancels it.
    void QueueEdits(std::optional<std::vector<hostsvc::SubstitutionEdit>> edits)
    {
        m_edits.push_back(std::move(edits));
    }

    const std::vector<hostsvc::SubstitutionRequest>& Requests() const { return m_requests; }

    std::optional<std::size_t> PickSubstitute(const hostsvc::SubstitutionRequest& request) override;
    std::optional<std::vector<hostsvc::SubstitutionEdit>>
    ManageSubstitutes(const hostsvc::SubstitutionRequest& request) override;

private:
    hostsvc::SubstitutionUi* m_previous = nullptr;
    std::deque<std::optional<std::string>> m_picks;
    std::deque<std::optional<std::vector<hostsvc::SubstitutionEdit>>> m_edits;
    std::vector<hostsvc::SubstitutionRequest> m_requests;
};

// Reads the manager's changes as scripts write them: changes separated by
// ";", each "add NAME TYPE", "rename OLD NEW", "type NAME TYPE" or "delete
// NAME", where TYPE is "control" or "substitution"; "cancel" alone cancels
// (nothing in the result's value). Nothing, with `error` saying why, for
// text of another form.
std::optional<std::optional<std::vector<hostsvc::SubstitutionEdit>>> ParseManagerAnswer(const std::string& text,
                                                                                        std::string& error);

} // namespace hostui
