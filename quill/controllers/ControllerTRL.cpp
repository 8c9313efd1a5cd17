// The link controller: the command table and the glue between the link
// steps (quill/links) and the document that shows the links.
#include "quill/controllers/ControllerTRL.h"

#include "platform/afx/AfxRes.h"
#include "platform/afx/CmdUI.h"
#include "platform/afx/Wnd.h"
#include "platform/corvo/CorvoChildFrame.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillView.h"
#include "quill/links/CompiledLines.h"
#include "quill/links/ExpandedView.h"
#include "quill/links/LinkChecks.h"
#include "quill/links/LinkClipboard.h"
#include "quill/links/LinkClipboardEditing.h"
#include "quill/links/LinkConversion.h"
#include "quill/links/LinkCommands.h"
#include "quill/links/LinkDocument.h"
#include "quill/links/LinkEditCommands.h"
#include "quill/links/LinkKeys.h"
#include "quill/links/LinkText.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

#include <algorithm>

namespace links = quill::links;
using namespace quill;

// The document as the link steps see it.
class CControllerTRL::DocumentLinks : public links::LinkDocument {
public:
    // Holds only references, so it must not outlive the controller or the document. WithDocument
    // makes one on the stack for each command.
    DocumentLinks(CControllerTRL& controller, CQuillDoc& document) : m_ctl(controller), m_doc(document) {}

    links::ReferenceTable& References() override { return m_doc.GetReferences(); }
    links::ReferenceTable& NewReferences() override { return m_doc.GetNewReferences(); }
    links::ModifiedLinks& ModifiedLinkOriginals() override { return m_doc.GetModifiedLinks(); }
    std::string CodeObjectOid() const override { return m_doc.GetObjectOid(); }
    // The document's address serves as the owner because it stays the same from one command to the
    // next, while this adapter is made anew each time.
    const void* LockOwner() const override { return &m_doc; }
    links::MarkerRule CodeMarkerRule() const override
    {
        return m_doc.CodeMarkerRule().value_or(links::MarkerRule::Code);
    }
    void ConvertLinks(bool toStored) override { m_doc.ConvertLinks(toStored); }
    void SaveCaretPosition() override { m_doc.SaveCaretPosition(); }
    void RestoreCaretPosition() override { m_doc.RestoreCaretPosition(); }
    void SetExpandedRendering(bool on) override { m_ctl.SetExpandedRendering(on); }
    void BeginUndoableRebuild() override { m_doc.BeginUndoableRebuild(); }
    void EndUndoableRebuild() override { m_doc.EndUndoableRebuild(); }
    bool IsReadOnly() const override { return m_doc.IsReadOnly() != FALSE; }
    void SetReadOnly(bool readOnly) override { m_doc.SetReadOnly(readOnly); }
    void RefreshObjectNames() override { m_doc.RefreshObjectNames(); }
    bool IsModified() const override { return m_doc.IsModified() != FALSE; }
    // Only S_OK counts as saved; any other result, even another success code, is reported to the
    // link steps as a failure.
    bool Save() override { return m_doc.OnFileSave() == S_OK; }
    // Not part of the LinkDocument interface: the commands of this controller call it themselves
    // before they let a step make or paste links.
    bool EnsureCodeObject() { return m_doc.EnsureCodeObject(); }
    void Redraw() override
    {
        if (CWnd* wnd = m_ctl.GetWindow())
            wnd->Invalidate(FALSE);
    }
    // The paste commands' view of the document.
    links::LinkEditing Editing()
    {
        // The code object's identifier is read when this is called, so commands call
        // EnsureCodeObject first; otherwise a block that gets its object only then would be
        // described without it.
        return {m_ctl, References(), NewReferences(), CodeObjectOid(), CodeMarkerRule()};
    }

private:
    CControllerTRL& m_ctl;
    CQuillDoc& m_doc;
};

