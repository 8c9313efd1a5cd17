#include "host/cli/commands/ScriptSession.h"

#include "host/cli/commands/TextEscape.h"
#include "host/ui/WizardAnswerText.h"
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

#include <cstdlib>
#include <sstream>

namespace cli {
namespace {

using hostui::DialogAction;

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
    std::size_t at = line.find_first_not_of(" \t");
    for (std::size_t i = 0; i < count && at != std::string::npos; ++i) {
        at = line.find_first_of(" \t", at);
        at = at == std::string::npos ? at : line.find_first_not_of(" \t", at);
    }
    return at == std::string::npos ? std::string() : line.substr(at);
}

int Number(const std::string& word)
{
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 9)
        throw ScriptError("\"" + word + "\" is not a number");
    return std::atoi(word.c_str());
}

void NeedWords(const std::vector<std::string>& words, std::size_t count)
{
    if (words.size() != count)
        throw ScriptError(words[0] + " takes " + std::to_string(count - 1) + " argument(s)");
}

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
    static const std::pair<const char*, UINT> kKeys[] = {
        {"Left", VK_LEFT},   {"Right", VK_RIGHT},    {"Up", VK_UP},          {"Down", VK_DOWN},
        {"Home", VK_HOME},   {"End", VK_END},        {"PageUp", VK_PRIOR},   {"PageDown", VK_NEXT},
        {"Back", VK_BACK},   {"Delete", VK_DELETE},  {"Return", VK_RETURN},  {"Tab", VK_TAB},
    };
    for (const auto& [keyName, key] : kKeys) {
        if (name == keyName)
            return key;
    }
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && name.size() <= 3)
        return static_cast<UINT>(std::atoi(name.c_str()));
    return 0;
}

void SendKey(CWnd* view, UINT message, UINT key)
{
    MSG msg = afx::MakeKeyMessage(view, message, key);
    AfxDeliverMessage(msg);
}

// A menu item's text without its accelerator marks and shortcut.
std::string PlainText(std::string text)
{
    text = text.substr(0, text.find('\t'));
    std::string plain;
    for (char c : text) {
        if (c != '&')
            plain += c;
    }
    return plain;
}

}  // namespace

CQuillView& ScriptSession::ActiveView()
{
    auto* view = dynamic_cast<CQuillView*>(m_session.ActiveView());
    if (view == nullptr)
        throw ScriptError("no editor window is open");
    return *view;
}

CQuillController& ScriptSession::Controller()
{
    CQuillController* controller = ActiveView().GetQuillController();
    if (controller == nullptr)
        throw ScriptError("the editor has no controller");
    return *controller;
}

CQuillDoc& ScriptSession::Document()
{
    CQuillDoc* doc = ActiveView().GetQuillDocument();
    if (doc == nullptr)
        throw ScriptError("the editor has no document");
    return *doc;
}

