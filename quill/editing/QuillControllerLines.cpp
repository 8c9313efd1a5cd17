// What the line commands of the editing component may do to protected text:
// nothing. A command that would change, comment, remove, move, duplicate or
// join a line of a link block, or change the inside of a question marker,
// changes nothing and says why in the status bar. Costs the lines touched.
// Also the clipboard items that every kind's context menu starts with.
#include "quill/editing/QuillController.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Menu.h"
#include "platform/afx/Resources.h"
#include "platform/edit/SECEditCommands.h"
#include "platform/corvo/CorvoChildFrame.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillView.h"
#include "quill/links/LinkMarkers.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

namespace {

UINT LinkMessage(secedit::LineEdit edit)
{
    switch (edit) {
    case secedit::LineEdit::comment: return quill::IDS_LINK_NOT_COMMENTED;
    case secedit::LineEdit::remove: return quill::IDS_LINK_NOT_REMOVED;
    case secedit::LineEdit::move: return quill::IDS_LINK_NOT_MOVED;
    case secedit::LineEdit::duplicate: return quill::IDS_LINK_NOT_DUPLICATED;
    case secedit::LineEdit::join: return quill::IDS_LINK_NOT_JOINED;
    case secedit::LineEdit::change: break;
    }
    return quill::IDS_LINK_NOT_CHANGED;
}

} // namespace

BOOL CQuillController::RefuseLineEdit(const SECEditLineColPair& range, secedit::LineEdit edit)
{
    UINT why = 0;
    for (int line = range.start.nLine; line <= range.end.nLine && why == 0; ++line) {
        if (IsLinkLine(line))
            why = LinkMessage(edit);
    }
    if (why == 0 && edit == secedit::LineEdit::change) {
        // A marker that the range reaches into, or holds, would change.
        std::string text;
        GetEditModel()->GetTextBlock(text, range.start.nLine, range.start.nCol, range.end.nLine, range.end.nCol);
        if (text.find(quill::links::kQuestionMarker) != std::string::npos ||
            IsProtected(range.start.nLine, range.start.nCol, false) || IsProtected(range.end.nLine, range.end.nCol, false))
            why = quill::IDS_MARKER_NOT_CHANGED;
    }
    if (why != 0)
        ShowStatusText(quill::LoadString(why));
    return why != 0;
}

BOOL CQuillController::CommentsCode() const
{
    const CQuillDoc* doc = GetDocument();
    return doc == nullptr || doc->GetTextObjectOid().empty();
}

void CQuillController::UpdateClipboardItems(CMenu* popup)
{
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL}) {
        CCmdUI state(id);
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
        popup->EnableMenuItem(id, MF_BYCOMMAND | (state.m_bEnabled ? MF_ENABLED : MF_GRAYED));
    }
}

CMenu* CQuillController::LoadContextMenu(CMenu& menu, UINT resource) const
{
    AfxResourceGuard frameResources(FrameResources());
    if (!menu.LoadMenu(resource))
        return nullptr;
    return menu.GetSubMenu(0);
}

// The resource module of the child frame the view sits in; null when the
// frame has none of its own.
HINSTANCE CQuillController::FrameResources() const
{
    CQuillView* view = GetView();
    auto* frame = view != nullptr ? dynamic_cast<CCorvoChildFrame*>(view->GetParentFrame()) : nullptr;
    return frame != nullptr ? frame->GetResourceHandle() : nullptr;
}
