/*
 * Routes commands, update requests and control notifications to handlers found in message maps. A
 * search starts at the object's most derived table and follows the base links until an entry
 * matches or the chain ends at the root map. The entry's function is then called with the
 * arguments packed for its kind of message.
 */
#include "platform/afx/CmdTarget.h"

#include "platform/afx/CmdUI.h"
#include "platform/afx/WaitCursor.h"

namespace {

// A zero nMessage ends a table, and the null base link in rootMap ends the chain; FindEntry relies
// on both.
const AFX_MSGMAP_ENTRY rootEntries[] = {{0, 0, 0, 0, nullptr}};
const AFX_MSGMAP rootMap = {nullptr, &rootEntries[0]};

bool Matches(const AFX_MSGMAP_ENTRY& e, UINT message, UINT code, UINT id)
{
    return e.nMessage == message && e.nCode == code && id >= e.nID && id <= e.nLastID;
}

// Finds the first entry for (message, code, id), most derived table first.
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id)
{
    for (; map != nullptr; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage != 0; ++e) {
            if (Matches(*e, message, code, id))
                return e;
        }
    }
    return nullptr;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() { return &rootMap; }
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const
{
    return FindEntry(GetMessageMap(), message, 0, 0);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A notification packs its message in the high word of the code.
    UINT message = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    // The update code is matched whole. Other codes are split: a zero high word means a plain
    // WM_COMMAND, a nonzero one is the message itself.
    if (nCode != CN_UPDATE_COMMAND_UI) {
        message = HIWORD(code) != 0 ? HIWORD(code) : WM_COMMAND;
        code = LOWORD(code);
        // Notification codes can be negative, so the low word is sign-extended: 0xFFFE becomes
        // 0xFFFFFFFE, which equals a table code of -2.
        if (message == WM_NOTIFY)
            code = static_cast<UINT>(static_cast<std::int16_t>(code));
    }
    const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), message, code, nID);
    if (entry == nullptr)
        return FALSE;
    // Answers before any handler runs, so a caller can probe for a handler without side effects.
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = entry;
        return TRUE;
    }
    AfxCallArgs args;
    args.id = nID;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* cmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared first so that a value left from an earlier update cannot count; a rule that
        // calls ContinueRouting makes the answer FALSE.
        cmdUI->m_bContinueRouting = FALSE;
        args.cmdUI = cmdUI;
        entry->pfn(this, args);
        return !cmdUI->m_bContinueRouting;
    }
    if (message == WM_NOTIFY)
        args.notify = static_cast<AFX_NOTIFY*>(pExtra);
    return entry->pfn(this, args);
}

void CCmdTarget::BeginWaitCursor() { afx::WaitCursorBegin(); }
void CCmdTarget::EndWaitCursor() { afx::WaitCursorEnd(); }
void CCmdTarget::RestoreWaitCursor() { afx::WaitCursorRestore(); }

BOOL AfxExecuteCommand(CCmdTarget* target, UINT nID)
{
    CCmdUI state(nID);
    // FALSE keeps a command without an update rule enabled, as CCmdUI starts out enabled.
    state.DoUpdate(target, FALSE);
    if (!state.m_bEnabled)
        return FALSE;
    return target->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}
