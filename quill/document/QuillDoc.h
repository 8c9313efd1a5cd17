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
#include "platform/objsvc/VersionSystem.h"
#include "quill/editing/QuillModel.h"
#include "quill/links/LinkRecords.h"
#include "quill/links/MarkerBytes.h"
#include "quill/links/ModifiedLinks.h"
#include "quill/links/QuestionConnections.h"
#include "quill/links/ReferenceTable.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CCmdUI;
class CFile;
class CMenu;
class CQuillController;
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
    // Tells `view` (the first view when null) the object's kind and sets the
    // model's flags.
    void SendObjectKind(CQuillView* view = nullptr);

    // Opening and loading.
    BOOL OnOpenDocument(const char* lpszPathName) override;
    BOOL OnNewDocument() override;
    void DeleteContents() override;
    void RefreshObjectNames();
    // The "NAME" parameter of `object` through its parameter facade; empty
    // when it has none. Runs inside the caller's transaction.
    static std::string ReadObjectName(const COidHandleBase& object);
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
    // Closes the document and its frames without asking: changes not saved
    // are dropped, the locks released.
    void CloseWithoutSaving();

    // Several editors on one object. A document whose first change was
    // refused because another editor holds the object is read-only until
    // that editor lets the object go.
    bool IsReadOnlyByLock() const { return m_readOnlyByLock; }
    // Whether the object whose lock was refused is free for this document now.
    bool IsHolderGone();
    void EndReadOnlyByLock();
    // After the holder let the object go, perhaps having saved it: a document
    // without changes takes the stored text (the caret kept, as Reload does);
    // one with changes says at once that the stored code changed, as its save
    // would, and offers to reload. Runs outside any transaction.
    void CatchUpWithHolder();
    // While the connection to the database server is lost the document is
    // read-only, its text and modified state kept; once it is back, the
    // document is as read-only as it was before.
    void SetServerLost(bool lost);
    bool IsServerLost() const { return m_serverLost; }
    // Tells the user that the object was deleted while it had unsaved changes.
    void TellDeletedWithChanges();
    // Why the code takes no change, and how that ends ("" when it does):
    // another editor holds the object, the database may not be written, the
    // user has no Write right, or the object is read-only in the configuration.
    std::string ReadOnlyReason() const;
    // What a save compares to find out whether the stored text changed since
    // this document read or wrote it.
    static std::uint64_t StoredTextHash(std::string_view text);

    // Stored and displayed forms.
    void ConvertLinks(bool toStored);
    // The shown form of a stored text: its records tidied, its links shown
    // as blocks (or as code in the expanded view). The open builds the shown
    // text once and hands it to the model, instead of loading the stored
    // text and rewriting the model's text twice.
    std::string ShownFromStored(std::string stored);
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
    // Removes the code object's references that the text no longer shows.
    // With textMayHoldLinks false the text is known to hold no link start
    // byte and is not read.
    void UpdateTRLs(bool textMayHoldLinks = true);
    // The same for the model's text `shown`, which the caller already holds.
    void UpdateTRLs(std::string_view shown);
    void DeleteNewReferences();

    // The caret around rebuilds of the text.
    SECEditLineCol SaveCaretPosition();
    void RestoreCaretPosition();

    // A named file parameter of the SEQ block into a file of the temporary
    // directory, opened on `file` and closed again.
    void GetFile(const std::string& fileName, CFile& file);
    // Brings the caret to the line an output-window message names.
    void GoToMessageLine(const char* lpszMessage) override;
    void GoToShownLine(int line) override;

    // ASCII files: Insert ASCII File inserts a file's text at the caret after
    // the checks of the kind; Save As ASCII File writes the code with every
    // link as its generated code and no marker byte.
    void OnInsertAsciiFile();
    void OnUpdateInsertAsciiFile(CCmdUI* pCmdUI);
    void OnSaveAsAscii();
    // Removes every 0xF0 and 0xBA (linkMarkers true) or every 0xA4 (false).
    static void RemoveMarkers(std::string& text, bool linkMarkers);

    // The template's substitution list: appends a separator and the
    // "Substitution List..." submenu of the template's questions to `menu`
    // (item ids from 1); the entry `index` of the list (0 is empty).
    void BuildSubstitutionMenu(CMenu* menu);
    HRESULT GetSubstitutionEntry(std::size_t index, std::string& oid, std::string& name) const;

    // What the controllers and dialogs read.
    const std::string& GetObjectOid() const { return m_objectOid; }
    const std::string& GetTemplateOid() const { return m_templateOid; }
    const std::string& GetTextObjectOid() const { return m_textObjectOid; }
    const std::string& GetSEQBlockOid() const { return m_seqBlockOid; }
    const std::string& GetCodeObjectName() const { return m_codeObjectName; }
    const std::string& GetSEQBlockName() const { return m_seqBlockName; }
    const COidHandle<CpoPObject>& GetCodeObject() const { return m_codeObject; }
    const COidHandle<CpoPObject>& GetSEQBlock() const { return m_seqBlock; }
    // Whether the object opened is one that holds code (ST code, a SEQ block,
    // with its code object or not yet, a text object); other objects (an
    // area, a template, a link) open with an empty text of their own.
    bool HoldsCode() const { return m_holdsCode; }
    quill::links::ReferenceTable& GetReferences() { return m_references; }
    // Where each link's generated code stands in the text of the last
    // conversion that showed the links as their code (the compile's text).
    const std::vector<std::pair<std::size_t, std::size_t>>& GetExpandedCodeSpans() const { return m_expandedCodeSpans; }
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

    // The text with its links in the stored form, or in the displayed one.
    quill::links::RecordRewrite RewriteLinks(std::string_view text, bool toStored);

    bool ReadOpenedObject(COidHandle<CpoPObject>& handle);
    COidHandle<CpoPObject> ReadOnlyDecider() const;
    void BecomeReadOnlyWithStore();
    // Whether the user may write the object now (the right can be taken
    // away while the document is open).
    bool UserMayWrite() const;
    bool LockForChange();
    bool TakeLock(const COidHandleBase& object, bool forSave);
    bool LockConnected(const COidHandleBase& object, const char* point);
    void BecomeReadOnlyByLock();
    bool StoredTextUnchanged() const;
    void TellSaveRefused();
    void Reload();
    bool LockObjectsForChange();
    void UnlockMiniLocks();
    bool SaveInTransaction();
    // Keeps beside the code the line each link's block is shown on, for
    // Where Used: the records of `stored` (the text written) in order, on
    // the lines of the blocks shown again.
    void KeepShownLinkLines(std::string_view stored);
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
    bool AcceptsInsertedText(CQuillController& controller, const std::string& text);
    // False (after message 59430) when `text` holds a marker byte the code may not take.
    bool AcceptsMarkerBytes(const std::string& text) const;
    void InsertAtCaret(CQuillController& controller, const std::string& text);
    std::string AskExportPath();
    std::optional<std::string> ExportText(CQuillController& controller);
    bool ConvertsOnSave() const { return m_textObjectOid.empty(); }
    void ReadStoredText(std::string& text);

    quill::links::ReferenceTable m_references;     // the links shown in the text

    std::vector<std::pair<std::size_t, std::size_t>> m_expandedCodeSpans;
    quill::links::ReferenceTable m_newReferences;  // links created since the last load or save
    quill::links::ModifiedLinks m_modifiedLinks;   // links modified since then, as they were
    bool m_undoableRebuild = false;                // inside BeginUndoableRebuild
    quill::links::QuestionList m_questions;        // the template's questions, names and identifiers
    std::vector<std::string> m_newQuestionNames;   // questions created since the last save
    std::vector<std::string> m_substitutionNames;  // the substitution list: names (index 0 empty)
    std::vector<std::string> m_substitutionOids;   // and identifier strings, parallel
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
    bool m_holdsCode = false;
    std::unique_ptr<CQuillModel> m_model;
    COidHandle<CpoPObject> m_codeObject;
    COidHandle<CpoPObject> m_seqBlock;
    int m_saving = 0;  // 1 from the start of the save's text conversion to its end
    COidHandle<CpoPObject> m_refusedObject;  // the object whose last lock was refused
    bool m_serverLost = false;               // read-only while the server cannot be reached
    bool m_readOnlyBeforeLoss = false;       // the read-only state when the server was lost
    bool m_readOnlyByLock = false;           // read-only only because another editor holds it
    std::string m_heldBy;                    // who holds it then, as the user is told
    std::uint64_t m_storedHash = 0;          // of the stored text as last read or written
    std::uint64_t m_writtenHash = 0;         // of the text the save in progress wrote
    enum class SaveRefusal { None, Held, Changed };
    SaveRefusal m_saveRefusal = SaveRefusal::None;
    SECEditLineCol m_savedCaret;
};
