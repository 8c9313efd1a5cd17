/*
 * Carries out one script line at a time against a live editor session. Run splits the line into
 * words, finds the table row named by the first word and calls its handler, which acts on the
 * session, on the active view with its controller and document, or on the simulated user
 * interface. Answers to boxes, dialogs, wizards and pickers are queued beforehand and used up by
 * the later command that opens them. The commands that print logs keep a counter of what they have
 * shown, so a repeat prints just what is new. A ScriptError thrown on the way ends the script.
 */
#include "host/cli/commands/ScriptSession.h"

#include "host/cli/commands/CodeQueries.h"
#include "host/cli/commands/ResourceNames.h"
#include "host/cli/commands/TextEscape.h"
#include "host/ui/ErrorLevel.h"
#include "host/ui/WizardAnswerText.h"
#include "platform/base/CodeMarkers.h"
#include "platform/afx/AfxRes.h"
#include "platform/afx/Clipboard.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Messages.h"
#include "platform/afx/Wnd.h"
#include "platform/corvo/CorvoEdit.h"
#include "platform/objsvc/Transaction.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillController.h"
#include "quill/editing/QuillView.h"
#include "quill/links/LinkClipboardEditing.h"

#include "host/ui/ChangeWatch.h"
#include "platform/symbols/CodeSymbols.h"
#include "platform/objsvc/NotificationMgr.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace cli {
namespace {

using hostui::DialogAction;

// Splits at white space, so a run of blanks gives no empty words. There is no quoting: a handler
// whose last argument may hold spaces takes it from RestAfter instead.
std::vector<std::string> SplitWords(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// What follows the first `count` words of `line`, with its own spaces.
std::string RestAfter(const std::string& line, std::size_t count)
{
    // The position moves from the start of one word to the start of the next. For "type  a b" and
    // a count of 1 it goes from 0 to the blank at 4 and on to 6, which leaves "a b".
    std::size_t at = line.find_first_not_of(" \t");
    for (std::size_t i = 0; i < count && at != std::string::npos; ++i) {
        at = line.find_first_of(" \t", at);
        at = at == std::string::npos ? at : line.find_first_not_of(" \t", at);
    }
    // A line with no more than `count` words has no rest and gives an empty string, not an error.
    return at == std::string::npos ? std::string() : line.substr(at);
}

// Reads an unsigned decimal number. A sign, a letter or an empty word is refused, and the limit of
// nine digits keeps the value at 999999999 or less, which fits an int, so atoi cannot overflow.
int Number(const std::string& word)
{
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 9)
        throw ScriptError("\"" + word + "\" is not a number");
    return std::atoi(word.c_str());
}

// A command, dialog or control id: its number or its symbolic name.
UINT Id(const std::string& word)
{
    // The names come first; a word is read as digits just when it is no known name.
    if (std::optional<UINT> named = IdOfResourceName(word))
        return *named;
    // The same rule as in Number, with a message that also points to the names.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 9)
        throw ScriptError("\"" + word + "\" is neither an id number nor a resource name (quill script --help lists them)");
    return static_cast<UINT>(std::atoi(word.c_str()));
}

// `count` includes the command word itself, so a count of 3 tells "takes 2 argument(s)". The match
// is exact, and handlers call this before they index `words`, since a short line would otherwise
// be read past its end.
void NeedWords(const std::vector<std::string>& words, std::size_t count)
{
    if (words.size() != count)
        throw ScriptError(words[0] + " takes " + std::to_string(count - 1) + " argument(s)");
}

// A malformed escape ends the script here, before a part of the text has been typed or stored.
std::string Unescaped(const std::string& text)
{
    std::optional<std::string> bytes = UnescapeText(text);
    if (!bytes)
        throw ScriptError("bad escape in \"" + text + "\"");
    return *bytes;
}

// The virtual key of a key name, or 0.
UINT KeyOfName(const std::string& name)
{
    // Names are compared with their case, and the table goes before the letters and digits below.
    // The characters listed here stand for keys whose virtual key code is not their character
    // code.
    static const std::pair<const char*, UINT> kKeys[] = {
        {"Left", VK_LEFT},   {"Right", VK_RIGHT},    {"Up", VK_UP},          {"Down", VK_DOWN},
        {"Home", VK_HOME},   {"End", VK_END},        {"PageUp", VK_PRIOR},   {"PageDown", VK_NEXT},
        {"Back", VK_BACK},   {"Delete", VK_DELETE},  {"Return", VK_RETURN},  {"Tab", VK_TAB},
        {"F3", VK_F3},       {"/", VK_OEM_2},        {"\\", VK_OEM_5},     {"=", VK_OEM_PLUS},
        {"-", VK_OEM_MINUS}, {"Num/", VK_DIVIDE},    {"Num+", VK_ADD},       {"Num-", VK_SUBTRACT},
        {";", VK_OEM_1},     {".", VK_OEM_PERIOD},   {"[", VK_OEM_4},        {"]", VK_OEM_6},
    };
    for (const auto& [keyName, key] : kKeys) {
        if (name == keyName)
            return key;
    }
    // The virtual key of a letter is the code of its capital, so "a" and "A" both give 65. Shift
    // is not implied; it has to be asked for with its prefix.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    // Digits are a virtual key number and not the digit key: "5" is key 5, while the key that
    // types 5 is "53".
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name.size() <= 3)
        return static_cast<UINT>(std::atoi(name.c_str()));
    // 0 means no such key, so the name "0" is refused by the caller as well.
    return 0;
}

// Sends one half of a key press. Key holds a modifier by sending its down message before the main
// key and its up message after it.
void SendKey(CWnd* view, UINT message, UINT key)
{
    MSG msg = afx::MakeKeyMessage(view, message, key);
    AfxDeliverMessage(msg);
}

