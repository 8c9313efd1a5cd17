/*
 * Builds the host window and runs editors inside it. The constructor registers the host's
 * resources, creates frame and status bar, then connects the host application that LoadEditor
 * hands to each editor. Paths go through OpenObject to the editor found by name, whether they come
 * from a caller, an output line or the host application. Simulated input goes to the active view,
 * while menu commands go to the main frame. The destructor closes documents before it releases the
 * editors.
 */
#include "host/ui/HostSession.h"

#include "platform/afx/Shortcuts.h"

#include "platform/afx/DocTemplate.h"
#include "platform/corvo/CorvoDoc.h"

namespace hostui {
namespace {

constexpr UINT IDR_HOST_MENU = 128;

// The host's own menu, shown while no editor's document is active.
afx::MenuTemplate HostMenu()
{
    using I = afx::MenuTemplateItem;
    return {{I::Popup("&File", {I::Command("E&xit", ID_APP_EXIT)}),
             I::Popup("&View", {I::Command("&Status Bar", ID_VIEW_STATUS_BAR)}),
             I::Popup("&Help", {I::Command("&About Vedra...", ID_APP_ABOUT)})}};
}

}  // namespace

HRESULT HostSession::EditorManager::QueryInterface(REFIID riid, void** ppvObject)
{
    return com::AnswerInterface<IHalvEditorManager>(this, riid, IID_IHalvEditorManager, ppvObject);
}

HostSession::HostSession()
{
    m_hostResources.AddString(IDR_HOST_MENU, "Vedra");
    m_hostResources.AddString(ID_INDICATOR_LINECOL, "Ln 9999, Col 9999");
    m_hostResources.AddString(ID_INDICATOR_OVR, "OVR");
    m_hostResources.AddMenu(IDR_HOST_MENU, HostMenu());
    // Registered before LoadFrame, which is given the id under which the string and the menu were
    // just added.
    AfxAddResourceModule(&m_hostResources);
    m_mainFrame.LoadFrame(IDR_HOST_MENU);
    m_app.m_pMainWnd = &m_mainFrame;
    AfxSetMainWnd(&m_mainFrame);
    m_statusBar.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 20), &m_mainFrame, AFX_IDW_STATUS_BAR);
    const UINT panes[] = {ID_SEPARATOR, ID_INDICATOR_OVR, ID_INDICATOR_LINECOL};
    m_statusBar.SetIndicators(panes, 3);
    m_mainFrame.SetMessageBar(&m_statusBar);
    m_corvo.SetMainFrame(&m_mainFrame);
    // Lets the host application open objects through this session; only success or failure goes
    // back, not the document.
    m_corvo.SetObjectOpener([this](const std::string& path, const std::string& editor) {
        return OpenObject(path, editor) != nullptr ? S_OK : E_FAIL;
    });
    m_mainFrame.DrawMenuBar();
}

HostSession::~HostSession()
{
    // Documents go first, while the editors that own their templates are still held; then the one
    // reference per map entry is released.
    CloseAll();
    for (auto& [name, editor] : m_editors)
        editor->Release();
    m_editors.clear();
    AfxRemoveResourceModule(&m_hostResources);
}

CHalvEditor* HostSession::LoadEditor(ClassObjectEntry entry, REFCLSID clsid, const std::string& editorName)
{
    IClassFactory* factory = nullptr;
    if (entry == nullptr || FAILED(entry(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory))))
        return nullptr;
    IHalvEditor* editor = nullptr;
    HRESULT hr = factory->CreateInstance(nullptr, IID_IHalvEditor, reinterpret_cast<void**>(&editor));
    // The factory is needed for this one object only, so it is released before the result is
    // looked at, on success and failure alike.
    factory->Release();
    if (FAILED(hr) || editor == nullptr)
        return nullptr;
    // An editor that refuses to initialise never enters the map, so its reference is given back
    // here.
    if (FAILED(editor->InitEditor(&m_corvo, &m_manager, 0))) {
        editor->Release();
        return nullptr;
    }
    auto* halv = static_cast<CHalvEditor*>(editor);
    // A name already in use gets the new editor, and the map's reference to the old one is dropped
    // first.
    if (CHalvEditor* old = FindEditor(editorName))
        old->Release();
    m_editors[editorName] = halv;
    return halv;
}

