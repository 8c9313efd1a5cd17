// The one gate between the user and every change: commands that change the
// text or objects are disabled and refused, and Backspace and Delete are
// dropped, unless the document is editable and the security manager grants
// "Write" on the edited object at the moment of the change.
#include "quill/editing/QuillController.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/MessageMap.h"
#include "platform/edit/SECEditCommands.h"
#include "platform/objsvc/SecMgr.h"
#include "quill/document/QuillDoc.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <algorithm>
#include <array>

namespace {

// Every command that changes the shown text, the edited object or the
// objects it owns (links, questions, parameters, its language file).
constexpr std::array kChangeCommands = {
    ID_EDIT_CUT,
    ID_EDIT_PASTE,
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
    ID_EDIT_CLEAR,
    ID_EDIT_REPLACE,
    quill::ID_EDIT_FIND_REPLACE,
    quill::ID_EDIT_PASTE_REFERENCE_LINK,
    quill::ID_FILE_INSERT_ASCII,
    quill::ID_TOOLS_EDITOR_OPTIONS,
    quill::ID_TOOLS_INSTANCE_WIZARD,
    quill::ID_TOOLS_MODIFY_REFERENCE,
    quill::ID_TOOLS_CONVERT_LINK,
    quill::ID_TOOLS_SCOPE_PARAMETERS,
    quill::ID_TOOLS_EXPAND_COLLAPSE,
    quill::ID_TOOLS_RESERVED_LINK_ITEM,
    quill::ID_VIEW_SUBSTITUTION_QUESTION,
    quill::ID_VIEW_SUBSTITUTION_MANAGER,
    ID_EDIT_TOGGLE_COMMENT,
    ID_EDIT_DELETE_LINE,
    ID_EDIT_MOVE_LINES_UP,
    ID_EDIT_MOVE_LINES_DOWN,
    ID_EDIT_DUPLICATE_LINES,
    ID_EDIT_JOIN_LINES,
    ID_EDIT_UPPER_CASE,
    ID_EDIT_LOWER_CASE,
    ID_EDIT_DELETE_WORD_LEFT,
    ID_EDIT_DELETE_WORD_RIGHT,
};

// The commands that compile: they store the block's parameters, and run from
// the expanded view too, which they leave first.
constexpr std::array kCompileCommands = {
    quill::ID_TOOLS_SYNTAX_CHECK,
    quill::ID_TOOLS_SYNTAX_CHECK_AND_COMPILE,
    quill::ID_TOOLS_COMPILE,
};

template <std::size_t N>
bool Holds(const std::array<UINT, N>& ids, UINT id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsDeleteKey(const MSG& message)
{
    return message.message == WM_KEYDOWN && (message.wParam == VK_BACK || message.wParam == VK_DELETE);
}

} // namespace

bool CQuillController::MayChange() const
{
    return !IsDocumentReadOnly() && CSecMgr::GetInstance()->ValidateAccess("Write", GetObjectHandle(), 0) == 0;
}

bool CQuillController::MayCompile() const
{
    return (!IsDocumentReadOnly() || IsExpandedMode())
           && CSecMgr::GetInstance()->ValidateAccess("Write", GetObjectHandle(), 0) == 0;
}

bool CQuillController::MayRun(UINT id) const
{
    if (Holds(kChangeCommands, id))
        return MayChange();
    return !Holds(kCompileCommands, id) || MayCompile();
}

BOOL CQuillController::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (pHandlerInfo != nullptr || MayRun(nID))
        return SECEditController::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr)
        static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    return nCode == CN_UPDATE_COMMAND_UI || nCode == CN_COMMAND;
}

BOOL CQuillController::PreTranslateMessage(MSG* pMsg)
{
    if (IsDeleteKey(*pMsg) && TellWhyKeyDropped(*pMsg))
        return TRUE;
    return SECEditController::PreTranslateMessage(pMsg);
}

std::string CQuillController::ReadOnlyReason() const
{
    if (m_bExpandedMode)
        return quill::LoadString(quill::IDS_READ_ONLY_EXPANDED);
    if (m_bLastCleanCompile)
        return quill::LoadString(quill::IDS_READ_ONLY_LAST_CLEAN_COMPILE);
    CQuillDoc* doc = GetDocument();
    return doc != nullptr ? doc->ReadOnlyReason() : std::string();
}

bool CQuillController::TellWhyKeyDropped(const MSG& message)
{
    if (message.message != WM_KEYDOWN || !KeyChangesText(message.wParam) || MayChange())
        return false;
    TellWhyReadOnly();
    return true;
}

BOOL CQuillController::MayChangeText()
{
    if (MayChange())
        return TRUE;
    TellWhyReadOnly();
    return FALSE;
}

void CQuillController::TellWhyReadOnly()
{
    const std::string why = ReadOnlyReason();
    if (!why.empty())
        ShowStatusText(why);
}