// A menu item's text without its accelerator marks and shortcut.
std::string PlainText(std::string text)
{
    // The shortcut follows a tab, so "&Find\tCtrl+F" becomes "Find". Without a tab, find gives
    // npos and the whole text is kept.
    text = text.substr(0, text.find('\t'));
    std::string plain;
    for (char c : text) {
        if (c != '&')
            plain += c;
    }
    return plain;
}

}  // namespace

ScriptSession::ScriptSession()
{
    // A question for which no answer is queued is refused and remembered, and Run turns it into an
    // error once the command has returned. A script therefore does not go on with an answer it did
    // not choose.
    m_ui.SetUnansweredQuestionsRefused(true);
}

// The view is asked for anew on each call, because open and close change which one is active. The
// cast also gives null for an active view of another class, so one test covers that case and the
// case of no view.
CQuillView& ScriptSession::ActiveView()
{
    auto* view = dynamic_cast<CQuillView*>(m_session.ActiveView());
    if (view == nullptr)
        throw ScriptError("no editor window is open");
    return *view;
}

// Goes through ActiveView, so a missing window is told as such before a missing controller.
CQuillController& ScriptSession::Controller()
{
    CQuillController* controller = ActiveView().GetQuillController();
    if (controller == nullptr)
        throw ScriptError("the editor has no controller");
    return *controller;
}

// The document of the active view, found and checked in the same way as the controller.
CQuillDoc& ScriptSession::Document()
{
    CQuillDoc* doc = ActiveView().GetQuillDocument();
    if (doc == nullptr)
        throw ScriptError("the editor has no document");
    return *doc;
}