// Entries here are found before those of CQuillController, so Paste, Copy and Cut reach the link
// versions. The map of a derived controller is searched earlier still.
BEGIN_MESSAGE_MAP(CControllerTRL, CQuillController)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_COMMAND(ID_VIEW_EXPANDED, ToggleExpandedMode)
    ON_UPDATE_COMMAND_UI(ID_VIEW_EXPANDED, OnUpdateExpanded)
    ON_COMMAND(ID_VIEW_EDIT_HERE, OnEditHere)
    ON_UPDATE_COMMAND_UI(ID_VIEW_EDIT_HERE, OnUpdateEditHere)
    ON_COMMAND(ID_EDIT_PASTE, PasteLinks)
    ON_COMMAND(ID_TOOLS_INSTANCE_WIZARD, OnInstanceWizard)
    ON_COMMAND(ID_TOOLS_MODIFY_REFERENCE, OnModifyTemplateReference)
    ON_COMMAND(ID_TOOLS_CONVERT_LINK, OnConvertLinkToCode)
    ON_COMMAND(ID_TOOLS_EXPAND_COLLAPSE, OnExpandCollapseTemplate)
    ON_COMMAND(ID_EDIT_COPY_REFERENCE_LINK, CopyReferenceLink)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_REFERENCE_LINK, OnUpdateCopyReferenceLink)
    ON_COMMAND(ID_EDIT_PASTE_REFERENCE_LINK, PasteReferenceLink)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_REFERENCE_LINK, OnUpdatePasteReferenceLink)
    ON_COMMAND(ID_EDIT_COPY, CopyText)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateCopy)
    ON_COMMAND(ID_EDIT_CUT, CutText)
    ON_COMMAND(ID_EDIT_DUPLICATE_LINES, DuplicateLines)
    ON_COMMAND(ID_EDIT_WHERE_USED, OnWhereUsed)
    ON_COMMAND(ID_TOOLS_OPEN_TEMPLATE, OnOpenTemplate)
    ON_UPDATE_COMMAND_UI(ID_EDIT_WHERE_USED, OnUpdateWhereUsed)
END_MESSAGE_MAP()

// The base has registered the link clipboard format.
CControllerTRL::CControllerTRL()
{
    SetShowSelAlways(TRUE);
}

CControllerTRL::~CControllerTRL() = default;

// Runs the command before returning, so lambdas may capture locals by reference. Without a
// document the command does not run at all, and a result variable in the caller keeps its initial
// value.
template <class F>
void CControllerTRL::WithDocument(F&& command)
{
    CQuillDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    DocumentLinks document(*this, *doc);
    command(document);
}

// The explanation comes first because a filtered key returns TRUE here, which ends its handling:
// it is neither translated into a character nor dispatched.
BOOL CControllerTRL::PreTranslateMessage(MSG* pMsg)
{
    TellWhyKeyDropped(*pMsg);
    if (links::FilterLinkKey(*this, MayChange(), *pMsg))
        return TRUE;
    return CQuillController::PreTranslateMessage(pMsg);
}

// A typed character would replace the selection, and with it part of a link block, so it is
// dropped while the selection holds a link line.
void CControllerTRL::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (links::SelectionHoldsLinkLine(*this))
        return;
    CQuillController::OnChar(nChar, nRepCnt, nFlags);
}

// Undo can bring a link block back in its other form, which the reference table does not learn
// from the text change itself. A changed line count is the sign for this: a block going from 12
// lines to 3 triggers the reread, while undoing a typed word does not.
void CControllerTRL::OnEditUndo()
{
    const int lines = GetLineCount();
    CQuillController::OnEditUndo();
    if (lines != GetLineCount())
        TakeLinkFormsFromText();
}

// Follows the same rule as undo, since redo can switch a block's form in the other direction.
void CControllerTRL::OnEditRedo()
{
    const int lines = GetLineCount();
    CQuillController::OnEditRedo();
    if (lines != GetLineCount())
        TakeLinkFormsFromText();
}

// Here the text leads and the table follows: the forms are taken from the blocks as they now stand
// in the editor.
void CControllerTRL::TakeLinkFormsFromText()
{
    CQuillDoc* doc = GetDocument();
    SECEdit* model = GetEditModel();
    if (doc == nullptr || model == nullptr)
        return;
    std::string text;
    model->GetEditText(text);
    links::TakeFormsFromBlocks(text, doc->GetReferences());
}

// The base runs first so that the caret already stands at the click. If the click itself left a
// selection, it is not touched here; the button's release deals with it.
void CControllerTRL::OnLButtonDown(UINT nFlags, CPoint point)
{
    CQuillController::OnLButtonDown(nFlags, point);
    SECEditLineColPair selection;
    if (!GetSelection(selection, FALSE))
        links::SelectLinksAfterClick(*this);
}

// Unlike the press, the release makes no test for a selection, so a drag that ended in a link
// block is handled as well.
void CControllerTRL::OnLButtonUp(UINT nFlags, CPoint point)
{
    CQuillController::OnLButtonUp(nFlags, point);
    links::SelectLinksAfterClick(*this);
}