void ScriptSession::Run(const std::string& line, std::ostream& out)
{
    const Words words = SplitWords(line);
    const std::string& name = words[0];
    const std::size_t popupsBefore = m_ui.PopupMenus().size();
    if (name == "open") {
        if (words.size() < 2)
            throw ScriptError("open takes a path");
        Open(RestAfter(line, 1));
    } else if (name == "close") {
        Close();
    } else if (name == "save") {
        m_session.RunCommand(ID_FILE_SAVE);
    } else if (name == "text") {
        std::string text;
        Document().GetModel()->GetEditText(text);
        out << EscapeText(text) << '\n';
    } else if (name == "dbtext") {
        NeedWords(words, 2);
        PrintDatabaseText(words[1], out);
    } else if (name == "status") {
        PrintStatus(out);
    } else if (name == "caret") {
        NeedWords(words, 3);
        Controller().MoveCaret(Number(words[1]), Number(words[2]), TRUE);
    } else if (name == "select") {
        NeedWords(words, 5);
        Controller().SetSelection({{Number(words[1]), Number(words[2])}, {Number(words[3]), Number(words[4])}}, 1);
    } else if (name == "selection") {
        SECEditLineColPair pair;
        if (!Controller().GetSelection(pair, FALSE))
            out << "none\n";
        else
            out << pair.start.nLine << ',' << pair.start.nCol << ' ' << pair.end.nLine << ',' << pair.end.nCol << '\n';
    } else if (name == "key") {
        NeedWords(words, 2);
        Key(words[1]);
    } else if (name == "type") {
        ActiveView();
        m_session.TypeText(Unescaped(RestAfter(line, 1)));
    } else if (name == "click" || name == "drag" || name == "rclick") {
        Mouse(words);
    } else if (name == "command") {
        NeedWords(words, 2);
        Command(static_cast<UINT>(Number(words[1])), out);
    } else if (name == "state") {
        NeedWords(words, 2);
        PrintState(static_cast<UINT>(Number(words[1])), out);
    } else if (name == "menu") {
        NeedWords(words, 2);
        PrintMenu(words[1], out);
    } else if (name == "answer") {
        Answer(words, RestAfter(line, 2));
    } else if (name == "dialog") {
        if (words.size() < 3)
            throw ScriptError("dialog takes an id and actions");
        QueueDialog(static_cast<UINT>(Number(words[1])), RestAfter(line, 2));
    } else if (name == "messages") {
        PrintMessages(out);
    } else if (name == "clipboard") {
        Clipboard(words, RestAfter(line, 2), out);
    } else {
        throw ScriptError("unknown command \"" + name + "\"");
    }
    // Every popup menu the command opened shows its items.
    for (std::size_t i = popupsBefore; i < m_ui.PopupMenus().size(); ++i) {
        const std::string& items = m_ui.PopupMenus()[i].items;
        out << items << (items.empty() || items.back() != '\n' ? "\n" : "");
    }
}

void ScriptSession::Open(const std::string& path)
{
    if (m_host.Open(path) == nullptr)
        throw ScriptError(path + ": the object cannot be opened");
}

void ScriptSession::Close()
{
    CFrameWnd* frame = ActiveView().GetParentFrame();
    if (frame != nullptr)
        frame->OnClose();
}

void ScriptSession::PrintStatus(std::ostream& out)
{
    CQuillDoc& doc = Document();
    CQuillController& ctl = Controller();
    const char* mode = ctl.IsExpandedMode() ? "expanded" : ctl.IsLastCleanCompileMode() ? "lastclean" : "normal";
    out << "title=" << EscapeText(doc.GetTitle()) << " kind=" << ActiveView().GetObjectKind()
        << " modified=" << (doc.IsModified() ? 1 : 0) << " readonly=" << (doc.IsReadOnly() ? 1 : 0)
        << " mode=" << mode << " caret=" << ctl.GetCaretLine() << ',' << ctl.GetCaretCol() << '\n';
}

// A key press with its modifiers held down around it.
void ScriptSession::Key(const std::string& name)
{
    std::string rest = name;
    std::vector<UINT> modifiers;
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, key] : {std::pair<std::string, UINT>{"shift+", VK_SHIFT}, {"ctrl+", VK_CONTROL}}) {
            if (rest.rfind(prefix, 0) == 0) {
                modifiers.push_back(key);
                rest = rest.substr(prefix.size());
                more = true;
            }
        }
    }
    const UINT key = KeyOfName(rest);
    if (key == 0)
        throw ScriptError("unknown key \"" + name + "\"");
    CQuillView& view = ActiveView();
    for (UINT modifier : modifiers)
        SendKey(&view, WM_KEYDOWN, modifier);
    const unsigned char ch = key == VK_RETURN ? '\r' : key == VK_TAB ? '\t' : 0;
    AfxDeliverKeystroke(&view, key, modifiers.empty() ? ch : 0);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
        SendKey(&view, WM_KEYUP, *it);
    m_session.Idle();
}