// The one list behind both dispatch and help. Several rows share the name "answer" to describe its
// forms; Run takes the first row of a name, so these rows must keep the same handler.
std::span<const ScriptSession::CommandRow> ScriptSession::Commands()
{
    using S = ScriptSession;
    // These handlers serve several rows. Two words are dropped for the rest, so "answer file My
    // Report.txt" hands on "My Report.txt" with its space.
    const auto answer = [](S& s, const Line& l, std::ostream&) { s.Answer(l.words, RestAfter(l.text, 2)); };
    const auto mouse = [](S& s, const Line& l, std::ostream&) { s.Mouse(l.words); };
    const auto query = [](S& s, const Line& l, std::ostream& out) { s.CodeQuery(l.words, out); };
    const auto clipboard = [](S& s, const Line& l, std::ostream& out) {
        s.Clipboard(l.words, RestAfter(l.text, 2), out);
    };
    // Built on the first call and kept. The handlers capture nothing, so they stay valid after
    // this call has returned.
    static const CommandRow kRows[] = {
        {"open", "open PATH", "opens PATH in a new editor window, which becomes the active one",
         [](S& s, const Line& l, std::ostream&) {
             // At least two words and not exactly two, since a path may hold spaces and is taken
             // whole from the line.
             if (l.words.size() < 2)
                 throw ScriptError("open takes a path");
             s.Open(RestAfter(l.text, 1));
         }},
        {"close", "close", "closes the active window (the save prompt takes a queued answer)",
         [](S& s, const Line&, std::ostream&) { s.Close(); }},
        {"save", "save", "the Save command; a save that leaves changes unsaved ends the script with status 1",
         [](S& s, const Line&, std::ostream&) {
             // The state before the save is noted because the command returns no result here. The
             // save counts as failed when the document was changed before and is still changed
             // after it.
             const bool changed = s.Document().IsModified() != FALSE;
             s.m_session.RunCommand(ID_FILE_SAVE);
             if (changed && s.Document().IsModified())
                 throw ScriptError("the save failed: the changes are not saved", 1);
         }},
        {"text", "text", "prints the active editor's whole text",
         [](S& s, const Line&, std::ostream& out) {
             std::string text;
             s.Document().GetModel()->GetEditText(text);
             out << EscapeText(text) << '\n';
         }},
        {"complete", "complete L C",
         "prints what fits at the place (zero-based), one a line: NAME, a tab and its type or kind",
         query},
        {"hover", "hover L C",
         "prints the declaration of the name at the place: section, name, type, initial value, comment; on a link "
         "line the link, its template and its state, and its answers (; between the lines the window shows); in a "
         "question marker the question and its type",
         query},
        {"definition", "definition L C", "prints L C of the declaration of the name at the place, or none",
         query},
        {"references", "references L C",
         "prints L C of every place that names what the name at the place names, its declaration first",
         query},
        {"outline", "outline", "prints the POUs and their variables, steps, transitions and actions: KIND NAME L, indented inside a POU",
         query},
        {"dbtext", "dbtext OID", "prints the code text stored in the database for that object",
         [](S& s, const Line& l, std::ostream& out) {
             NeedWords(l.words, 2);
             s.PrintDatabaseText(l.words[1], out);
         }},
        {"status", "status",
         "prints title=… kind=… modified=0/1 readonly=0/1 mode=normal/expanded/lastclean caret=L,C",
         [](S& s, const Line&, std::ostream& out) { s.PrintStatus(out); }},
        {"caret", "caret L C", "moves the caret (zero-based)",
         [](S& s, const Line& l, std::ostream&) {
             // Guards the two accesses below.
             NeedWords(l.words, 3);
             const int line = Number(l.words[1]);  // read in order, so that a fault names its own word
             const int col = Number(l.words[2]);
             s.Controller().MoveCaret(line, col, TRUE);
         }},
        {"select", "select L1 C1 L2 C2", "sets the selection (zero-based)",
         [](S& s, const Line& l, std::ostream&) {
             const Words& w = l.words;
             NeedWords(w, 5);
             // The elements of a braced list are evaluated from left to right, so the first bad
             // number is the one that gets told.
             s.Controller().SetSelection({{Number(w[1]), Number(w[2])}, {Number(w[3]), Number(w[4])}}, 1);
         }},
        {"selection", "selection", "prints L1,C1 L2,C2 (in text order) or none",
         [](S& s, const Line&, std::ostream& out) {
             SECEditLineColPair pair;
             if (!s.Controller().GetSelection(pair, FALSE))
                 out << "none\n";
             else
                 out << pair.start.nLine << ',' << pair.start.nCol << ' ' << pair.end.nLine << ','
                     << pair.end.nCol << '\n';
         }},
        {"key", "key NAME",
         "a key press: Left Right Up Down Home End PageUp PageDown Back Delete Return Tab F3 / \\ = - ; . [ ] "
         "Num/ Num+ Num-, a letter, or a virtual key number; shift+, ctrl+ and alt+ prefixes hold those keys",
         [](S& s, const Line& l, std::ostream&) {
             NeedWords(l.words, 2);
             s.Key(l.words[1]);
         }},
        {"statusbar", "statusbar", "prints the text of the status bar's message pane that the editor last set",
         [](S& s, const Line&, std::ostream& out) { out << EscapeText(s.Controller().GetStatusText()) << '\n'; }},
        {"type", "type TEXT", "each character typed in turn",
         [](S& s, const Line& l, std::ostream&) {
             // Called for its check alone: with no editor window open this throws, and nothing is
             // typed.
             s.ActiveView();
             s.m_session.TypeText(Unescaped(RestAfter(l.text, 1)));
         }},
        {"click", "click L C", "left click at a position; the wheel first scrolls a line out of view into it", mouse},
        {"drag", "drag L1 C1 L2 C2",
         "left drag between two positions; the wheel first scrolls the start into view before the press and the "
         "end before the release",
         mouse},
        {"rclick", "rclick L C", "right click at a position, scrolled into view as for click", mouse},
        {"gutter", "gutter L", "left click on the fold mark in the gutter of line L, scrolled into view as for click",
         [](S& s, const Line& l, std::ostream&) {
             // The column does not matter for the gutter, so 0 is used to find and scroll to the
             // line.
             NeedWords(l.words, 2);
             const CPoint at = s.ScrolledPoint(l.words[1], "0");
             // x = 1 lies at the left edge of the view, and one pixel is added to y to get off the
             // upper border of the line.
             s.m_session.Click(CPoint(1, at.y + 1));
         }},
        {"folds", "folds", "prints L1 L2 for each folded block of the active view (lines L1+1 to L2 hidden), or none",
         [](S& s, const Line&, std::ostream& out) {
             const std::vector<secedit::Fold>& folds = s.Controller().GetFolds().All();
             if (folds.empty())
                 out << "none\n";
             for (const secedit::Fold& fold : folds)
                 out << fold.head << ' ' << fold.last << '\n';
         }},
        {"command", "command ID", "picks menu command ID; prints disabled instead when its update rule disables it",
         [](S& s, const Line& l, std::ostream& out) {
             NeedWords(l.words, 2);
             s.Command(Id(l.words[1]), out);
         }},
        {"state", "state ID", "prints enabled or disabled, then \" checked\" when checked",
         [](S& s, const Line& l, std::ostream& out) {
             NeedWords(l.words, 2);
             s.PrintState(Id(l.words[1]), out);
         }},
        {"menu", "menu NAME",
         "opens the main menu's popup NAME (File, Edit, View, Tools, ...) and prints its items, ID text state, "
         "separators as -; View ends with the host's Live Check item (ID_VIEW_LIVE_CHECK, 33030), off at the start, "
         "which command switches on and off",
         [](S& s, const Line& l, std::ostream& out) {
             NeedWords(l.words, 2);
             s.PrintMenu(l.words[1], out);
         }},
        {"answer", "answer yes/no/cancel/ok", "queues the answer to the next message box", answer},
        {"answer", "answer file PATH / answer file cancel", "queues the answer to the next file dialog", answer},
        {"answer", "answer menu ID / answer menu none",
         "queues the pick for the next popup menu; a popup's items are printed when it opens", answer},
        {"answer", "answer wizard TEMPLATE link|link=NAME|code QUESTION=ANSWER ... / answer wizard cancel",
         "queues the next instance wizard run: the template, a link (named NAME, else after the template) or its "
         "plain code, and the answers (a nested template's question as INNER\\RATE; \\xHH escapes)",
         answer},
        {"answer", "answer subst PICK / answer subst cancel",
         "queues the next question picker run (Substitution Question...): the question named PICK, or the one at "
         "position PICK from 1, of the template's questions",
         answer},
        {"answer", "answer manager CHANGES / answer manager cancel",
         "queues the next question manager run (Substitution Question Manager...): changes separated by ;, each "
         "add NAME TYPE, rename OLD NEW, type NAME TYPE or delete NAME, TYPE being control or substitution; the "
         "changes are checked as a whole (names of letters, digits and underscores, unique in the template) and "
         "written in one transaction, or none is; a question still named in code is not deleted, the message names "
         "it and the other changes are made",
         answer},
        {"dialog", "dialog ID ACTIONS",
         "queues set CTRL TEXT, check CTRL, uncheck CTRL, click CTRL (separated by ;, OK is IDOK or 1, Cancel IDCANCEL or 2) for the "
         "next modal dialog ID; a dialog still open when they run out is closed as with Cancel",
         [](S& s, const Line& l, std::ostream&) {
             // An id and at least one word of actions must be there; the actions themselves are
             // checked by QueueDialog.
             if (l.words.size() < 3)
                 throw ScriptError("dialog takes an id and actions");
             s.QueueDialog(Id(l.words[1]), RestAfter(l.text, 2));
         }},
        {"messages", "messages",
         "prints the message boxes (box: text) and error reports (level: text) since the last messages",
         [](S& s, const Line&, std::ostream& out) { s.PrintMessages(out); }},
        {"wait", "wait MS", "hears the changes other processes make to the database for MS milliseconds (every command also hears them before it runs)",
         [](S& s, const Line& l, std::ostream&) {
             NeedWords(l.words, 2);
             s.Wait(Number(l.words[1]));
         }},
        {"rename", "rename OID NAME / rename L C NEW",
         "gives the object OID the name NAME, as the configurator's navigator does; with a place, renames the "
         "variable, step or action there to NEW everywhere in the active editor's code (one undo step) and prints "
         "renamed N, or refused: WHY",
         [](S& s, const Line& l, std::ostream& out) {
             // The number of words picks the form: four words are a place and a new name, three an
             // object and its name. Any other count is checked against three and so told as
             // "rename takes 2 argument(s)".
             NeedWords(l.words, l.words.size() == 4 ? 4 : 3);
             if (l.words.size() == 4)
                 s.RenameSymbol(Number(l.words[1]), Number(l.words[2]), l.words[3], out);
             else
                 s.Rename(l.words[1], l.words[2]);
         }},
        {"output", "output",
         "prints the output window's lines added since the last output, one a line: TAB<TAB>TARGET<TAB>TEXT (the text without its CR LF)",
         [](S& s, const Line&, std::ostream& out) { s.PrintOutput(out); }},
        {"pick", "pick N",
         "picks output line N (from 1, of the lines the output window holds now) as a double click does: opens its target and goes to its line",
         [](S& s, const Line& l, std::ostream&) {
             NeedWords(l.words, 2);
             s.PickOutputLine(Number(l.words[1]));
         }},
        {"printed", "printed", "prints job: TITLE and the whole text of every print job since the last printed",
         [](S& s, const Line&, std::ostream& out) { s.PrintPrintJobs(out); }},
        {"simulate", "simulate start [CYCLE] / step [N] / set NAME VALUE / watch / why STEP / stop",
         "runs the active SEQ block (its stored code, links expanded) in the simulator: start prints the tags and "
         "the first events, step runs N cycles (1) and prints the trace, set forces an input before the next "
         "cycle, watch prints the active steps and every value, why tells what holds an active step",
         [](S& s, const Line& l, std::ostream& out) {
             // Does not use ActiveView, which would throw: without an editor window the document
             // is null, and the simulation is still called and decides what its subcommand needs.
             auto* view = dynamic_cast<CQuillView*>(s.m_session.ActiveView());
             CQuillDoc* doc = view != nullptr ? view->GetQuillDocument() : nullptr;
             // The simulation gets the words after "simulate", so its own subcommand comes first.
             s.m_simulation.Run(Words(l.words.begin() + 1, l.words.end()), doc, out);
         }},
        {"clipboard", "clipboard / clipboard set TEXT",
         "prints formats=… (text, Copy Paste TRL, or none), then the plain text, or when there is none the link "
         "payload up to its NUL (the copied text with a \\xF0OID;SHORT|LONG;\\xBA record for each whole link "
         "block) / puts plain text there",
         clipboard},
    };
    return kRows;
}

