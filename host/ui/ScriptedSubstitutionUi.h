// The scripted, headless question picker and manager: each picker run takes
// the next queued pick (a question's name or its position from 1), each
// manager run the next queued list of changes; an empty queue cancels.
// Constructing one installs it; destroying it puts
// the previous question UI back.
#pragma once

#include "platform/hostsvc/SubstitutionUi.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace hostui {

// One answer of the manager: its changes, or a cancel.
struct ManagerAnswer {
    bool cancel = false;
    std::vector<hostsvc::SubstitutionEdit> edits;
};

class ScriptedSubstitutionUi : public hostsvc::SubstitutionUi {
public:
    ScriptedSubstitutionUi();
    ~ScriptedSubstitutionUi() override;
    ScriptedSubstitutionUi(const ScriptedSubstitutionUi&) = delete;
    ScriptedSubstitutionUi& operator=(const ScriptedSubstitutionUi&) = delete;

    // The next picker run picks the question `pick`; nothing cancels it.
    void QueuePick(std::optional<std::string> pick) { m_picks.push_back(std::move(pick)); }
    // The answer of the next manager run.
    void QueueManagerAnswer(ManagerAnswer answer) { m_answers.push_back(std::move(answer)); }

    std::optional<std::size_t> PickSubstitute(const hostsvc::SubstitutionRequest& request) override;
    std::optional<std::vector<hostsvc::SubstitutionEdit>>
    ManageSubstitutes(const hostsvc::SubstitutionRequest& request) override;

private:
    hostsvc::SubstitutionUi* m_previous = nullptr;
    std::deque<std::optional<std::string>> m_picks;
    std::deque<ManagerAnswer> m_answers;
};

// Reads the manager's changes as scripts write them: changes separated by
// ";", each "add NAME TYPE", "rename OLD NEW", "type NAME TYPE" or "delete
// NAME", where TYPE is "control" or "substitution"; "cancel" alone cancels.
// Nothing, with `error` saying why, for text of another form.
std::optional<ManagerAnswer> ParseManagerAnswer(const std::string& text, std::string& error);

} // namespace hostui
