// The checker's headers come first: the framework's TRUE and FALSE macros
// would spell over its keyword names.
#include "platform/seqcheck/Navigation.h"
#include "platform/seqcheck/NavigationSignature.h"

#include "host/qt/CodeIntel.h"

#include "host/qt/EditSurface.h"
#include "host/qt/QtText.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditViewport.h"
#include "platform/lexis/LineScanner.h"

#include <QApplication>
#include <QKeyEvent>

namespace vedra {
namespace {

// A copy of a window's text and its model (which points into the copy).
struct ViewCode {
    // Must not change once the model is built, since the model refers to its bytes.
    std::string text;
    seqcheck::Model model;
    std::size_t caret = 0;
};

// Takes a fresh snapshot on each call, so nothing here has to follow later edits. Null means there
// is no code to work on: no model, no controller, or a language without keywords. Callers may rely
// on both the viewport's model and its controller being there when the result is not null.
std::unique_ptr<ViewCode> ReadViewCode(SECEditViewport& viewport, bool seqBlock)
{
    SECEdit* model = viewport.GetModel();
    SECEditController* controller = viewport.GetController();
    if (model == nullptr || controller == nullptr || model->LexRules().keywords.empty())
        return nullptr;
    // Built in place on the heap: moving a string can move its bytes, and the model would then
    // point at the old ones.
    auto code = std::make_unique<ViewCode>();
    model->GetEditText(code->text);
    code->model =
        seqcheck::BuildModel(code->text, seqBlock ? seqcheck::Mode::SeqBlock : seqcheck::Mode::CompilationUnit);
    code->caret = seqcheck::OffsetAt(code->text, controller->GetCaretLine(), controller->GetCaretCol());
    return code;
}

// Sends the text as single key presses, so the surface handles it as if it were typed. sendEvent
// returns only after the press is handled, which keeps the characters in order. Each byte is taken
// as one Latin-1 character.
void Type(EditSurface& surface, const std::string& text)
{
    for (const char c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar::fromLatin1(c)));
        QApplication::sendEvent(&surface, &press);
    }
}

}  // namespace

QString DescribeAt(SECEditViewport& viewport, bool seqBlock, int line, int column)
{
    // A link line or a question marker tells of itself.
    if (const SECEdit* model = viewport.GetModel(); model != nullptr) {
        // Asked first, so a protected place gives its own description and no model has to be built
        // for it.
        if (const std::string text = model->DescribeProtectedAt(line, column); !text.empty())
            return FromBytes(text);
    }
    const std::unique_ptr<ViewCode> code = ReadViewCode(viewport, seqBlock);
    if (code == nullptr)
        return {};
    const int symbol = seqcheck::SymbolAt(code->model, code->text, seqcheck::OffsetAt(code->text, line, column));
    return symbol < 0 ? QString() : FromBytes(seqcheck::Describe(code->model, code->text, symbol));
}

QString CallTipAt(SECEditViewport& viewport, bool seqBlock)
{
    const std::unique_ptr<ViewCode> code = ReadViewCode(viewport, seqBlock);
    if (code == nullptr)
        return {};
    const std::optional<seqcheck::Signature> signature = seqcheck::SignatureAt(code->model, code->text, code->caret);
    if (!signature)
        return {};
    // Label and parameter are both escaped before the search, so that they still match when they
    // hold characters such as "&", and so that the label's own text cannot act as markup.
    QString shown = FromBytes(signature->label).toHtmlEscaped();
    // The active index may lie outside the list; the label is then shown without emphasis.
    if (signature->active >= 0 && signature->active < static_cast<int>(signature->parameters.size())) {
        const QString parameter =
            FromBytes(signature->parameters[static_cast<std::size_t>(signature->active)]).toHtmlEscaped();
        // Searching from the parenthesis keeps a match out of the function's name: in "Max(a, x)"
        // the search for "x" starts at 3 and finds 7, not the 2 inside "Max". Without a
        // parenthesis indexOf gives -1, which Qt would count from the end, so it is raised to 0.
        const int at = shown.indexOf(parameter, std::max(0, static_cast<int>(shown.indexOf('('))));
        if (at >= 0)
            shown = shown.left(at) + "<b>" + parameter + "</b>" + shown.mid(at + parameter.size());
    }
    // Keeps the signature on one line, as rich text would otherwise be wrapped.
    return "<nobr>" + shown + "</nobr>";
}