// Static, so the help can be printed without starting an editor session. It is made from the rows
// that Run searches, so a command added there shows up here too.
void ScriptSession::PrintHelp(std::ostream& out)
{
    out << "script commands, one a line (a line whose first character that is not blank is # is a comment):\n";
    for (const CommandRow& row : Commands())
        out << "  " << row.usage << "\n      " << row.effect << '\n';
    out << "ids (command, state, answer menu, dialog and its controls) are numbers or these names:\n";
    for (const ResourceName& named : ResourceNames())
        out << "  " << named.name << ' ' << named.id << '\n';
}

// Needs a line with at least one word, because words[0] is read without a test; RunLines leaves
// out blank lines and comments before it calls this.
void ScriptSession::Run(const std::string& line, std::ostream& out)
{
    const Words words = SplitWords(line);
    // Counted before the command runs, so that the loop at the end prints the popups of this
    // command and not those of earlier ones.
    const std::size_t popupsBefore = m_ui.PopupMenus().size();
    // Other processes' changes are heard first, so that the command works on their result.
    GetNotificationManager()->PollChanges();
    const auto rows = Commands();
    // The name must match in full and in case; the first row of that name wins.
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const CommandRow& r) { return r.name == words[0]; });
    if (row == rows.end())
        throw ScriptError("unknown command \"" + words[0] + "\"");
    // The handler gets both the words and the untouched line, since the words alone have lost the
    // spacing of a text argument.
    row->run(*this, Line{words, line}, out);
    // Looked at after the handler has returned, because the question comes up inside editor code.
    // What the command did before it stays done, and its popups are not printed. The 1 is the exit
    // status, as for a failed save.
    if (std::optional<std::string> question = m_ui.TakeUnansweredQuestion())
        throw ScriptError("the message box \"" + *question + "\" asks a question the script does not answer "
                          "(queue answer yes, no or cancel before the command)", 1);
    // Every popup menu the command opened shows its items.
    for (std::size_t i = popupsBefore; i < m_ui.PopupMenus().size(); ++i) {
        const std::string& items = m_ui.PopupMenus()[i].items;
        // A line end is added where the items lack one, so the next output starts on its own line;
        // an empty popup prints an empty line.
        out << items << (items.empty() || items.back() != '\n' ? "\n" : "");
    }
}

// The host answers null for an object it cannot open, and this makes it an error that names the
// path.
void ScriptSession::Open(const std::string& path)
{
    if (m_host.Open(path) == nullptr)
        throw ScriptError(path + ": the object cannot be opened");
}

// Closes through the frame's OnClose, as a user would, so that the save prompt can come up and
// take the answer queued for it.
void ScriptSession::Close()
{
    CFrameWnd* frame = ActiveView().GetParentFrame();
    if (frame != nullptr)
        frame->OnClose();
}

