// A scripted editor session: the configurator's window around the code
// editor, driven one command at a time through the scripted host UI by the
// same paths a person's keys, mouse and menus take. Each command writes its
// output, ending with a line feed; a bad command throws ScriptError.
#pragma once

#include "host/ui/EditorHost.h"
#include "host/ui/ScriptedSubstitutionUi.h"
#include "host/ui/ScriptedWizardUi.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

class CQuillController;
class CQuillDoc;
class CQuillView;

namespace cli {

// A command the session cannot run: unknown, or with a bad argument.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

class ScriptSession {
public:
    ScriptSession() = default;
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Runs one script line (not empty, no comment).
    void Run(const std::string& line, std::ostream& out);

private:
    using Words = std::vector<std::string>;

    void Open(const std::string& path);
    void Close();
    void PrintStatus(std::ostream& out);
    void Key(const std::string& name);
    CPoint ScrolledPoint(const std::string& line, const std::string& col);
    void Mouse(const Words& words);
    void Command(UINT id, std::ostream& out);
    void PrintState(UINT id, std::ostream& out);
    void PrintMenu(const std::string& name, std::ostream& out);
    void Answer(const Words& words, const std::string& rest);
    void QueueWizardAnswer(const Words& words);
    void QueueSubstitutionPick(const Words& words);
    void QueueManagerAnswer(const std::string& changes);
    void QueueDialog(UINT id, const std::string& actions);
    void PrintMessages(std::ostream& out);
    void Clipboard(const Words& words, const std::string& rest, std::ostream& out);
    void PrintDatabaseText(const std::string& oid, std::ostream& out);

    CQuillView& ActiveView();
    CQuillController& Controller();
    CQuillDoc& Document();

    hostui::EditorHost m_host;
    hostui::ScriptedHostUi& m_ui = m_host.Ui();
    hostui::HostSession& m_session = m_host.Session();
    hostui::ScriptedWizardUi m_wizard;
    hostui::ScriptedSubstitutionUi m_questions;
    std::size_t m_logSeen = 0;  // host UI log lines that `messages` printed
};

}  // namespace cli