// Moves the caret to the declaration of the symbol under it; false, with the caret left alone,
// when there is no code or no symbol there.
bool GoToDefinition(SECEditViewport& viewport, bool seqBlock)
{
    const std::unique_ptr<ViewCode> code = ReadViewCode(viewport, seqBlock);
    if (code == nullptr)
        return false;
    const int symbol = seqcheck::SymbolAt(code->model, code->text, code->caret);
    if (symbol < 0)
        return false;
    const seqcheck::Name& name = code->model.symbols.Symbols()[static_cast<std::size_t>(symbol)].name;
    // Needs no null check, because ReadViewCode gave a result only with a controller present.
    SECEditController& controller = *viewport.GetController();
    controller.ClearSelection();
    // Names count lines and columns from 1, the controller from 0: a name at 12, 5 puts the caret
    // at 11, 4.
    controller.MoveCaret(name.line - 1, name.column - 1);
    controller.MakeCaretVisible();
    return true;
}

// The surface is the Qt parent and so deletes the popup with itself, which keeps m_surface valid
// for the popup's life.
CompletionPopup::CompletionPopup(EditSurface& surface) : QListWidget(&surface), m_surface(surface)
{
    setWindowFlags(Qt::Popup);
    setObjectName("Completion");
    connect(this, &QListWidget::itemActivated, this, [this] { Pick(); });
}

// Fills the list for the word before the caret and opens it there; false when there is nothing to
// offer. Pick later depends on m_typed as set here, so the text must not change while the list is
// open; keyPressEvent closes it before passing a key on.
bool CompletionPopup::ShowAt(SECEditViewport& viewport, bool seqBlock)
{
    const std::unique_ptr<ViewCode> code = ReadViewCode(viewport, seqBlock);
    if (code == nullptr)
        return false;
    // Walks back over word bytes: with the caret behind "x := cou", m_typed becomes "cou". It is
    // empty when no word byte precedes the caret.
    std::size_t start = code->caret;
    while (start > 0 && lexis::IsWordByte(code->text[start - 1]))
        --start;
    m_typed = code->text.substr(start, code->caret - start);
    clear();
    for (const seqcheck::Completion& c : seqcheck::Complete(code->model, code->text, code->caret)) {
        auto* item = new QListWidgetItem(FromBytes(c.label + (c.detail.empty() ? "" : "  " + c.detail)), this);
        // The visible text may carry the detail as well, so the bare label is kept apart for Pick.
        item->setData(Qt::UserRole, FromBytes(c.label));
        // Only skeletons get these two roles; Pick tells the kinds apart by whether the skeleton
        // text is empty.
        if (c.kind == seqcheck::Completion::Skeleton) {
            item->setData(kSkeletonRole, FromBytes(c.insert));
            item->setData(kCaretRole, static_cast<int>(c.caret));
        }
    }
    if (count() == 0)
        return false;
    setCurrentRow(0);
    const SECEditController& controller = *viewport.GetController();
    const CSize cell = controller.CellSize();
    const QPoint below((controller.GetCaretCol() + 1) * cell.cx,
                       (controller.GetCaretLine() - controller.GetTopLine() + 1) * cell.cy);
    // Grows with its entries up to 12 rows; the rest is reached by scrolling.
    resize(360, std::min(count(), 12) * sizeHintForRow(0) + 2 * frameWidth());
    move(m_surface.mapToGlobal(below));
    show();
    setFocus();
    return true;
}

// Keys that choose, cancel or move stay with the list. The rest are handed to the surface, so
// typing goes on without a lost character.
void CompletionPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: Pick(); return;
    case Qt::Key_Escape: hide(); return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: QListWidget::keyPressEvent(event); return;
    default:
        // Any other key goes on to the code; the list closes.
        hide();
        QApplication::sendEvent(&m_surface, event);
    }
}

void CompletionPopup::Pick()
{
    QListWidgetItem* item = currentItem();
    hide();
    if (item == nullptr)
        return;
    // For an item without this role, data gives an invalid variant, whose string is empty.
    const std::string skeleton = item->data(kSkeletonRole).toString().toLatin1().toStdString();
    if (!skeleton.empty()) {
        InsertSkeleton(skeleton, static_cast<std::size_t>(item->data(kCaretRole).toInt()));
        return;
    }
    const std::string label = item->data(Qt::UserRole).toString().toLatin1().toStdString();
    // Types only what is still lacking: "COU" typed and "COUNT" picked sends "NT". A label no
    // longer than the typed word sends nothing.
    Type(m_surface, label.size() > m_typed.size() ? label.substr(m_typed.size()) : std::string());
}