CHalvEditor* HostSession::FindEditor(const std::string& editorName) const
{
    // With two editors loaded, an empty name falls through to the plain lookup and finds nothing
    // unless an editor was loaded under the empty name.
    if (editorName.empty() && m_editors.size() == 1)
        return m_editors.begin()->second;
    auto it = m_editors.find(editorName);
    return it != m_editors.end() ? it->second : nullptr;
}

CDocument* HostSession::OpenObject(const std::string& path, const std::string& editorName)
{
    CHalvEditor* editor = FindEditor(editorName);
    if (editor == nullptr)
        return nullptr;
    if (CDocument* open = editor->FindOpenObject(path)) {
        // Only the frame of the document's first view is activated; a document without a view or
        // frame is still returned.
        POSITION pos = open->GetFirstViewPosition();
        if (CView* view = open->GetNextView(pos); view != nullptr && view->GetParentFrame() != nullptr)
            view->GetParentFrame()->ActivateFrame();
        return open;
    }
    return editor->OpenObject(path);
}

bool HostSession::PickOutputLine(const afx::OutputLine& line)
{
    auto* doc = dynamic_cast<CCorvoDoc*>(OpenObject(line.target, line.editorName));
    if (doc == nullptr)
        return false;
    if (line.number >= 0)
        doc->GoToShownLine(line.number);
    else
        doc->GoToMessageLine(line.text.c_str());
    return true;
}

void HostSession::CloseAll()
{
    for (auto& [name, editor] : m_editors) {
        CDocTemplate* templ = editor->GetDocTemplate();
        // Reads the list afresh on each turn and relies on OnCloseDocument taking the document out
        // of it, which is what ends the loop.
        while (templ != nullptr && !templ->GetDocuments().empty())
            templ->GetDocuments().back()->OnCloseDocument();
    }
}

CView* HostSession::ActiveView()
{
    CFrameWnd* frame = m_mainFrame.GetActiveFrame();
    return frame != nullptr ? frame->GetActiveView() : nullptr;
}

void HostSession::TypeText(const std::string& text)
{
    // Reading the bytes as unsigned keeps those above 127 from becoming negative character codes.
    for (unsigned char ch : text) {
        UINT key = afx::VirtualKeyOfChar(ch);
        // The active view is looked up again for each character, since a keystroke may change
        // which window is active.
        AfxDeliverKeystroke(ActiveView(), key, ch);
    }
}

void HostSession::PressKey(UINT virtualKey) { AfxDeliverKeystroke(ActiveView(), virtualKey, 0); }

void HostSession::Click(CPoint point, UINT message)
{
    CView* view = ActiveView();
    if (view == nullptr)
        return;
    MSG down = afx::MakeMouseMessage(view, message, point, MK_LBUTTON);
    AfxDeliverMessage(down);
    // Only a plain press is followed by a release; a message such as WM_LBUTTONDBLCLK goes alone.
    if (message != WM_LBUTTONDOWN)
        return;
    MSG up = afx::MakeMouseMessage(view, WM_LBUTTONUP, point);
    AfxDeliverMessage(up);
}

void HostSession::RightClick(CPoint point)
{
    CView* view = ActiveView();
    if (view == nullptr)
        return;
    MSG down = afx::MakeMouseMessage(view, WM_RBUTTONDOWN, point, MK_RBUTTON);
    AfxDeliverMessage(down);
    MSG up = afx::MakeMouseMessage(view, WM_RBUTTONUP, point);
    AfxDeliverMessage(up);
}

CMenu* HostSession::OpenMenu(int position)
{
    CMenu* menu = m_mainFrame.GetMenu();
    CMenu* popup = menu != nullptr ? menu->GetSubMenu(position) : nullptr;
    if (popup == nullptr)
        return nullptr;
    // The update rules run before the host's items are added, because they may change what the
    // popup holds.
    m_mainFrame.UpdateMenuPopup(popup);
    std::string title;
    menu->GetMenuString(static_cast<UINT>(position), title, MF_BYPOSITION);
    m_mainFrame.AddHostItems(*popup, title);
    m_mainFrame.DrawMenuBar();
    return popup;
}

BOOL HostSession::PressShortcut(const std::string& shortcut)
{
    const UINT id = afx::ShortcutCommand(shortcut);
    // An id of 0 means that the keys have no command; RunCommand and its idle pass are then
    // skipped.
    return id != 0 && RunCommand(id);
}

BOOL HostSession::RunCommand(UINT id)
{
    BOOL handled = m_mainFrame.ExecuteMenuCommand(id);
    // Runs even when nothing handled the command, so the status bar is brought up to date either
    // way.
    Idle();
    return handled;
}

}  // namespace hostui