// The point of a position in the active view. The wheel is turned first, a
// notch at a time, until the position is on a fully shown line, as a person
// scrolls before pointing at it.
CPoint ScriptSession::ScrolledPoint(const std::string& line, const std::string& col)
{
    constexpr int kWheelNotch = 120;
    CQuillController& ctl = Controller();
    CQuillView& view = ActiveView();
    const SECEditLineCol position{Number(line), Number(col)};
    for (;;) {
        const CPoint point = ctl.LineColToPoint(position, nullptr);
        const bool above = point.y < 0;
        if (!above && point.y < ctl.GetVisibleLineCount() * ctl.CellSize().cy)
            return point;
        const int top = ctl.GetTopLine();
        const int delta = above ? kWheelNotch : -kWheelNotch;
        MSG wheel{&view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0, 0, CPoint()};
        AfxDeliverMessage(wheel);
        if (ctl.GetTopLine() == top)
            return point;
    }
}

void ScriptSession::Mouse(const Words& words)
{
    const bool drag = words[0] == "drag";
    NeedWords(words, drag ? 5 : 3);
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
    MSG down = afx::MakeMouseMessage(&view, WM_LBUTTONDOWN, from, MK_LBUTTON);
    AfxDeliverMessage(down);
    const CPoint to = ScrolledPoint(words[3], words[4]);
    MSG move = afx::MakeMouseMessage(&view, WM_MOUSEMOVE, to, MK_LBUTTON);
    AfxDeliverMessage(move);
    MSG up = afx::MakeMouseMessage(&view, WM_LBUTTONUP, to);
    AfxDeliverMessage(up);
}

void ScriptSession::Command(UINT id, std::ostream& out)
{
    CCmdUI state(id);
    state.DoUpdate(&m_session.MainFrame(), TRUE);
    if (!state.m_bEnabled) {
        out << "disabled\n";
        return;
    }
    m_session.RunCommand(id);
}

void ScriptSession::PrintState(UINT id, std::ostream& out)
{
    CCmdUI state(id);
    state.DoUpdate(&m_session.MainFrame(), TRUE);
    out << (state.m_bEnabled ? "enabled" : "disabled") << (state.m_nCheck == 1 ? " checked" : "") << '\n';
}

