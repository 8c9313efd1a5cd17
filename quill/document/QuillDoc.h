// CQuillDoc: the document of one open configuration object. It finds the
// object that holds the code, decides the code object kind and tells the view,
// loads the code into the model with its links and question markers in their
// displayed form, names the window, and writes the code back on save with the
// locks the object services keep for it.
//
// The text moves between two forms: stored (links as records holding
// identifier strings, question markers holding identifiers) in the database,
// displayed (link blocks, question names) in the model. The document keeps the
// tables that make the conversion possible.
#pragma once

#include "platform/corvo/CorvoDoc.h"
#include "platform/edit/SECEditLineCol.h"
#include "platform/objsvc/Objects.h"
#include "quill/editing/QuillModel.h"
#include "quill/links/MarkerBytes.h"
#include "quill/links/ModifiedLinks.h"
#include "quill/links/QuestionConnections.h"
#include "quill/links/ReferenceTable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CCmdUI;
class CFile;
class CQuillView;

class CQuillDoc : public CCorvoDoc {
    DECLARE_DYNCREATE(CQuillDoc)
public:
    CQuillDoc();
    ~CQuillDoc() override;

    virtual CQuillModel* GetModel() const { return m_model.get(); }
    virtual CQuillModel* CreateModel() { return new CQuillModel; }
    // The document's first view when it is a code view, else null.
    CQuillView* GetCodeView() const;

    // Opening and loading.
    BOOL OnOpenDocument(const char* lpszPathName) override;
    BOOL OnNewDocument() override;
    void DeleteContents() override;
    void RefreshObjectNames();
    // The identifier string of the first object connected to `object` under
    // `connection`; empty when there is none.
    std::string GetSTCodeType(const COidHandleBase& object, const std::string& connection);
    // The type name of the block enclosing `object` (or of its template).
    std::string GetParentType(const COidHandleBase& object);

    // Title and state.
    void SetTitle(const char* lpszTitle) override;
    void SetPathTitle(const std::string& path);
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;

    // Saving and closing.
    HRESULT OnFileSave();
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    HRESULT WriteFile(const COidHandle<CpoPObject>& codeObject);
    BOOL SaveModified() override;
    void OnCloseDocument() override;

    // Stored and displayed forms.
    void ConvertLinks(bool toStored);
    // Between these two, every replacement of the whole text joins one undo
    // step instead of forgetting the history (the rebuild of a link's form).
    void BeginUndoableRebuild();
    void EndUndoableRebuild();
    void NamesOids(bool toOids);
    void OidsToNames();
    void DiscardNewQuestions();
    long FindQuestion(const std::string& oid) const { return m_questions.Find(oid); }
    int IsReferenceNameUnique(const std::string& name) const { return m_references.IsNameUnique(name) ? 1 : 0; }
    std::string MakeUniqueReferenceName(const std::string& base) const { return m_references.MakeUniqueName(base); }
    void NormaliseStoredLinks();
    void UpdateTRLs();
    void DeleteNewReferences();

    // The caret around rebuilds of the text.
    SECEditLineCol SaveCaretPosition();
    void RestoreCaretPosition();

    // A named file parameter of the SEQ block into a file of the temporary
    // directory, opened on `file` and closed again.
    void GetFile(const std::string& fileName, CFile& file);
    // Brings the caret to the line an output-window message names.
    void GoToMessageLine(const char* lpszMessage) override;

