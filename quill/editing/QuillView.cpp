/*
 * Shows one Quill document and ties together its model, the controller for its kind of object and
 * the frame's status bar. Creation runs in steps: OnCreate attaches the document's model,
 * SetObjectKind later stores the kind and the oid, and CreateController builds the controller from
 * them. The first activation then sets the model's language and looks up its colour entries.
 * Drawing asks the document on each call whether it is read-only, so a change of that state shows
 * with the next painting. The document, the model and the controller are looked up when needed,
 * and most overrides cope with a missing one.
 */
#include "quill/editing/QuillView.h"

#include "platform/afx/Wnd.h"
#include "platform/edit/ColorScheme.h"
#include "platform/edit/SECEditLangConfigIni.h"
#include "platform/edit/SECStatusBar.h"
#include "platform/objsvc/Store.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/KindControllerMaker.h"
#include "quill/editing/LanguageFile.h"
#include "quill/editing/PrintExpandedDlg.h"
#include "quill/editing/QuillController.h"
#include "quill/editing/QuillParms.h"
#include "quill/resources/CommandIds.h"

// The framework creates the view through its runtime class, without arguments, which is why the
// kind and the oid arrive later through SetObjectKind.
IMPLEMENT_DYNCREATE(CQuillView, CCorvoViewEdit)

BEGIN_MESSAGE_MAP(CQuillView, CCorvoViewEdit)
    ON_WM_CREATE()
    ON_COMMAND(quill::ID_TOOLS_SCOPE_PARAMETERS, OnScopeParameters)
    ON_COMMAND(quill::ID_FILE_PRINT_EXPANDED, OnFilePrintExpanded)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

// Pane styles of the line-and-column pane: shown, and disabled without borders.
constexpr UINT kPaneShown = 0;
// A disabled pane draws no text, so without its borders it looks empty while it stays in the
// status bar and can be found again by its id.
constexpr UINT kPaneHidden = SBPS_DISABLED | SBPS_NOBORDERS;

} // namespace

void CQuillView::OnFilePrintExpanded()
{
    CPrintExpanded dialog(this, nullptr);
    // The dialog takes its document from this member, so it must be set before DoModal, which
    // returns only when the dialog has closed.
    dialog.m_pDocument = GetQuillDocument();
    dialog.DoModal();
}

// Null when the view has no document yet or one of another class.
CQuillDoc* CQuillView::GetQuillDocument() const
{
    return dynamic_cast<CQuillDoc*>(GetDocument());
}

CQuillController* CQuillView::GetQuillController() const
{
    return dynamic_cast<CQuillController*>(GetController());
}

int CQuillView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // CView::OnCreate joins the view to the document of the create context. Before that call
    // GetQuillDocument would find none, and the model could not be attached ahead of the editor's
    // own creation.
    CView::OnCreate(lpCreateStruct);
    if (CQuillDoc* doc = GetQuillDocument())
        AttachModel(doc->GetModel());
    return SECEditView::OnCreate(lpCreateStruct);
}

void CQuillView::OnInitialUpdate()
{
    CCorvoViewEdit::OnInitialUpdate();
    CQuillDoc* doc = GetQuillDocument();
    CQuillView* first = doc != nullptr ? doc->GetCodeView() : nullptr;
    // Goes on only for a further view of a document that is already loaded. When doc is null,
    // first is null too, so the test ends before doc is used.
    if (first == nullptr || first == this || !doc->IsLoaded())
        return;
    doc->SendObjectKind(this);
    first->ShareViewMode();
}

// The kind and the oid are stored before the viewport is created, because CreateController reads
// both.
void CQuillView::SetObjectKind(int kind, const std::string& oid)
{
    m_objectKind = kind;
    m_objectOid = oid;
    SetOwnsController(TRUE);
    MvcViewport::OnCreate(this);
}

// ST code keeps no language of its own; every other kind reads the object's
// configuration into the language file and registers the language.
BOOL CQuillView::CreateController()
{
    CQuillController* controller = quill::NewKindController(m_objectKind);
    if (controller == nullptr)
        return FALSE;
    // The controller learns its oid before it is attached and before the configuration is read.
    if (m_objectKind != kKindSTCode)
        controller->SetObjectOid(m_objectOid);
    AttachController(controller, TRUE);
    if (m_objectKind != kKindSTCode && GetQuillController() != nullptr) {
        // The language file is filled first, as the reader and the writer below are then opened on
        // that same file to register the language.
        ReadInCorrectConfig();
        SECEditLangConfigIniReader reader(controller->GetConfigFile());
        SECEditLangConfigIniWriter writer(controller->GetConfigFile());
        SECEditLangConfig::RegisterLanguage(controller->GetLanguageName().c_str(), &reader, &writer);
    }
    // Asks the view and not the local pointer, so a controller that did not get attached counts as
    // a failure.
    return GetController() != nullptr;
}

