// A scripted editor session: the configurator's window around the code
// editor, driven one command at a time through the scripted host UI by the
// same paths a person's keys, mouse and menus take. Each command writes its
// output, ending with a line feed; a bad command throws ScriptError.
#pragma once

#include "host/cli/commands/ScriptSimulation.h"
#include "host/ui/EditorHost.h"
#include "host/ui/ScriptedSubstitutionUi.h"
#include "host/ui/ScriptedWizardUi.h"

#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CQuillController;
class CQuillDoc;
class CQuillView;

namespace cli {

// A command the session cannot run: unknown, or with a bad argument (status
// 2); or a command that left the session where the script cannot go on, as
// a question no answer was queued for (status 1).
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& what, int status = 2) : std::runtime_error(what), m_status(status) {}
    int Status() const { return m_status; }

private:
    int m_status;
};

class ScriptSession {
public:
    ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    using Words = std::vector<std::string>;

    // A script line: its words, and the line itself for text that keeps its
    // own spaces.
    struct Line {
        const Words& words;
        const std::string& text;
    };

    // One row of the script commands' table: the command's first word, how
    // it is written, what it does, and what runs it. A command written in
    // several ways has a row for each, all with the same name and handler.
    struct CommandRow {
        std::string_view name;
        std::string_view usage;
        std::string_view effect;
        void (*run)(ScriptSession& session, const Line& line, std::ostream& out);
    };

    // Every script command, in the order the help lists them.
    static std::span<const CommandRow> Commands();
    // Prints the commands' help: each usage, then its effect indented.
    static void PrintHelp(std::ostream& out);

    // Runs one script line (not empty, no comment).
    void Run(const std::string& line, std::ostream& out);

private:

    void Open(const std::string& path);
    void Close();
    void PrintStatus(std::ostream& out);
    void CodeQuery(const Words& words, std::ostream& out);
    void RenameSymbol(int line, int column, const std::string& newName, std::ostream& out);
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
    void Wait(int ms);
    void Rename(const std::string& oid, const std::string& name);
    void PrintOutput(std::ostream& out);
    void PickOutputLine(int number);
    void PrintPrintJobs(std::ostream& out);

    CQuillView& ActiveView();
    CQuillController& Controller();
    CQuillDoc& Document();

    hostui::EditorHost m_host;
    hostui::ScriptedHostUi& m_ui = m_host.Ui();
    hostui::HostSession& m_session = m_host.Session();
    hostui::ScriptedWizardUi m_wizard;
    hostui::ScriptedSubstitutionUi m_questions;
    std::size_t m_logSeen = 0;  // host UI log lines that `messages` printed
    std::size_t m_outputLogSeen = 0;  // host UI log lines that `output` has looked at
    std::size_t m_printJobsSeen = 0;  // print jobs that `printed` printed
    ScriptSimulation m_simulation;
};

}  // namespace cli