// Answers complete, hover, definition, references and outline from the text in the editor, so
// unsaved changes count.
void ScriptSession::CodeQuery(const Words& words, std::ostream& out)
{
    // outline is about the whole text, so it reads no place and passes 0,0 on.
    const bool place = words[0] != "outline";
    if (place)
        NeedWords(words, 3);
    const int line = place ? Number(words[1]) : 0;
    const int col = place ? Number(words[2]) : 0;
    SECEdit& model = *Document().GetModel();
    // A link line or a question marker tells of itself.
    if (words[0] == "hover") {
        // A link line or a question marker is no ordinary code, so it is asked about before the
        // symbols. An empty description means the place is not protected, and hover goes on to the
        // code query like the others.
        if (std::string protectedText = model.DescribeProtectedAt(line, col); !protectedText.empty()) {
            std::replace(protectedText.begin(), protectedText.end(), '\n', ';');  // one result a line
            out << EscapeText(protectedText) << '\n';
            return;
        }
    }
    std::string text;
    model.GetEditText(text);
    // The kind of the object is passed along, because the query has to know whether the text is
    // SEQ block code.
    RunCodeQuery(words[0], text, ActiveView().GetObjectKind() == kKindSEQBlock, line, col, out);
}

// Renames in the editor's text and not in the database. A refusal is printed as a result and does
// not end the script, unlike a bad number or a missing window.
void ScriptSession::RenameSymbol(int line, int column, const std::string& newName, std::ostream& out)
{
    const bool seqBlock = ActiveView().GetObjectKind() == kKindSEQBlock;
    // The places are counted before the rename, because afterwards the text no longer holds the
    // old name to be found.
    const std::optional<symbols::SymbolPlaces> found = symbols::FindSymbol(*Document().GetModel(), seqBlock, line, column);
    const std::string refusal = symbols::RenameSymbol(Controller(), seqBlock, line, column, newName);
    // An empty refusal means that the rename was made.
    if (refusal.empty())
        out << "renamed " << (found ? found->places.size() : 0) << '\n';
    else
        out << "refused: " << refusal << '\n';
}

// Both objects are fetched before anything is written, so a missing window gives an error and not
// half a line.
void ScriptSession::PrintStatus(std::ostream& out)
{
    CQuillDoc& doc = Document();
    CQuillController& ctl = Controller();
    // Expanded is tested first and would win if both modes were on.
    const char* mode = ctl.IsExpandedMode() ? "expanded" : ctl.IsLastCleanCompileMode() ? "lastclean" : "normal";
    out << "title=" << EscapeLine(doc.GetTitle()) << " kind=" << ActiveView().GetObjectKind()
        << " modified=" << (doc.IsModified() ? 1 : 0) << " readonly=" << (doc.IsReadOnly() ? 1 : 0)
        << " mode=" << mode << " caret=" << ctl.GetCaretLine() << ',' << ctl.GetCaretCol() << '\n';
}

// A key press with its modifiers held down around it.
void ScriptSession::Key(const std::string& name)
{
    // The prefixes are taken off `rest`, while `name` stays whole for the error message.
    std::string rest = name;
    std::vector<UINT> modifiers;
    bool alt = false;
    // Goes round until a pass finds no prefix, so their order is free. "ctrl+shift+Left" loses
    // "ctrl+" in the first pass and "shift+" in the second; the third finds nothing and leaves
    // "Left".
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, key] :
             {std::pair<std::string, UINT>{"shift+", VK_SHIFT}, {"ctrl+", VK_CONTROL}, {"alt+", VK_MENU}}) {
            // Something must remain after the prefix. A bare "ctrl+" is therefore not taken apart
            // and ends as an unknown key.
            if (rest.rfind(prefix, 0) == 0 && rest.size() > prefix.size()) {
                // Alt is not sent as a key of its own; it changes the message used for the main
                // key below.
                if (key == VK_MENU)
                    alt = true;
                else
                    modifiers.push_back(key);
                rest = rest.substr(prefix.size());
                more = true;
            }
        }
    }
    // Resolved before anything is sent, so an unknown name cannot leave a modifier held down.
    const UINT key = KeyOfName(rest);
    if (key == 0)
        throw ScriptError("unknown key \"" + name + "\"");
    CQuillView& view = ActiveView();
    for (UINT modifier : modifiers)
        SendKey(&view, WM_KEYDOWN, modifier);
    // Return and Tab carry their character, and the keystroke gets it when neither Shift nor Ctrl
    // is held. A letter carries none; text is entered with the type command.
    const unsigned char ch = key == VK_RETURN ? '\r' : key == VK_TAB ? '\t' : 0;
    if (alt)
        SendKey(&view, WM_SYSKEYDOWN, key);  // a key with Alt held types nothing
    else
        AfxDeliverKeystroke(&view, key, modifiers.empty() ? ch : 0);
    // Released in the reverse order of pressing: after Ctrl, Shift down come Shift, Ctrl up.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        SendKey(&view, WM_KEYUP, *it);
    // Work that the editor puts off until it is idle is done before the next command looks at it.
    m_session.Idle();
}