// The document's model takes precedence over the attached one, which serves only while there is no
// Quill document.
SECEdit* CQuillView::GetModel() const
{
    if (CQuillDoc* doc = GetQuillDocument())
        return doc->GetModel();
    return SECEditViewport::GetModel();
}

COidHandle<CpoPObject> CQuillView::GetObjectHandle() const
{
    COidHandle<CpoPObject> handle;
    if (CQuillDoc* doc = GetQuillDocument())
        handle.DeStringify(doc->GetObjectOid());
    return handle;
}

void CQuillView::OnUpdate(SECEdit* model, const SECEditUpdate& update)
{
    CQuillDoc* doc = GetQuillDocument();
    // Updates that arrive during a save are dropped here, not kept for later.
    if (doc != nullptr && doc->IsSaving())
        return;
    SECEditViewport::OnUpdate(model, update);
}

void CQuillView::DrawBlock(CDC* pDC, int line, const CRect& rect, std::string_view text, SECEditColorRecord& record)
{
    // The record belongs to the caller, so the colours set here hold for this one block and are
    // put back after drawing. Otherwise the link colour would carry over into the next block.
    const SECEditColorRecord remembered = record;
    CQuillDoc* doc = GetQuillDocument();
    if (doc != nullptr && doc->IsReadOnly())
        record.background = secedit::CurrentScheme().readOnlyWindow;
    auto* model = dynamic_cast<CQuillModel*>(GetModel());
    CQuillController* controller = GetQuillController();
    // Only the foreground changes for a link line, so a link in a read-only document keeps the
    // read-only background. With syntax colouring off, links are drawn like other text.
    if (model != nullptr && controller != nullptr && model->GetLinkColourFlag() != 0 &&
        model->GetSyntaxColoring() && controller->IsLinkLine(line))
        record.foreground = ColorsOf(model->GetLinkColourIndex(), line).foreground;
    SECEditViewport::DrawBlock(pDC, line, rect, text, record);
    record = remembered;
}

void CQuillView::FillBackgroundRect(CDC* pDC, const CRect& rect, COLORREF colour)
{
    CQuillDoc* doc = GetQuillDocument();
    // The same colour as in DrawBlock, so that the areas without text match the background behind
    // the text.
    if (doc != nullptr && doc->IsReadOnly())
        colour = secedit::CurrentScheme().readOnlyWindow;
    SECEditViewport::FillBackgroundRect(pDC, rect, colour);
}

// The first activation switches the model to the object's language; every
// activation switches the line-and-column pane on or off.
void CQuillView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    if (pActivateView != nullptr) {
        CQuillController* controller = GetQuillController();
        auto* model = dynamic_cast<CQuillModel*>(GetModel());
        if (bActivate && m_firstActivation && controller != nullptr && model != nullptr) {
            const std::string language = quill::ViewLanguageName(controller->GetLanguageName());
            if (language != model->GetLangId())
                model->SetLanguage(language.c_str());
            // Must follow SetLanguage: the indices are positions in the current language's colour
            // entries, and those of the former language could point at other colours.
            model->ResolveColorIndices();
            // The links of ST code are drawn in the link colour, as in SEQ code.
            if (m_objectKind == kKindSTCode)
                model->SetLinkColourFlag(1);
        }
        // A database or a login that may only read is said in the status
        // bar as the editor comes up, before any key.
        const objsvc::Store* store = objsvc::Store::Current();
        if (bActivate && controller != nullptr && store != nullptr && store->IsReadOnly())
            controller->TellWhyReadOnly();
        if (bActivate)
            m_firstActivation = false;
        SetLineColPaneStyle(bActivate ? kPaneShown : kPaneHidden);
    } else {
        SetLineColPaneStyle(kPaneHidden);
    }
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

// Does nothing when the main window is not a frame, has no message bar or has no such pane;
// CommandToIndex gives a negative index for an id it does not find.
void CQuillView::SetLineColPaneStyle(UINT style)
{
    auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CStatusBar* bar = frame != nullptr ? frame->GetMessageBar() : nullptr;
    if (bar == nullptr)
        return;
    const int index = bar->CommandToIndex(quill::ID_INDICATOR_LINE_COL);
    if (index >= 0)
        bar->SetPaneStyle(index, style);
}

void CQuillView::OnScopeParameters()
{
    // The dialog receives this view because the chosen name is inserted at this view's caret.
    CQuillParms dialog(this, GetQuillDocument());
    dialog.DoModal();
}
