/*
 * Gives a text object its own paste, context menu and syntax colour transfer. A paste reaches the
 * base editor only after the clipboard text was read and searched for a link marker. Both mouse
 * messages end in one handler that shows the popup, and the transfer opens the object from
 * m_objectOid on each call.
 */
#include "quill/controllers/ControllerText.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/File.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Wnd.h"
#include "quill/links/LinkMarkers.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

BEGIN_MESSAGE_MAP(CControllerText, CQuillController)
    ON_COMMAND(ID_EDIT_PASTE, PasteText)
    ON_WM_RBUTTONUP()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CControllerText::CControllerText() = default;

// Text holding a link start marker anywhere is refused: a text object has no
// links, and the marker byte would make one of plain text.
void CControllerText::PasteText()
{
    // Any result but S_OK, S_FALSE included, ends the paste with no message from here.
    if (ReadClipboardText() != S_OK)
        return;
    if (m_clipboardText.find(quill::links::kLinkStart) != std::string::npos) {
        quill::ReportMessage(QUILL_HERE("CtrlText"), quill::IDS_CLIPBOARD_HAS_LINKS);
        return;
    }
    SECEditController::OnEditPaste();
}

void CControllerText::OnRButtonUp(UINT, CPoint point)
{
    OnContextMenu(GetWindow(), point);
}

void CControllerText::OnContextMenu(CWnd*, CPoint point)
{
    CWnd* window = GetWindow();
    if (window == nullptr)
        return;
    window->ClientToScreen(&point);
    CMenu menu;
    CMenu* popup = LoadContextMenu(menu, quill::IDR_TEXT_CONTEXT);
    if (popup == nullptr)
        return;
    // Must come before TrackPopupMenu, which returns only once the menu is closed.
    UpdateClipboardItems(popup);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, window);
}

int CControllerText::TransferSyntaxColorFile(CMemFile& file, int direction)
{
    COidHandle<CpoTextObject> object;
    const HRESULT parsed = object.DeStringify(m_objectOid);
    if (parsed == E_FAIL) {
        quill::ReportMessage(QUILL_HERE("CtrlText"), quill::IDS_DATABASE_ACTION_FAILED);
        return E_FAIL;
    }
    // 1 copies from the object into the file, 2 from the file into the object; another value moves
    // nothing and still returns the parse result.
    if (direction == 1) {
        std::string bytes;
        object->GetSyntaxColorFile(bytes);
        file.Attach(std::move(bytes));
    } else if (direction == 2) {
        object->SetSyntaxColorFile(file.Data());
    }
    return parsed;
}