// A right click inside the selection keeps it, so that the menu acts on it. Elsewhere the click is
// played as a left press and release, with flags 0 so that a held Shift or Ctrl is not passed on.
void CControllerTRL::OnRButtonDown(UINT, CPoint point)
{
    SECEditLineColPair selection;
    if (GetSelection(selection, FALSE)) {
        const SECEditLineCol at = PointToLineCol(point, nullptr);
        // A selection dragged upwards has its end before its start, so the two are ordered first.
        // The range is half open: for columns 3 to 8 of one line, a click at 7 is inside and one
        // at 8 is outside.
        const SECEditLineCol& first = selection.start < selection.end ? selection.start : selection.end;
        const SECEditLineCol& last = selection.start < selection.end ? selection.end : selection.start;
        if (!(at < first) && at < last)
            return;
    }
    OnLButtonDown(0, point);
    OnLButtonUp(0, point);
}

// On a link line the menu needs the whole block selected; a caret or a partial selection there is
// refused. Off link lines the selection plays no part.
bool CControllerTRL::RefusesContextMenu() const
{
    return IsCaretOnLinkLine() && !IsWholeLinkSelected(GetSelText());
}

// The toggle may not take place, so callers that depend on it look at m_bExpandedMode again
// afterwards, as OnEditHere does.
void CControllerTRL::ToggleExpandedMode()
{
    WithDocument([&](DocumentLinks& document) {
        links::ToggleExpandedView(*this, document, {m_bExpandedMode, m_savedText});
    });
}

void CControllerTRL::OnEditHere()
{
    CQuillDoc* doc = GetDocument();
    SECEdit* model = GetEditModel();
    if (!m_bExpandedMode || doc == nullptr || model == nullptr)
        return;
    std::string expanded;
    model->GetEditText(expanded);
    const SECEditLineCol caret = GetCaret();
    // The map has to be built before the toggle, while the editor's expanded text, the saved text
    // and the spans of expanded code still belong together.
    const std::vector<links::ShownLine> lines = links::MapCompiledLines(m_savedText, expanded, doc->GetExpandedCodeSpans());
    ToggleExpandedMode();
    // If the view is still expanded, the toggle did not happen and the caret stays where it was.
    if (!m_bExpandedMode)
        PlaceCaretFrom(lines, true, caret);
}

// The second flag belongs to a mode that the handler above ignores; CControllerSEQ's own
// OnEditHere serves it.
void CControllerTRL::OnUpdateEditHere(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bExpandedMode || m_bLastCleanCompile); }

void CControllerTRL::PlaceCaretFrom(const std::vector<secedit::ShownLine>& lines, bool mapped, SECEditLineCol caret)
{
    SECEditLineCol to = caret;
    if (mapped && caret.nLine >= 0 && caret.nLine < static_cast<int>(lines.size())) {
        const secedit::ShownLine& shown = lines[static_cast<std::size_t>(caret.nLine)];
        to = {shown.line, shown.within.empty() ? caret.nCol : 0};
    }
    // The inner max keeps the upper bound from falling below the lower one when there are no
    // lines, which std::clamp does not allow.
    to.nLine = std::clamp(to.nLine, 0, std::max(0, GetLineCount() - 1));
    ClearSelection();
    MoveCaret(to.nLine, to.nCol);
    MakeCaretVisible();
    ShowStatusText("");  // the view's read-only reason is gone with it
}

// The answer stays false when there is no document to show.
bool CControllerTRL::ShowExpandedForMessage()
{
    bool shown = false;
    WithDocument([&](DocumentLinks& document) {
        shown = links::ShowUnchangedTextExpanded(*this, document, {m_bExpandedMode, m_savedText});
    });
    return shown;
}

void CControllerTRL::OnConvertLinkToCode()
{
    WithDocument([&](DocumentLinks& document) { links::ConvertLinkToCode(*this, document); });
}

void CControllerTRL::OnExpandCollapseTemplate()
{
    WithDocument([&](DocumentLinks& document) { links::ExpandCollapseLink(*this, document); });
}

// A link made or pasted belongs to the code object, which a SEQ block gets
// here when it has none yet.
void CControllerTRL::InsertInstance(int option)
{
    WithDocument([&](DocumentLinks& document) {
        if (document.EnsureCodeObject())
            links::InsertInstance(*this, document, option);
    });
}

