// CCmdTarget: the root of every class that handles commands. A command is looked
// up in the class's own command table and then in each base class's table.
#pragma once

#include "platform/afx/MessageMap.h"
#include "platform/afx/Object.h"

class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    ~CCmdTarget() override = default;

    // Routes a command (CN_COMMAND), an update request (CN_UPDATE_COMMAND_UI, pExtra
    // the CCmdUI) or a control notification to this object's tables. With handler
    // info given, only reports who would handle it. Answers whether it was handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Finds the window-message entry for message in this object's tables.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();

public:
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Runs a command as a menu pick does: asks the target's update rule first and
// drops the command when the rule disables it. Answers whether it was handled.
BOOL AfxExecuteCommand(CCmdTarget* target, UINT nID);
