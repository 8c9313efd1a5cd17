// The code controller that every kind of code object shares: the commands
// and enable rules common to every kind, the rights checks before typing and
// for Cut, Paste and Print Setup, the refusal of drops, the protection of
// link blocks and question markers, reading the clipboard for the kind
// controllers' paste handlers, the line-and-column pane, the write-back of
// the language configuration, and the registry of live controllers through
// which outside changes reach every open editor. The kind controllers
// replace the virtual hooks.
#pragma once

#include "platform/edit/SECEditController.h"
#include "platform/objsvc/Objects.h"
#include "quill/links/ProtectedText.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace objsvc {
class Store;
}

class CMemFile;
class CMenu;
class CQuillDoc;
class CQuillView;

class CQuillController : public SECEditController {
public:
    CQuillController();
    ~CQuillController() override;

    // The code view whose viewport this controller serves, and its document;
    // null before the controller is attached.
    CQuillView* GetView() const;
    CQuillDoc* GetDocument() const;
    // The handle of the edited object (null without a view).
    COidHandle<CpoPObject> GetObjectHandle() const;

    // The identifier string of the object the view was told about.
    const std::string& GetObjectOid() const { return m_objectOid; }
    void SetObjectOid(const std::string& oid) { m_objectOid = oid; }

    const std::string& GetLanguageName() const { return m_languageName; }
    void SetLanguageName(const std::string& name) { m_languageName = name; }
    const std::string& GetConfigFile() const { return m_configFile; }
    void SetConfigFile(const std::string& path) { m_configFile = path; }

    // The view modes; the link and SEQ controllers switch them.
    bool IsExpandedMode() const { return m_bExpandedMode; }
    void SetExpandedMode(bool on) { m_bExpandedMode = on; }
    bool IsLastCleanCompileMode() const { return m_bLastCleanCompile; }
    void SetLastCleanCompileMode(bool on) { m_bLastCleanCompile = on; }
    // While set, links are shown as their generated code alone.
    bool WantsExpandedRendering() const { return m_bExpandedRendering != 0; }
    void SetExpandedRendering(bool on) { m_bExpandedRendering = on ? 1 : 0; }

    // The text ReadClipboardText copied last, and the link clipboard format.
    const std::string& GetClipboardText() const { return m_clipboardText; }
    // Text to check as if read from the clipboard (an inserted file's).
    void SetClipboardText(std::string text) { m_clipboardText = std::move(text); }
    UINT GetLinkClipboardFormat() const { return m_linkClipboardFormat; }
    bool IsRegistered() const { return m_registered != 0; }

    // Hooks of the kind controllers; the base does nothing.
    virtual void AddViewMenuItems(CMenu* pMenu) {}
    virtual void AddToolsMenuItems(CMenu* pMenu) {}
    virtual void AddEditMenuItems(CMenu* pMenu) {}
    // option is "Production_SyntaxCheck" or "Production_Compilation".
    virtual void OnCompile(const std::string& option) {}
    virtual void ToggleExpandedMode() {}
    // Shows the expanded view for a pick of an output-window line, when that
    // needs neither a save nor a question; false when it is not shown.
    virtual bool ShowExpandedForMessage() { return false; }
    // The shown text with every link as its generated code, the view left as
    // it is; nothing when a link's template is not valid.
    virtual std::optional<std::string> ShownTextExpanded() { return std::nullopt; }
    // The text a view mode keeps to show again when it is left; null when no
    // such mode is shown.
    virtual std::string* TextKeptByViewMode() { return nullptr; }
    // -1: this kind has no questions.
    virtual int CollectQuestionNames(std::vector<std::string>& names) { return -1; }
    virtual bool CheckQuestionNames(std::vector<std::string>& names) { return false; }
    // Direction 1 copies the object's stored syntax colour file into `file`,
    // direction 2 stores the content of `file` into the object.
    virtual int TransferSyntaxColorFile(CMemFile& file, int direction) { return 0; }
    virtual void ToggleLastCleanCompileMode() {}
    virtual void OnSubstitutionQuestion() {}
    virtual void OnSubstitutionQuestionManager() {}
    virtual void OnConvertLinkToCode() {}
    virtual void OnModifyTemplateReference() {}
    virtual void OnExpandCollapseTemplate() {}
    // The notification manager's callback: hands a change of an object to
    // every live controller, first to last. Answers 0.
    static int NotificationCallback(objsvc::Store& store, std::uint16_t category, std::uint16_t event,
                                    const std::string& oid);
    // Brings this controller's document up to date with a change of an object
    // made elsewhere: its name and read-only state, a question's new name, a
    // changed template of a link, its deletion. Answers 0.
    int OnOutsideChange(std::uint16_t category, std::uint16_t event, const std::string& oid);
    // Replaces the name `oldName` of every question marker of the shown text
    // by `newName`; the document keeps its modified state.
    void RenameQuestionInText(const std::string& oldName, const std::string& newName);

