// The link-handling layer of the controllers of ST code, SEQ blocks and ST
// templates: the code these kinds show may hold template reference links.
// It keeps link lines read-only to typing, selects whole link blocks on a
// click, and carries the link commands: insert through the instance wizard,
// modify, convert to code, expand or collapse, the expanded view mode, and
// the link clipboard. The SEQ and template controllers derive from it and
// call its starred operations from their own handlers.
#pragma once

#include "platform/objsvc/Objects.h"
#include "quill/editing/QuillController.h"

#include <string>
#include <vector>

class CCmdUI;

namespace quill::links {
class LinkDocument;
}

class CControllerTRL : public CQuillController {
public:
    CControllerTRL();
    ~CControllerTRL() override;

    // Key filter: link lines and question markers are protected.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A typed character never replaces a selection that holds a link block;
    // Delete, Backspace and Cut remove one.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // An undo or redo that brings back blocks of another form (the line count
    // changes) gives the links that form again.
    void OnEditUndo() override;
    void OnEditRedo() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // A right click first does what a left click does (on a link line that
    // selects the whole block), unless it falls inside the selection; the
    // context menu that follows acts on the selection.
    void OnRButtonDown(UINT nFlags, CPoint point);
    // No context menu where the caret stands on a link line without the whole
    // block selected (its commands would insert into the block).
    bool RefusesContextMenu() const;

    // Kind hooks.
    void ToggleExpandedMode() override;
    // Leaves the expanded view for the code, the caret on the shown line of
    // the caret's line (a line of a link's code: the link's first line).
    virtual void OnEditHere();
    void OnUpdateEditHere(CCmdUI* pCmdUI);
    bool ShowExpandedForMessage() override;
    std::optional<std::string> ShownTextExpanded() override;
    std::string* TextKeptByViewMode() override { return m_bExpandedMode ? &m_savedText : nullptr; }
    virtual void OnInstanceWizard() {}
    void OnModifyTemplateReference() override {}
    void OnConvertLinkToCode() override;
    void OnExpandCollapseTemplate() override;

    // Link commands the derived controllers call.
    void InsertInstance(int option);
    void InsertNewLink(const std::string& oid);
    void ModifyLink(int option);
    // The identifier string of the link whose whole block `selectedText` is.
    std::string GetSelectedLinkOid(const std::string& selectedText) const;
    bool IsWholeLinkSelected(const std::string& selectedText) const;

    // Link checks (each in a read transaction of its own).
    bool IsTemplateValid(const COidHandle<CpoSTReference>& reference, bool flag) const;
    bool IsVersionSame(const COidHandle<CpoSTReference>& reference) const;
    bool DynCast(const COidHandleBase& object, COidHandle<CpoSTReference>& reference) const;
    bool CheckAllLinks() const;
    // Checks every link, then shows every link in the long form (their forms
    // are kept in GetSavedShortFlags); answers the checks' result.
    bool ExpandAllLinks();
    std::vector<bool>& GetSavedShortFlags() { return m_savedShortFlags; }
    // Gives the links back the forms ExpandAllLinks kept.
    void RestoreLinkForms();

    // Where Used: the template or question the caret stands on (empty for
    // none), and the command that lists its links.
    std::string WhereUsedTarget() const;
    void OnWhereUsed();
    void OnUpdateWhereUsed(CCmdUI* pCmdUI);

    // Open Template: the code of the selected link's template (a host path),
    // empty when no link with a template is selected; the context menus'
    // item, added below the rest when there is one; and the command.
    std::string SelectedLinkTemplateCode() const;
    void AddOpenTemplateItem(CMenu* popup) const;
    void OnOpenTemplate();

    // The link clipboard.
    void CopyText();
    void CutText();
    void PasteLinks();
    void DuplicateLines();
    // Copies the link `oid` into the document's code object; false (after its
    // message) when no copy was made.
    bool CopyLink(const std::string& oid, std::string& newOid, std::string& newName);
    void CopyReferenceLink();
    void PasteReferenceLink();

    // Enable rules. The kinds with links may print expanded, switch view
    // modes, check and compile and manage questions: these rules leave the
    // items alone, for the kind controllers to decide.
    void OnUpdatePrintExpanded(CCmdUI* pCmdUI) override {}
    void OnUpdateLastCleanCompile(CCmdUI* pCmdUI) override {}
    void OnUpdateScopeParameters(CCmdUI* pCmdUI) override {}
    void OnUpdateSyntaxCheck(CCmdUI* pCmdUI) override {}
    void OnUpdateSyntaxCheckAndCompile(CCmdUI* pCmdUI) override {}
    void OnUpdateSubstitutionQuestionManager(CCmdUI* pCmdUI) override {}
    void OnUpdateExpanded(CCmdUI* pCmdUI) override;
    void OnUpdateCopy(CCmdUI* pCmdUI);
    void OnUpdateCopyReferenceLink(CCmdUI* pCmdUI);
    void OnUpdatePasteReferenceLink(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

protected:
    // The context menus of a kind: without link commands, and for a selected
    // link whose template is invalid, of another version, or valid.
    struct LinkContextMenus {
        UINT noLink;
        UINT invalid;
        UINT otherVersion;
        UINT valid;
    };
    // The menu for the selection, telling the user why a link's commands are
    // limited; a selection that is no whole link, or a link whose identifier
    // does not parse, gets the menu without link commands.
    UINT ChooseLinkContextMenu(const LinkContextMenus& menus) const;
    // After leaving a view mode: the caret on the shown line of line `line`
    // of the text the mode showed, whose lines `lines` place (unless
    // `mapped` is false: then they are the shown ones).
    void PlaceCaretFrom(const std::vector<secedit::ShownLine>& lines, bool mapped, SECEditLineCol caret);

    // The whole editor text as it was when the expanded view mode was entered.
    std::string m_savedText;
    // The links' forms before ExpandAllLinks showed them all long.
    std::vector<bool> m_savedShortFlags;

private:
    void TakeLinkFormsFromText();
    class DocumentLinks;
    // Runs `command` with the document's links; nothing without a document.
    template <class F>
    void WithDocument(F&& command);
};
