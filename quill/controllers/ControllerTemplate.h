// The controller of ST template code. Beyond the link controller it inserts
// question markers for the template's questions (Substitution Question...
// and the context menu's "Substitution List..." submenu) and connects each
// question to the code object, runs the template editor library's question
// manager, pastes and inserts only markers of this template's questions,
// keeps the insides of markers from typing and widens mouse selections over
// them, and moves the syntax colour file through the template. Syntax
// check, compilation and Print Expanded are not offered for templates.
#pragma once

#include "platform/hostsvc/SubstitutionInterface.h"
#include "quill/controllers/ControllerTRL.h"

#include <string>
#include <vector>

class CWnd;

class CControllerTemplate : public CControllerTRL {
public:
    CControllerTemplate() = default;

    // The identifier string of the template whose code is edited (the view
    // hands it over as the object identifier).
    const std::string& GetTemplateOid() const { return GetObjectOid(); }

    // Menus.
    void AddViewMenuItems(CMenu* pMenu) override;
    void AddToolsMenuItems(CMenu* pMenu) override;

    // Questions.
    int CollectQuestionNames(std::vector<std::string>& names) override;
    bool CheckQuestionNames(std::vector<std::string>& names) override;
    // Connects the question to the code object and registers it in the
    // document; false when the connection was refused or failed.
    bool ConnectQuestion(const COidHandleBase& codeObject, const COidHandleBase& question);
    void OnSubstitutionQuestion() override;
    void OnSubstitutionQuestionManager() override;
    // Paste: only markers of this template's questions, which get connected.
    void PasteQuestions();

    int TransferSyntaxColorFile(CMemFile& file, int direction) override;

    // The wizard and link changes of template code use the wizard's template option.
    void OnInstanceWizard() override { InsertInstance(0); }
    void OnModifyTemplateReference() override { ModifyLink(0); }

    // Enable rules.
    void OnUpdateSubstitutionQuestionManager(CCmdUI* pCmdUI) override;
    void OnUpdateSyntaxCheck(CCmdUI* pCmdUI) override;
    void OnUpdateSyntaxCheckAndCompile(CCmdUI* pCmdUI) override;
    void OnUpdatePrintExpanded(CCmdUI* pCmdUI) override;

    // Mouse and keys.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    DECLARE_MESSAGE_MAP()

private:
    UINT ContextMenuResource() const;
    void RunContextCommand(UINT command);
    void InsertSubstitutionEntry(std::size_t index);
    // Inserts the marker of `name` at the position and marks the document modified.
    void InsertMarker(int line, int column, const std::string& name);
    // Shows the manager's renames in this editor's own text and question lists.
    void ShowRenames(const std::vector<hostsvc::QuestionRename>& renames);
    // The questions of the code object's template; false when it has none.
    bool ReadTemplateQuestions(const COidHandleBase& codeObject, std::vector<COidHandle<CpoPObject>>& questions) const;
    bool QuestionsExist(const COidHandleBase& codeObject, const std::vector<std::string>& names) const;
    void ConnectNamedQuestions(const std::vector<std::string>& names);
};