    // Enable rules the kind controllers replace.
    virtual void OnUpdatePrintSetup(CCmdUI* pCmdUI);
    virtual void OnUpdatePrintExpanded(CCmdUI* pCmdUI);
    virtual void OnUpdateExpanded(CCmdUI* pCmdUI);
    virtual void OnUpdateLastCleanCompile(CCmdUI* pCmdUI);
    virtual void OnUpdateScopeParameters(CCmdUI* pCmdUI);
    virtual void OnUpdateSyntaxCheck(CCmdUI* pCmdUI);
    virtual void OnUpdateSyntaxCheckAndCompile(CCmdUI* pCmdUI);
    virtual void OnUpdateSubstitutionQuestionManager(CCmdUI* pCmdUI);
    virtual void OnUpdateInstanceWizard(CCmdUI* pCmdUI);

    // Drops into the code are refused.
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    // A line past the last line is first halved.
    CPoint LineColToPoint(const SECEditLineCol& position, CDC* pDC) override;
    // A character reaches the text only when the user may write the object.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // Delete and Backspace; a change refused for a lock keeps the caret.
    BOOL Delete() override;
    BOOL DeleteBack() override;
    // Whether the user may change the document now: it is not read-only and
    // the security manager grants "Write" on the edited object.
    bool MayChange() const;
    // Whether the user may compile now: as MayChange, and also from the
    // expanded view, which the compile leaves before it saves.
    bool MayCompile() const;
    // Whether the command may run now under the two rules above.
    bool MayRun(UINT id) const;
    // Commands that change the text or objects are disabled and refused
    // unless MayChange; the others are routed as usual.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Backspace and Delete are dropped unless MayChange.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Why the code takes no typing now and how to get out ("" when it
    // does): the view mode first, then the document's own reason.
    std::string ReadOnlyReason() const;
    // Says ReadOnlyReason in the status bar when `message` is a key that
    // would change the text and the code takes none; true then.
    bool TellWhyKeyDropped(const MSG& message);
    void TellWhyReadOnly();
    // A change asked for by a host's command (a rename): as MayChange, saying why not.
    BOOL MayChangeText() override;
    // Line commands leave link blocks and question markers alone and say so
    // in the status bar; text objects have no comments.
    BOOL RefuseLineEdit(const SECEditLineColPair& range, secedit::LineEdit edit) override;
    BOOL CommentsCode() const override;
    // Gives a context menu's Cut, Copy, Paste and Select All the states of
    // their update rules.
    void UpdateClipboardItems(CMenu* popup);
    // The resource module of the child frame the view sits in; null when the
    // frame has none of its own (context menus load from it).
    HINSTANCE FrameResources() const;
    // Loads the context menu RESOURCE from the frame's resources into MENU and
    // gives its popup; null when it cannot be loaded.
    CMenu* LoadContextMenu(CMenu& menu, UINT resource) const;

    // Reads the link payload, else the plain text, of the clipboard into the
    // clipboard text: S_OK, or E_FAIL (the text unchanged) when the clipboard
    // cannot be opened or holds neither.
    HRESULT ReadClipboardText();
    // Writes the language configuration file back into the object.
    void WriteInCorrectConfig();
    // Whether the link `oid` has a question without an answer.
    static bool HasRaisedQuestions(const std::string& oid);
    // Answers the position of the first `separator` in `text`, or -1. When
    // found, the text keeps only what follows the character at that position.
    static int CutThroughSeparator(std::string& text, const std::string& separator);