// A skeleton's lines (their indentation written in) take the place of the
// word typed so far as one undo step, through the controller, which keeps
// protected text; the caret goes where the skeleton asks for it.
void CompletionPopup::InsertSkeleton(const std::string& skeleton, std::size_t caret)
{
    auto* viewport = dynamic_cast<SECEditViewport*>(&m_surface.Window());
    SECEditController* controller = viewport != nullptr ? viewport->GetController() : nullptr;
    if (controller == nullptr)
        return;
    const int line = controller->GetCaretLine();
    const int end = controller->GetCaretCol();
    // The word typed so far ends at the caret, so its length gives the start of the range to
    // replace.
    const int start = std::max(0, end - static_cast<int>(m_typed.size()));
    std::string text;
    SECEditLineCol at{line, start};
    SECEditLineCol caretAt = at;
    // Builds the text and follows the position each character will have. The loop runs one step
    // past the last character, so that a caret offset equal to the length is met too. With start
    // 3, 4, skeleton "IF\n  X" and caret 5, the line feed leads to 4, 0 and two spaces to 4, 2,
    // where the caret goes.
    for (std::size_t i = 0; i <= skeleton.size(); ++i) {
        if (i == caret)
            caretAt = at;
        if (i == skeleton.size())
            break;
        if (skeleton[i] == '\n') {
            text += "\r\n";
            at = {at.nLine + 1, 0};
        } else {
            text += skeleton[i];
            ++at.nCol;
        }
    }
    // A refused replacement leaves the caret where it was, as caretAt is a place in the new text.
    if (!controller->ReplaceRanges({{{line, start}, {line, end}}}, text))
        return;
    controller->MoveCaret(caretAt.nLine, caretAt.nCol);
    controller->MakeCaretVisible();
    m_surface.update();
}

// The active window is asked for through a callback at each use, so the dock keeps working when
// another window comes to the front. Two paths meet here: the timer fills the list through
// Refresh, and activating an entry moves the caret.
OutlineDock::OutlineDock(Active active, QWidget* parent)
    : QDockWidget("Outline", parent), m_active(std::move(active)), m_list(new QListWidget(this))
{
    setObjectName("Outline");
    setWidget(m_list);
    // Starting a running timer begins its interval again, so a burst of changes leads to one
    // Refresh after the last of them.
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] { Refresh(); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        bool seqBlock = false;
        // Asked again on activation, because the window may have closed or changed since the list
        // was filled.
        SECEditViewport* viewport = m_active(seqBlock);
        if (viewport == nullptr || viewport->GetController() == nullptr)
            return;
        SECEditController& controller = *viewport->GetController();
        controller.ClearSelection();
        controller.MoveCaret(item->data(Qt::UserRole).toInt(), 0);
        controller.MakeCaretVisible();
        auto* window = dynamic_cast<CWnd*>(viewport);
        if (EditSurface* surface = window != nullptr ? EditSurface::Find(*window) : nullptr)
            surface->setFocus();
    });
}

void OutlineDock::MayHaveChanged()
{
    // A hidden dock starts no timer, which spares building a model that nobody sees.
    if (isVisible())
        m_pause.start();
}

void OutlineDock::Refresh()
{
    bool seqBlock = false;
    SECEditViewport* viewport = m_active(seqBlock);
    // The added 1 keeps 0 for "no window or no model": a text at revision 0 gives 1 and still
    // differs from it.
    const std::uint64_t revision = viewport != nullptr && viewport->GetModel() != nullptr
                                       ? viewport->GetModel()->GetTextRevision() + 1
                                       : 0;
    // Both are compared, since two windows can have the same revision number.
    if (viewport == m_shown && revision == m_revision)
        return;
    // Noted before the code is read, so a window without code is not tried again until its text
    // changes; its list stays empty.
    m_shown = viewport;
    m_revision = revision;
    m_list->clear();
    const std::unique_ptr<ViewCode> code = viewport != nullptr ? ReadViewCode(*viewport, seqBlock) : nullptr;
    if (code == nullptr)
        return;
    for (const seqcheck::OutlineEntry& entry : seqcheck::Outline(code->model, code->text)) {
        // The initial step is marked with a triangle.
        const QString shown = QString(4 * entry.depth, ' ') + (entry.kind == "INITIAL_STEP" ? QString(QChar(0x25B6)) + " " : QString()) +
                              FromBytes(entry.kind + " " + std::string(entry.name.text));
        auto* item = new QListWidgetItem(shown, m_list);
        // Stored counting from 0, as the activation handler passes it straight to MoveCaret.
        item->setData(Qt::UserRole, entry.name.line - 1);
    }
}

}  // namespace vedra
