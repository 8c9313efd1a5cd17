// The controller of SEQ blocks, also used for ST code: the link controller
// plus what belongs to sequence code. It checks and compiles the block
// (every link expanded into its code first) and shows the compile control's
// status text in the host's output window; it shows, read-only, the source
// of the block's last clean compile; it refuses clipboard text with question
// markers or links with raised questions; it keeps the first line of the
// text (the block's header line) from being typed over, pasted into or cut;
// and it adds the SEQ items to the View and Tools menus and the context menu.
#pragma once

#include "quill/controllers/ControllerTRL.h"

#include <string>

class CFile;
class CMemFile;
class CWnd;

class CControllerSEQ : public CControllerTRL {
public:
    CControllerSEQ() = default;

    // The first-line gate, then the link controller's key filter.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void AddViewMenuItems(CMenu* pMenu) override;
    void AddToolsMenuItems(CMenu* pMenu) override;

    // Saves, expands every link, stores the expanded code and `option`, runs
    // the compile control and shows its status; the editor ends as it began.
    void OnCompile(const std::string& option) override;
    void ToggleLastCleanCompileMode() override;
    // From the last clean compile view: the caret on the line of the code
    // that holds the caret line's text (the nearest one).
    void OnEditHere() override;
    // Direction 1 reads the block's syntax colour file into `file`, 2 stores it.
    int TransferSyntaxColorFile(CMemFile& file, int direction) override;

    // The wizard and link changes of SEQ code use the wizard's SEQ option.
    void OnInstanceWizard() override { InsertInstance(1); }
    void OnModifyTemplateReference() override { ModifyLink(1); }

    // Paste, Cut and Select All. They do not replace the editing component's
    // own OnEditPaste and its kin, which the link paste calls for plain text.
    void OnPasteCommand();
    void OnCutCommand();
    void OnSelectAllCommand();

    // A right click off the link lines opens the context menu at its point.
    void OnRButtonUp(UINT nFlags, CPoint point);
    // The link commands as a popup menu at the client point `point`; the
    // picked command reaches the command table. None on a link line.
    void OnContextMenu(CWnd* pWnd, CPoint point);

    // Enable rules.
    void OnUpdatePrintExpanded(CCmdUI* pCmdUI) override;
    void OnUpdateExpanded(CCmdUI* pCmdUI) override;
    void OnUpdateLastCleanCompile(CCmdUI* pCmdUI) override;
    void OnUpdateSyntaxCheck(CCmdUI* pCmdUI) override;
    void OnUpdateSyntaxCheckAndCompile(CCmdUI* pCmdUI) override;

    // Shows the open `file` on the output window's "Compile" tab, framed by
    // the strings `startId` and `endId`, each line with its message target.
    void writeToOutputWnd(CFile& file, UINT startId, UINT endId);
    // After a compile stopped by a link whose template is not valid: one line
    // on the "Compile" tab naming the link, its line in `shown`, the template
    // and the template's questions its code does not use; its pick opens the
    // template's code.
    void WriteInvalidTemplateLine(const std::string& shown);

    // The SEQ block's identifier string (set at the start of every compile).
    const std::string& GetBlockOid() const { return m_blockOid; }

    DECLARE_MESSAGE_MAP()

protected:
    // No line command or column edit reaches a SEQ block's header line.
    BOOL RefuseLineEdit(const SECEditLineColPair& range, secedit::LineEdit edit) override;

private:
    // The context menu resource for the selected link, after the message of
    // a link that may not be modified.
    UINT ContextMenuResource() const;
    void AppendLinkItems(CMenu* pMenu);
    void OnUpdateLinkCommand(CCmdUI* pCmdUI);
    // The document is a SEQ block (not ST code).
    bool IsSEQBlock() const;
    // Whether the selection, or the caret without one, is off the header line.
    bool IsOffFirstLine() const;
    // Whether a key that changes text would change the header line.
    bool KeyReachesHeader(WPARAM key) const;
    // The clipboard text holds something a SEQ block refuses (after its message).
    bool RefusesClipboardText() const;
    void EnterLastCleanCompileMode();
    void LeaveLastCleanCompileMode();
    // The compile steps after the save: the status text's file, read back.
    void RememberCompiledLines(const std::string& shown, const std::string& expanded);
    void StoreExpandedText(const std::string& expanded, const std::string& option);
    void ShowCompileStatus();
    void RestoreAfterCompile(const std::string& shown, bool wasExpanded, SECEditLineCol expandedCaret);

    // The whole text as it was when the last clean compile mode was entered.
    std::string m_lastCleanSavedText;
    std::string m_blockOid;
};