    // What the controllers and dialogs read.
    const std::string& GetObjectOid() const { return m_objectOid; }
    const std::string& GetTemplateOid() const { return m_templateOid; }
    const std::string& GetTextObjectOid() const { return m_textObjectOid; }
    const std::string& GetSEQBlockOid() const { return m_seqBlockOid; }
    const std::string& GetCodeObjectName() const { return m_codeObjectName; }
    const std::string& GetSEQBlockName() const { return m_seqBlockName; }
    const COidHandle<CpoPObject>& GetCodeObject() const { return m_codeObject; }
    const COidHandle<CpoPObject>& GetSEQBlock() const { return m_seqBlock; }
    quill::links::ReferenceTable& GetReferences() { return m_references; }
    quill::links::ReferenceTable& GetNewReferences() { return m_newReferences; }
    quill::links::ModifiedLinks& GetModifiedLinks() { return m_modifiedLinks; }
    quill::links::QuestionList& GetQuestions() { return m_questions; }
    std::vector<std::string>& GetNewQuestionNames() { return m_newQuestionNames; }
    int IsLoaded() const { return m_loaded; }
    void SetLoaded(int loaded) { m_loaded = loaded; }
    int IsTemplateCode() const { return m_templateCode; }
    // Which marker bytes the code may take from the user; none for a text
    // object, which holds no links and keeps every byte.
    std::optional<quill::links::MarkerRule> CodeMarkerRule() const
    {
        if (!m_textObjectOid.empty())
            return std::nullopt;
        return m_templateCode != 0 ? quill::links::MarkerRule::TemplateCode : quill::links::MarkerRule::Code;
    }
    int CodeObjectExists() const { return m_codeObjectExists; }
    // Gives a SEQ block that has no code object yet its code object, as its
    // first save would, for a change that needs one (a link is made or
    // pasted into it); a modified document locks it as its first change
    // would have. False when it could not be made (the document keeps none)
    // or the document is read-only.
    bool EnsureCodeObject();
    bool IsSaving() const { return m_saving != 0; }
    SECEditLineCol GetSavedCaret() const { return m_savedCaret; }

    DECLARE_MESSAGE_MAP()

private:
    struct SavedForms;

    bool ReadOpenedObject(COidHandle<CpoPObject>& handle);
    COidHandle<CpoPObject> ReadOnlyDecider() const;
    void SendObjectKind();
    bool LockForChange();
    bool LockObjectsForChange();
    void UnlockMiniLocks();
    bool SaveInTransaction();
    void MakeMissingCodeObject();
    bool LockForSave();
    void SetSEQEditorParameters(const COidHandle<CpoPObject>& block);
    bool MarkDependentsChanged();
    bool ReadFileParameter(const std::string& fileName, std::string& bytes);
    void ToStoredForm();
    void ToDisplayedForm();
    SavedForms SaveForms() const;
    void RestoreForms(const SavedForms& forms);
    std::string ReadModelText() const;
    void ReplaceModelText(const std::string& text);
    // Whether the save converts links and questions: every kind that may hold
    // links, ST code too (its links would otherwise be written as block text,
    // which no later load can read back as a link).
    bool ConvertsOnSave() const { return m_textObjectOid.empty(); }

    quill::links::ReferenceTable m_references;     // the links shown in the text
    quill::links::ReferenceTable m_newReferences;  // links created since the last load or save
    quill::links::ModifiedLinks m_modifiedLinks;   // links modified since then, as they were
    bool m_undoableRebuild = false;                // inside BeginUndoableRebuild
    quill::links::QuestionList m_questions;        // the template's questions, names and identifiers
    std::vector<std::string> m_newQuestionNames;   // questions created since the last save
    int m_loaded = 0;            // 1 after a successful load; no locks are taken while 0
    int m_templateCode = 0;      // the opened object has a "CNX_STTemplate" connection
    int m_codeObjectExists = 1;  // 0: a SEQ block without a code object yet
    std::string m_objectOid;     // the code object's identifier string
    std::string m_codeObjectName;
    std::string m_seqBlockName;
    std::string m_pathTitle;
    std::string m_templateOid;    // non-empty: kind ST template
    std::string m_textObjectOid;  // non-empty: kind text object
    std::string m_seqBlockOid;    // non-empty: kind SEQ block
    std::unique_ptr<CQuillModel> m_model;
    COidHandle<CpoPObject> m_codeObject;
    COidHandle<CpoPObject> m_seqBlock;
    int m_saving = 0;  // 1 from the start of the save's text conversion to its end
    SECEditLineCol m_savedCaret;
};