void CControllerTRL::InsertNewLink(const std::string& oid)
{
    WithDocument([&](DocumentLinks& document) { links::InsertNewLink(*this, document, oid); });
}

void CControllerTRL::ModifyLink(int option)
{
    WithDocument([&](DocumentLinks& document) { links::ModifyLink(*this, document, option); });
}

// The links step sees only text, so it is also told whether the caret stands at the start of a
// line.
std::string CControllerTRL::GetSelectedLinkOid(const std::string& selectedText) const
{
    CQuillDoc* doc = GetDocument();
    if (doc == nullptr)
        return {};
    return links::GetSelectedLinkOid(selectedText, GetCaretCol() == 0, doc->GetReferences());
}

bool CControllerTRL::IsWholeLinkSelected(const std::string& selectedText) const
{
    return links::IsWholeLinkBlock(selectedText, GetCaretCol() == 0);
}

// The checks go from the most basic to the most specific, and the first failure picks the menu: a
// link whose template is both invalid and of another version gets the invalid menu and only that
// message.
UINT CControllerTRL::ChooseLinkContextMenu(const LinkContextMenus& menus) const
{
    const std::string oid = GetSelectedLinkOid(GetSelText());
    COidHandle<CpoSTReference> reference;
    if (oid.empty() || FAILED(reference.DeStringify(oid)))
        return menus.noLink;
    if (!IsTemplateValid(reference, false)) {
        ReportMessage(QUILL_HERE("CtrlTRL"), IDS_TEMPLATE_INVALID, kLevelTemplate);
        return menus.invalid;
    }
    if (!IsVersionSame(reference)) {
        ReportMessage(QUILL_HERE("CtrlTRL"), IDS_TEMPLATE_MODIFIED, kLevelTemplate);
        return menus.otherVersion;
    }
    return menus.valid;
}

bool CControllerTRL::IsTemplateValid(const COidHandle<CpoSTReference>& reference, bool flag) const
{
    return links::IsTemplateValid(reference, flag);
}

bool CControllerTRL::IsVersionSame(const COidHandle<CpoSTReference>& reference) const
{
    return links::IsVersionSame(reference);
}

bool CControllerTRL::DynCast(const COidHandleBase& object, COidHandle<CpoSTReference>& reference) const
{
    return links::DynCast(object, reference);
}

// Having no document counts as a failed check, so that ExpandAllLinks cannot report success for
// it.
bool CControllerTRL::CheckAllLinks() const
{
    CQuillDoc* doc = GetDocument();
    return doc != nullptr && links::CheckAllLinks(doc->GetReferences());
}

// The links are shown long even when the check fails; the result only tells the caller whether the
// text may be used. Every call therefore has to be followed by RestoreLinkForms, as
// ShownTextExpanded does before it looks at the result.
bool CControllerTRL::ExpandAllLinks()
{
    bool passed = CheckAllLinks();
    WithDocument([&](DocumentLinks& document) { links::ShowAllLinksLong(document, m_savedShortFlags); });
    return passed;
}

void CControllerTRL::RestoreLinkForms()
{
    CQuillDoc* doc = GetDocument();
    if (doc == nullptr)
        return;
    links::ReferenceTable& references = doc->GetReferences();
    // Flags go back by position, so the order of the table must not change between the two calls.
    // With three saved flags and four entries, the fourth keeps its present form. Clearing the
    // flags afterwards makes a second call do nothing.
    for (std::size_t i = 0; i < references.Size() && i < m_savedShortFlags.size(); ++i)
        references.SetShort(i, m_savedShortFlags[i]);
    m_savedShortFlags.clear();
}

// Gives the text with its links expanded while leaving the editor's text, link forms and modified
// flag as they were. Nothing comes back when there is no model or a link fails its check.
std::optional<std::string> CControllerTRL::ShownTextExpanded()
{
    SECEdit* model = GetEditModel();
    if (model == nullptr)
        return std::nullopt;
    std::string shown;
    model->GetEditText(shown);
    // Read before the first change, because the text is replaced below and the flag has to be put
    // back last.
    const BOOL modified = model->IsModified();
    SetExpandedRendering(true);
    const bool passed = ExpandAllLinks();
    std::string expanded;
    model->GetEditText(expanded);
    RestoreLinkForms();
    SetExpandedRendering(false);
    model->SetEditText(shown.c_str(), -1);
    model->SetModified(modified);
    // Tested only now so that a failed check also passes through the restoring steps above.
    if (!passed)
        return std::nullopt;
    return expanded;
}