    // Protected text: link lines and the insides of question markers.
    std::string GetCaretLineText() const { return Protection().GetCaretLineText(); }
    std::string GetLineText(int line) const { return Protection().GetLineText(line); }
    bool IsLinkLine(int line) const { return Protection().IsLinkLine(line); }
    bool IsCaretOnLinkLine() const { return Protection().IsCaretOnLinkLine(); }
    bool IsOpeningLine(int line) const { return Protection().IsOpeningLine(line); }
    bool IsClosingLine(int line) const { return Protection().IsClosingLine(line); }
    bool IsCaretInQuestionMarker() const { return Protection().IsCaretInQuestionMarker(); }
    bool IsProtected(int line, int column, bool linkCheck) const
    {
        return Protection().IsProtected(line, column, linkCheck);
    }
    bool IsCaretProtected(bool linkCheck) const { return Protection().IsCaretProtected(linkCheck); }
    bool HandleArrowKey(UINT virtualKey) { return Protection().HandleArrowKey(virtualKey); }
    void MoveCaretOffProtected(UINT virtualKey, bool linkCheck)
    {
        Protection().MoveCaretOffProtected(virtualKey, linkCheck);
    }
    bool SelectionTouchesProtected(bool linkCheck) const { return Protection().SelectionTouchesProtected(linkCheck); }
    void ExtendSelectionOverProtected(bool linkCheck) { Protection().ExtendSelectionOverProtected(linkCheck); }
    void SelectProtectedAtCaret(bool linkCheck) { Protection().SelectProtectedAtCaret(linkCheck); }

    // Commands.
    void OnEditFind() override;
    void OnEditFindReplace();
    void OnGoToLine();
    void OnEditorOptions();
    void OnSyntaxCheck();
    void OnSyntaxCheckAndCompile();
    void OnRemoveAllBookmarks();
    // Enable rules of the commands every kind shares.
    void OnUpdateEditFind(CCmdUI* pCmdUI);
    void OnUpdateUnlessReadOnly(CCmdUI* pCmdUI);
    void OnUpdateEditCut(CCmdUI* pCmdUI) override;
    void OnUpdateEditPaste(CCmdUI* pCmdUI) override;
    void OnUpdateLineCol(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

protected:
    // Whether the document is shown read-only.
    bool IsDocumentReadOnly() const;
    // Whether the security manager grants the menu item of string `textId`.
    bool HasMenuAccess(UINT textId) const;

    std::string m_clipboardText;
    bool m_bExpandedMode = false;
    bool m_bLastCleanCompile = false;
    int m_registered = 0;          // 1 while the controller is in the registry
    int m_notificationWanted = 1;  // always 1: every controller hears outside changes
    std::string m_languageName;
    std::string m_configFile;
    int m_bExpandedRendering = 0;
    UINT m_linkClipboardFormat = 0;  // the registered "Copy Paste TRL" format
    std::string m_objectOid;

private:
    // Runs a change; when the document refuses it (another editor holds the
    // object), the caret and selection are put back where they were.
    BOOL KeepPlaceIfRefused(const std::function<BOOL()>& change);
    void OnOwnObjectModified(CQuillDoc& doc, const COidHandleBase& object);
    bool OnQuestionModified(CQuillDoc& doc, const std::string& oid);
    void OnLinkTemplateModified(CQuillDoc& doc, const std::string& oid);
    void OnObjectDeleted(CQuillDoc& doc, const std::string& oid);
    // The connection to the database server lost, back, or back without the
    // lock of the object `oid` (the events of objsvc::kCategoryConnection).
    static void OnConnectionChange(objsvc::Store& store, std::uint16_t event, const std::string& oid);
    void OnConnectionChangeHere(std::uint16_t event, const std::string& oid);

    quill::ProtectedText Protection() const { return quill::ProtectedText(const_cast<CQuillController&>(*this)); }
};