// The point of a position in the active view. The wheel is turned first, a
// notch at a time, until the position is on a fully shown line, as a person
// scrolls before pointing at it.
CPoint ScriptSession::ScrolledPoint(const std::string& line, const std::string& col)
{
    constexpr int kWheelNotch = 120;
    // The controller and the view are fetched once and used through the whole loop, as turning the
    // wheel does not change the active window.
    CQuillController& ctl = Controller();
    CQuillView& view = ActiveView();
    const SECEditLineCol position{Number(line), Number(col)};
    for (;;) {
        // Worked out again on each round, since the last wheel turn has moved the text under the
        // view.
        const CPoint point = ctl.LineColToPoint(position, nullptr);
        const bool above = point.y < 0;
        // The point must lie above the end of the last fully shown line. With 20 such lines of 16
        // pixels, y = 304 is accepted and y = 320 needs another turn.
        if (!above && point.y < ctl.GetVisibleLineCount() * ctl.CellSize().cy)
            return point;
        const int top = ctl.GetTopLine();
        // A positive turn scrolls towards the start of the text, a negative one towards its end.
        const int delta = above ? kWheelNotch : -kWheelNotch;
        // The turn travels in the high word of wParam; the cast to WORD keeps the bits of the
        // negative value, which the receiver reads back as signed.
        MSG wheel{&view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0, 0, CPoint()};
        AfxDeliverMessage(wheel);
        // The view did not move, so it is at the end of its range. The point is returned as it is,
        // for otherwise the loop would not end.
        if (ctl.GetTopLine() == top)
            return point;
    }
}

// Serves click, rclick and drag, which differ in the number of words and in the messages sent.
void ScriptSession::Mouse(const Words& words)
{
    const bool drag = words[0] == "drag";
    NeedWords(words, drag ? 5 : 3);
    // Scrolls as well as computes, so the press has to follow before anything else moves the view.
    const CPoint from = ScrolledPoint(words[1], words[2]);
    if (words[0] == "rclick") {
        m_session.RightClick(from);
        return;
    }
    if (!drag) {
        m_session.Click(from);
        return;
    }
    CQuillView& view = ActiveView();
    // The press is delivered before the end position is looked up. That lookup may scroll, and
    // `from` would then point at other text.
    MSG down = afx::MakeMouseMessage(&view, WM_LBUTTONDOWN, from, MK_LBUTTON);
    AfxDeliverMessage(down);
    const CPoint to = ScrolledPoint(words[3], words[4]);
    // The move carries the left button as held, which makes it a drag and not mere pointing.
    MSG move = afx::MakeMouseMessage(&view, WM_MOUSEMOVE, to, MK_LBUTTON);
    AfxDeliverMessage(move);
    // Sent without MK_LBUTTON, because the button is no longer down when it is released.
    MSG up = afx::MakeMouseMessage(&view, WM_LBUTTONUP, to);
    AfxDeliverMessage(up);
}

// Asks the update rule first, as a menu does before it lets an item be picked. A disabled command
// is printed and not run, and the script goes on.
void ScriptSession::Command(UINT id, std::ostream& out)
{
    CCmdUI state(id);
    // TRUE also disables a command that has no handler, so an id unknown to the editor prints
    // "disabled".
    state.DoUpdate(&m_session.MainFrame(), TRUE);
    if (!state.m_bEnabled) {
        out << "disabled\n";
        return;
    }
    m_session.RunCommand(id);
}

// Asks the same update rule as Command but does not run anything.
void ScriptSession::PrintState(UINT id, std::ostream& out)
{
    CCmdUI state(id);
    state.DoUpdate(&m_session.MainFrame(), TRUE);
    // A check state of 2 is the undetermined one and is not printed as checked.
    out << (state.m_bEnabled ? "enabled" : "disabled") << (state.m_nCheck == 1 ? " checked" : "") << '\n';
}

void ScriptSession::PrintMenu(const std::string& name, std::ostream& out)
{
    // Without a menu bar the loop does not start, and the name is told as unknown.
    CMenu* bar = m_session.MainFrame().GetMenu();
    for (int i = 0; bar != nullptr && i < bar->GetMenuItemCount(); ++i) {
        std::string text;
        bar->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        // Compared without accelerator marks, so "&Edit" is found by "Edit"; the case has to
        // match.
        if (PlainText(text) != name)
            continue;
        // Opened through the session and not just read from the bar, so that the states printed
        // below are those of an opened menu.
        CMenu* popup = m_session.OpenMenu(i);
        for (int item = 0; popup != nullptr && item < popup->GetMenuItemCount(); ++item) {
            const UINT id = popup->GetMenuItemID(item);
            // A separator has no command, and its id is 0.
            if (id == 0) {
                out << "-\n";
                continue;
            }
            std::string itemText;
            popup->GetMenuString(static_cast<UINT>(item), itemText, MF_BYPOSITION);
            const UINT flags = popup->GetMenuState(static_cast<UINT>(item), MF_BYPOSITION);
            out << id << ' ' << PlainText(itemText) << ' ' << ((flags & MF_GRAYED) ? "disabled" : "enabled")
                << ((flags & MF_CHECKED) ? " checked" : "") << '\n';
        }
        // The first popup of that name ends the search, so the error below is reached just when
        // none matched.
        return;
    }
    throw ScriptError("no menu \"" + name + "\"");
}

// Queues an answer and does nothing else; it has to stand before the command that asks. `rest` is
// the line after its first two words, for the forms whose text may hold spaces.
void ScriptSession::Answer(const Words& words, const std::string& rest)
{
    if (words.size() < 2)
        throw ScriptError("answer takes what to answer");
    const std::string& what = words[1];
    // A single word answers a message box. "cancel" alone belongs here, while "file cancel" and
    // the like are told apart by their second word.
    if (what == "yes" || what == "no" || what == "cancel" || what == "ok") {
        NeedWords(words, 2);
        m_ui.QueueMessageBoxAnswer(what == "yes" ? IDYES : what == "no" ? IDNO : what == "ok" ? IDOK : IDCANCEL);
    } else if (what == "file" && words.size() >= 3) {
        // The whole rest is compared, so a path such as "cancel list.txt" is still a path. No
        // value stands for a cancelled dialog.
        if (rest == "cancel")
            m_ui.QueueFileDialogAnswer(std::nullopt);
        else
            m_ui.QueueFileDialogAnswer(rest);
    } else if (what == "menu" && words.size() == 3) {
        // 0 is no command id and stands for closing the popup without a pick.
        m_ui.QueuePopupPick(words[2] == "none" ? 0 : Id(words[2]));
    } else if (what == "wizard") {
        // The two leading words are dropped, so that the parser starts at the template.
        QueueWizardAnswer(Words(words.begin() + 2, words.end()));
    } else if (what == "subst") {
        QueueSubstitutionPick(words);
    } else if (what == "manager") {
        // Passed on as text and not as words, because the changes are separated by ";" and the
        // parser splits them itself.
        QueueManagerAnswer(rest);
    } else {
        // Also reached by a known word with the wrong number of words, such as "file" without a
        // path or "menu" with two ids.
        throw ScriptError("answer yes, no, cancel, ok, file PATH, file cancel, menu ID, menu none, wizard ..., "
                          "subst PICK, subst cancel or manager ...");
    }
}