void ScriptSession::PrintMenu(const std::string& name, std::ostream& out)
{
    CMenu* bar = m_session.MainFrame().GetMenu();
    for (int i = 0; bar != nullptr && i < bar->GetMenuItemCount(); ++i) {
        std::string text;
        bar->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        if (PlainText(text) != name)
            continue;
        CMenu* popup = m_session.OpenMenu(i);
        for (int item = 0; popup != nullptr && item < popup->GetMenuItemCount(); ++item) {
            const UINT id = popup->GetMenuItemID(item);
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
        return;
    }
    throw ScriptError("no menu \"" + name + "\"");
}

void ScriptSession::Answer(const Words& words, const std::string& rest)
{
    if (words.size() < 2)
        throw ScriptError("answer takes what to answer");
    const std::string& what = words[1];
    if (what == "yes" || what == "no" || what == "cancel" || what == "ok") {
        NeedWords(words, 2);
        m_ui.QueueMessageBoxAnswer(what == "yes" ? IDYES : what == "no" ? IDNO : what == "ok" ? IDOK : IDCANCEL);
    } else if (what == "file" && words.size() >= 3) {
        if (rest == "cancel")
            m_ui.QueueFileDialogAnswer(std::nullopt);
        else
            m_ui.QueueFileDialogAnswer(rest);
    } else if (what == "menu" && words.size() == 3) {
        m_ui.QueuePopupPick(words[2] == "none" ? 0 : static_cast<UINT>(Number(words[2])));
    } else if (what == "wizard") {
        QueueWizardAnswer(Words(words.begin() + 2, words.end()));
    } else if (what == "subst") {
        QueueSubstitutionPick(words);
    } else if (what == "manager") {
        QueueManagerAnswer(rest);
    } else {
        throw ScriptError("answer yes, no, cancel, ok, file PATH, file cancel, menu ID, menu none, wizard ..., "
                          "subst PICK, subst cancel or manager ...");
    }
}

// The next instance wizard run: TEMPLATE link|link=NAME|code QUESTION=ANSWER ..., or cancel.
void ScriptSession::QueueWizardAnswer(const Words& words)
{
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
    m_questions.QueuePick(words[2] == "cancel" ? std::nullopt : std::optional<std::string>(words[2]));
}

// The next question manager run: changes separated by ";", or cancel.
void ScriptSession::QueueManagerAnswer(const std::string& changes)
{
    std::string error;
    std::optional<hostui::ManagerAnswer> answer = hostui::ParseManagerAnswer(changes, error);
    if (!answer)
        throw ScriptError(error);
    m_questions.QueueManagerAnswer(std::move(*answer));
}

// Actions separated by ";": set CTRL TEXT, check CTRL, uncheck CTRL, click CTRL.
void ScriptSession::QueueDialog(UINT id, const std::string& actions)
{
    std::vector<DialogAction> queued;
    std::istringstream in(actions);
    for (std::string action; std::getline(in, action, ';');) {
        const Words words = SplitWords(action);
        if (words.empty())
            continue;
        if (words[0] == "set" && words.size() >= 2) {
            const std::string text = words.size() > 2 ? Unescaped(RestAfter(action, 2)) : std::string();
            queued.push_back(DialogAction::Type(static_cast<UINT>(Number(words[1])), text));
        } else if ((words[0] == "check" || words[0] == "uncheck") && words.size() == 2) {
            queued.push_back(DialogAction::Check(static_cast<UINT>(Number(words[1])), words[0] == "check"));
        } else if (words[0] == "click" && words.size() == 2) {
            queued.push_back(DialogAction::Click(static_cast<UINT>(Number(words[1]))));
        } else {
            throw ScriptError("bad dialog action \"" + action + "\"");
        }
    }
    m_ui.QueueDialogScript(id, std::move(queued));
}

void ScriptSession::PrintMessages(std::ostream& out)
{
    const std::vector<std::string>& log = m_ui.Log();
    static const std::string kBox = "message box: ";
    static const std::string kError = "error ";
    for (; m_logSeen < log.size(); ++m_logSeen) {
        const std::string& entry = log[m_logSeen];
        if (entry.rfind(kBox, 0) == 0) {
            std::string text = entry.substr(kBox.size());
            text = text.substr(0, text.rfind(" -> "));
            out << "box: " << EscapeText(text) << '\n';
        } else if (entry.rfind(kError, 0) == 0) {
            out << EscapeText(entry.substr(kError.size())) << '\n';
        }
    }
}

void ScriptSession::Clipboard(const Words& words, const std::string& rest, std::ostream& out)
{
    const UINT linkFormat = RegisterClipboardFormat(quill::links::kLinkClipboardFormatName);
    if (words.size() >= 2 && words[1] == "set") {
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
        std::optional<std::string> content = m_ui.ClipboardContent(format);
        if (!content)
            continue;
        formats += (formats.empty() ? "" : ",") + std::string(label);
        text = content->substr(0, content->find('\0'));
    }
    out << "formats=" << (formats.empty() ? "none" : formats) << '\n' << EscapeText(text) << '\n';
}

void ScriptSession::PrintDatabaseText(const std::string& oid, std::ostream& out)
{
    COidHandleBase object;
    if (FAILED(object.DeStringify(oid)))
        throw ScriptError("\"" + oid + "\" is not an object identifier");
    std::string text;
    objsvc::RunTransaction("ScriptDatabaseText", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("ScriptSession"),
                           [&](CTransToken&) { CCorvoEdit::ReadFile(object, text); });
    out << EscapeText(text) << '\n';
}

}  // namespace cli