// A column selection holds no whole link block: the component copies and
// cuts its rectangle.
void CControllerTRL::CopyText()
{
    if (IsColumnSelecting()) {
        OnEditCopy();
        return;
    }
    WithDocument([&](DocumentLinks& document) {
        links::CopyText(*this, document.References(), m_linkClipboardFormat);
    });
}

void CControllerTRL::CutText()
{
    if (IsColumnSelecting()) {
        OnEditCut();
        return;
    }
    WithDocument([&](DocumentLinks& document) {
        links::CutText(*this, document.References(), m_linkClipboardFormat);
    });
}

void CControllerTRL::PasteLinks()
{
    WithDocument([&](DocumentLinks& document) {
        if (!document.EnsureCodeObject())
            return;
        links::LinkEditing editing = document.Editing();
        // The clipboard is read only when the paste step asks for its text. A failed read gives
        // nothing, which differs from an empty text.
        links::PasteLinks(editing, [this]() -> std::optional<std::string> {
            if (ReadClipboardText() != S_OK)
                return std::nullopt;
            return m_clipboardText;
        });
    });
}

// Lines that hold a link block are duplicated with the whole block, pasted
// below it as Paste makes links: each a new link object with a name no shown
// link has. Where no code line follows the block to paste before, the base
// command refuses and says why.
void CControllerTRL::DuplicateLines()
{
    int first = 0;
    int last = 0;
    SelectedLines(first, last);
    bool holdsLink = false;
    for (int line = first; line <= last && !holdsLink; ++line)
        holdsLink = IsLinkLine(line);
    while (holdsLink && first > 0 && IsLinkLine(first) && !IsOpeningLine(first))
        --first;
    while (holdsLink && last + 1 < GetLineCount() && IsLinkLine(last) && !IsClosingLine(last))
        ++last;
    // Three cases go to the base command: no link in the range, no line after it, and another link
    // block directly below, where the insertion point would lie on a link line.
    if (!holdsLink || last + 1 >= GetLineCount() || IsLinkLine(last + 1)) {
        OnDuplicateLines();
        return;
    }
    std::string lines;
    // Ending at column 0 of the following line takes in the last line's break, so the copy ends as
    // a complete line.
    GetEditModel()->GetTextBlock(lines, first, 0, last + 1, 0);
    WithDocument([&](DocumentLinks& document) {
        if (!document.EnsureCodeObject())
            return;
        // The lines take the same form that Copy uses, and the callback below hands them over
        // directly instead of reading the clipboard.
        const std::string payload = links::LinksToClipboardText(lines, document.References()).text;
        // Set, not moved to: Shift is down while Ctrl+Shift+D runs.
        SetSelection({{last + 1, 0}, {last + 1, 0}}, 1);
        links::LinkEditing editing = document.Editing();
        links::PasteLinks(editing, [&]() -> std::optional<std::string> { return payload; });
    });
}

// Both outputs are overwritten even on failure; an empty new identifier is what marks the failure.
// Without a document the copy is requested with an empty code object identifier.
bool CControllerTRL::CopyLink(const std::string& oid, std::string& newOid, std::string& newName)
{
    CQuillDoc* doc = GetDocument();
    links::CopiedLink copy = links::CopyLink(oid, doc != nullptr ? doc->GetObjectOid() : std::string());
    newOid = copy.oid;
    newName = copy.name;
    return !newOid.empty();
}

void CControllerTRL::CopyReferenceLink()
{
    WithDocument([&](DocumentLinks& document) { links::CopyReferenceLink(*this, document.References()); });
}

void CControllerTRL::PasteReferenceLink()
{
    WithDocument([&](DocumentLinks& document) {
        if (!document.EnsureCodeObject())
            return;
        links::LinkEditing editing = document.Editing();
        links::PasteReferenceLink(editing);
    });
}

// Always enabled here, with the check mark following the mode; CControllerSEQ disables the item
// itself during its last clean compile view and otherwise relies on this.
void CControllerTRL::OnUpdateExpanded(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bExpandedMode ? 1 : 0);
}

void CControllerTRL::OnUpdateCopy(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CControllerTRL::OnUpdateCopyReferenceLink(CCmdUI* pCmdUI)
{
    // A reference link stands for one whole block, so a partial selection leaves the command
    // disabled.
    pCmdUI->Enable(IsWholeLinkSelected(GetSelText()));
}

void CControllerTRL::OnUpdatePasteReferenceLink(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(links::CanPasteReferenceLink());
}
