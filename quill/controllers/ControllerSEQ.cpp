// The SEQ controller's command table, the first-line gate of keys, Paste,
// Cut and Select All, the paste refusals, and the context menu with the link
// commands the selection allows.
#include "quill/controllers/ControllerSEQ.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/base/CodeMarkers.h"

#include <algorithm>

#include "platform/afx/Menu.h"
#include "platform/afx/Wnd.h"
#include "platform/corvo/MenuAccess.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

using namespace quill;

BEGIN_MESSAGE_MAP(CControllerSEQ, CControllerTRL)
    ON_COMMAND(ID_EDIT_PASTE, OnPasteCommand)
    ON_COMMAND(ID_EDIT_CUT, OnCutCommand)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnSelectAllCommand)
    ON_COMMAND(ID_VIEW_LAST_CLEAN_COMPILE, ToggleLastCleanCompileMode)
    ON_UPDATE_COMMAND_UI(ID_VIEW_LAST_CLEAN_COMPILE, OnUpdateLastCleanCompile)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_EXPANDED, OnUpdatePrintExpanded)
    ON_UPDATE_COMMAND_UI(ID_VIEW_EXPANDED, OnUpdateExpanded)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_SYNTAX_CHECK, OnUpdateSyntaxCheck)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_SYNTAX_CHECK_AND_COMPILE, OnUpdateSyntaxCheckAndCompile)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_COMPILE, OnUpdateSyntaxCheckAndCompile)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_MODIFY_REFERENCE, OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_CONVERT_LINK, OnUpdateLinkCommand)
    ON_UPDATE_COMMAND_UI(ID_TOOLS_EXPAND_COLLAPSE, OnUpdateLinkCommand)
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

// The first line is the block's header: keys that would change it do not
// reach it (typing over it or over a selection that starts on it, deleting in
// it, joining the line below to it); keys that move, search, mark or run
// commands work there as anywhere (the commands that change text have gates
// of their own). A right click on it opens no menu.
BOOL CControllerSEQ::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && IsSEQBlock() && KeyChangesText(pMsg->wParam) && KeyReachesHeader(pMsg->wParam)) {
        TellWhyKeyDropped(*pMsg);
        return TRUE;
    }
    if (pMsg->message == WM_RBUTTONUP && !IsOffFirstLine())
        return TRUE;
    return CControllerTRL::PreTranslateMessage(pMsg);
}

bool CControllerSEQ::KeyReachesHeader(WPARAM key) const
{
    if (!IsOffFirstLine())
        return true;
    SECEditLineColPair selection;
    return key == VK_BACK && !GetSelection(selection, FALSE) && GetCaretLine() == 1 && GetCaretCol() == 0;
}

bool CControllerSEQ::IsOffFirstLine() const
{
    if (!IsSEQBlock())
        return true;
    SECEditLineColPair selection;
    if (GetSelection(selection, FALSE))
        return selection.start.nLine != 0;
    return GetCaretLine() != 0;
}

// Only a SEQ block's text begins with its header line and compiles; ST code
// opened in this controller does neither.
BOOL CControllerSEQ::RefuseLineEdit(const SECEditLineColPair& range, secedit::LineEdit edit)
{
    if (!IsSEQBlock() || std::min(range.start.nLine, range.end.nLine) > 0)
        return CControllerTRL::RefuseLineEdit(range, edit);
    ShowStatusText(quill::LoadString(quill::IDS_HEADER_NOT_CHANGED));
    return TRUE;
}

bool CControllerSEQ::IsSEQBlock() const
{
    CQuillDoc* doc = GetDocument();
    return doc != nullptr && !doc->GetSEQBlockOid().empty();
}

void CControllerSEQ::OnCutCommand()
{
    if (IsOffFirstLine())
        CutText();
}

bool CControllerSEQ::RefusesClipboardText() const
{
    const std::string& text = m_clipboardText;
    if (text.find(codetext::kQuestionMarker) != std::string::npos) {
        ReportMessage(QUILL_HERE("CtrlSEQ"), IDS_CLIPBOARD_HAS_QUESTIONS);
        return true;
    }
    for (std::size_t start = text.find(codetext::kLinkStart); start != std::string::npos;
         start = text.find(codetext::kLinkStart, start + 1)) {
        const std::size_t end = text.find(';', start + 1);
        const std::string oid = text.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        if (HasRaisedQuestions(oid)) {
            ReportMessage(QUILL_HERE("CtrlSEQ"), IDS_CLIPBOARD_HAS_RAISED_QUESTIONS);
            return true;
        }
    }
    return false;
}

void CControllerSEQ::OnPasteCommand()
{
    if (!IsOffFirstLine())
        return;
    if (ReadClipboardText() == S_OK && RefusesClipboardText())
        return;
    PasteLinks();
}

// Every line but the header.
void CControllerSEQ::OnSelectAllCommand()
{
    const int last = GetLineCount() - 1;
    const int first = IsSEQBlock() ? std::min(1, last) : 0;
    SelectLineRange(first, last);
    InvalidateLines(1, last);
}

void CControllerSEQ::OnRButtonUp(UINT, CPoint point)
{
    if (RefusesContextMenu())
        return;
    OnContextMenu(GetWindow(), point);
}

UINT CControllerSEQ::ContextMenuResource() const
{
    return ChooseLinkContextMenu({IDR_SEQ_CONTEXT_NO_LINK, IDR_SEQ_CONTEXT_INVALID, IDR_SEQ_CONTEXT_OTHER_VERSION,
                                  IDR_SEQ_CONTEXT_VALID});
}

void CControllerSEQ::OnContextMenu(CWnd*, CPoint point)
{
    if (RefusesContextMenu())
        return;
    const UINT resource = ContextMenuResource();
    CWnd* window = GetWindow();
    if (window == nullptr)
        return;
    window->ClientToScreen(&point);
    CMenu menu;
    CMenu* popup = LoadContextMenu(menu, resource);
    if (popup == nullptr)
        return;
    const UINT linkState = IsDocumentReadOnly() ? MF_GRAYED : MF_ENABLED;
    for (UINT id : {ID_TOOLS_INSTANCE_WIZARD, ID_TOOLS_MODIFY_REFERENCE, ID_TOOLS_CONVERT_LINK,
                    ID_TOOLS_RESERVED_LINK_ITEM})
        popup->EnableMenuItem(id, MF_BYCOMMAND | linkState);
    popup->EnableMenuItem(ID_TOOLS_EXPAND_COLLAPSE, MF_BYCOMMAND | MF_ENABLED);
    UpdateClipboardItems(popup);
    AddOpenTemplateItem(popup);
    corvo::DisableMenuItems(GetObjectHandle(), popup);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, window);
}