// The next instance wizard run: TEMPLATE link|link=NAME|code QUESTION=ANSWER ..., or cancel.
void ScriptSession::QueueWizardAnswer(const Words& words)
{
    // The parser reports a bad answer through `error`, and it is raised at once. The script then
    // stops at the answer line and not at the later command that opens the wizard.
    std::string error;
    std::optional<hostui::WizardAnswerText> answer = hostui::ParseWizardAnswer(words, error);
    if (!answer)
        throw ScriptError(error);
    m_wizard.QueueChoice(std::move(answer->choice));
}

// The next question picker run: a question's name or its position from 1, or cancel.
void ScriptSession::QueueSubstitutionPick(const Words& words)
{
    NeedWords(words, 3);
    // "cancel" is taken as the cancelling word, so a question of that name has to be picked by its
    // position.
    m_questions.QueuePick(words[2] == "cancel" ? std::nullopt : std::optional<std::string>(words[2]));
}

// The next question manager run: changes separated by ";", or cancel.
void ScriptSession::QueueManagerAnswer(const std::string& changes)
{
    std::string error;
    // "cancel" is left to the parser here, since it gets the whole text after "manager".
    std::optional<hostui::ManagerAnswer> answer = hostui::ParseManagerAnswer(changes, error);
    if (!answer)
        throw ScriptError(error);
    m_questions.QueueManagerAnswer(std::move(*answer));
}

// Actions separated by ";": set CTRL TEXT, check CTRL, uncheck CTRL, click CTRL.
void ScriptSession::QueueDialog(UINT id, const std::string& actions)
{
    // Collected first and queued as a whole at the end, so a bad action throws before any part of
    // the script is queued.
    std::vector<DialogAction> queued;
    std::istringstream in(actions);
    // The split comes before the escapes are read, so a plain ";" ends an action even inside the
    // text of set.
    for (std::string action; std::getline(in, action, ';');) {
        const Words words = SplitWords(action);
        // An empty piece is passed over, which allows a trailing ";" as in "click 1;".
        if (words.empty())
            continue;
        if (words[0] == "set" && words.size() >= 2) {
            // The text keeps its inner spaces, being taken from the action and not from its words.
            // "set" with a control and no text gives an empty string, which empties the field.
            const std::string text = words.size() > 2 ? Unescaped(RestAfter(action, 2)) : std::string();
            queued.push_back(DialogAction::Type(Id(words[1]), text));
        } else if ((words[0] == "check" || words[0] == "uncheck") && words.size() == 2) {
            // Both words make the same kind of action; the comparison supplies the wanted state.
            queued.push_back(DialogAction::Check(Id(words[1]), words[0] == "check"));
        } else if (words[0] == "click" && words.size() == 2) {
            queued.push_back(DialogAction::Click(Id(words[1])));
        } else {
            throw ScriptError("bad dialog action \"" + action + "\"");
        }
    }
    m_ui.QueueDialogScript(id, std::move(queued));
}

// Reads the log of the user interface from where the last call stopped and rewrites the entries
// meant for the script.
void ScriptSession::PrintMessages(std::ostream& out)
{
    const std::vector<std::string>& log = m_ui.Log();
    static const std::string kBox = "message box: ";
    static const std::string kError = "error ";
    // The counter is a member and moves past each entry, also those of other kinds, so nothing is
    // printed twice.
    for (; m_logSeen < log.size(); ++m_logSeen) {
        const std::string& entry = log[m_logSeen];
        if (entry.rfind(kBox, 0) == 0) {
            std::string text = entry.substr(kBox.size());
            // Cuts off the answer that follows the text. The last arrow is searched for, because
            // the text itself may hold one; with no arrow the whole text stays.
            text = text.substr(0, text.rfind(" -> "));
            out << "box: " << EscapeText(text) << '\n';
        } else if (entry.rfind(kError, 0) == 0) {
            // "error LEVEL: text" becomes "word: text".
            const std::size_t colon = entry.find(':', kError.size());
            // For "error 2: text" the prefix takes 6 characters and the colon is at 7, so the
            // level is read from the one character between them.
            const int level = std::stoi(entry.substr(kError.size(), colon - kError.size()));
            // Skips the colon and the blank. The minimum keeps the start within the entry, as
            // substr throws for a start past the end.
            const std::string text = entry.substr(std::min(entry.size(), colon + 2));
            // Reports that the host would not tell its user are left out. The output keeps the
            // entry from its colon on, so the word of the level simply takes the place of "error
            // 2".
            if (hostui::IsToldReport(level, text))
                out << hostui::ErrorLevelWord(level) << EscapeText(entry.substr(colon)) << '\n';
        }
    }
}

void ScriptSession::Clipboard(const Words& words, const std::string& rest, std::ostream& out)
{
    // Registering a name that is already known gives back its id, so this is the format under
    // which the editor puts its links.
    const UINT linkFormat = RegisterClipboardFormat(quill::links::kLinkClipboardFormatName);
    if (words.size() >= 2 && words[1] == "set") {
        // Emptied first, since a link payload left from an earlier copy would otherwise lie beside
        // the new text.
        m_ui.EmptyClipboard();
        m_ui.PutClipboard(CF_TEXT, Unescaped(rest));
        return;
    }
    if (words.size() != 1)
        throw ScriptError("clipboard takes nothing or set TEXT");
    std::string formats;
    std::string text;
    // The text printed is the plain text, else the link payload: the plain
    // text comes last and takes the place of a payload read before it.
    for (const auto& [format, label] : {std::pair<UINT, const char*>{linkFormat, "Copy Paste TRL"}, {CF_TEXT, "text"}}) {
        // A format that is not there is passed over and not named in the list.
        std::optional<std::string> content = m_ui.ClipboardContent(format);
        if (!content)
            continue;
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
        formats.append(formats.empty() ? "" : ",").append(label);
        // Cut at the first NUL, or kept whole when there is none. With both formats present the
        // list reads "Copy Paste TRL,text" and the plain text, read second, is what remains.
        text = content->substr(0, content->find('\0'));
    }
    // An empty clipboard prints "formats=none" and an empty line, so the answer has two lines in
    // that case as well.
    out << "formats=" << (formats.empty() ? "none" : formats) << '\n' << EscapeText(text) << '\n';
}

// Hears the changes other processes make for `ms` milliseconds, as a host
// waiting for its user does.
void ScriptSession::Wait(int ms)
{
    // A steady clock, so that setting the system time does not lengthen or shorten the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        GetNotificationManager()->PollChanges();
        std::this_thread::sleep_for(std::chrono::milliseconds(hostui::kChangePollMs));
    }
    // Hears what arrived during the last sleep; with a wait of 0 it is the one poll that is made.
    GetNotificationManager()->PollChanges();
}

// Gives an object a new name, as the configurator's navigator does.
void ScriptSession::Rename(const std::string& oid, const std::string& name)
{
    COidHandle<CpoPObject> object;
    // A null identifier can be well formed and still names no object, so it is refused as well,
    // before the handle is used.
    if (FAILED(object.DeStringify(oid)) || object.IsNull())
        throw ScriptError("\"" + oid + "\" is not an object identifier");
    // Checked before the transaction starts, so a refused name has changed nothing in the
    // database.
    if (codetext::HoldsMarkerByte(name))
        throw ScriptError("a name may not hold the bytes 0xF0, 0xBA, 0xA4 or 0xBF, which mark links and questions");
    // A false result means the name was not written, and it becomes an error that names the
    // object.
    if (!objsvc::RunTransaction("ScriptRename", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("ScriptSession"),
                                [&](CTransToken&) { object->SetName(name); }))
        throw ScriptError(oid + ": the object cannot be renamed");
}

// The output window's lines added since the last `output`: the tab, the
// target and the text without its line end, tab-separated.
void ScriptSession::PrintOutput(std::ostream& out)
{
    // The new lines are counted in the log and then taken from the end of the window's lines. A
    // position in the window could not be kept, because the window may hold fewer lines than were
    // ever added.
    const std::vector<std::string>& log = m_ui.Log();
    std::size_t added = 0;
    for (; m_outputLogSeen < log.size(); ++m_outputLogSeen)
        added += log[m_outputLogSeen].rfind("output ", 0) == 0 ? 1 : 0;
    const std::vector<afx::OutputLine>& lines = m_ui.OutputLines();
    // With 10 lines and 3 added it starts at 7. With 5 added and just 2 left in the window the
    // minimum makes it start at 0, where a plain subtraction would wrap around.
    for (std::size_t i = lines.size() - std::min(added, lines.size()); i < lines.size(); ++i) {
        std::string text = lines[i].text;
        // Takes off one line end; further ones belong to the text and are escaped.
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
            text.resize(text.size() - 2);
        out << lines[i].tab << '\t' << lines[i].target << '\t' << EscapeText(text) << '\n';
    }
}

// Picks output line `number` (from 1) as a double click in the output window does.
void ScriptSession::PickOutputLine(int number)
{
    const std::vector<afx::OutputLine>& lines = m_ui.OutputLines();
    // The test for less than 1 comes first, so the cast and the subtraction below work on a
    // positive number.
    if (number < 1 || static_cast<std::size_t>(number) > lines.size())
        throw ScriptError("no output line " + std::to_string(number));
    // A copy and not a reference, because opening the target may add output lines and move the
    // stored ones.
    const afx::OutputLine line = lines[static_cast<std::size_t>(number) - 1];
    if (!m_session.PickOutputLine(line))
        throw ScriptError("no editor opens " + line.target);
}

// The text of every print job since the last `printed`, after its title.
void ScriptSession::PrintPrintJobs(std::ostream& out)
{
    const std::vector<afx::PrintJob>& jobs = m_ui.PrintJobs();
    // The counter is a member, so the next call starts at the first job not yet printed.
    for (; m_printJobsSeen < jobs.size(); ++m_printJobsSeen)
        out << "job: " << jobs[m_printJobsSeen].title << '\n' << EscapeText(jobs[m_printJobsSeen].text) << '\n';
}

// Reads the stored text and not the editor's, so a script can compare the two: changes that are
// not saved do not show here.
void ScriptSession::PrintDatabaseText(const std::string& oid, std::ostream& out)
{
    COidHandleBase object;
    if (FAILED(object.DeStringify(oid)))
        throw ScriptError("\"" + oid + "\" is not an object identifier");
    std::string text;
    // A read transaction suffices, and the text is copied out of it into a local before it is
    // printed.
    objsvc::RunTransaction("ScriptDatabaseText", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("ScriptSession"),
                           [&](CTransToken&) { CCorvoEdit::ReadFile(object, text); });
    out << EscapeText(text) << '\n';
}

}  // namespace cli
