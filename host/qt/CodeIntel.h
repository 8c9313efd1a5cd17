// What the desktop host tells of the code in an editor window, read from
// the model of its text (the same as `quill script` and `quill lsp` read):
// completion in a popup list (Ctrl+Space, and after a '.' typed), go to the
// declaration of the name at the caret (F12) and the outline dock of the
// active window. Only windows that show ST code or SEQ block code take part.
#pragma once

#include <QDockWidget>
#include <QListWidget>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SECEditViewport;

namespace vedra {

class EditSurface;

// The declaration of the name at a place (zero-based): section, name, type,
// initial value and the comment on its line; "" when no name is declared there.
QString DescribeAt(SECEditViewport& viewport, bool seqBlock, int line, int column);

// The parameter list of the call whose parentheses hold the caret, as rich
// text with the current parameter in bold; "" outside a call.
QString CallTipAt(SECEditViewport& viewport, bool seqBlock);

// Moves the caret to the declaration of the name at it; false when there is none.
bool GoToDefinition(SECEditViewport& viewport, bool seqBlock);

// The popup list of completions at the caret of a surface's window. A pick
// (Return, Tab or a double click) types the rest of the word as keys, so
// that the window's own rules for protected text hold; Escape closes it.
class CompletionPopup : public QListWidget {
    Q_OBJECT
public:
    explicit CompletionPopup(EditSurface& surface);
    // Fills the list for the caret and shows it below the caret; false (and
    // nothing shown) when nothing fits.
    bool ShowAt(SECEditViewport& viewport, bool seqBlock);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static constexpr int kSkeletonRole = Qt::UserRole + 1;  // a statement skeleton's text
    static constexpr int kCaretRole = Qt::UserRole + 2;     // where in it the caret goes
    void Pick();
    void InsertSkeleton(const std::string& skeleton, std::size_t caret);
    EditSurface& m_surface;
    std::string m_typed;  // the part of the word written before the caret
};

// The outline of the active window: POUs and their variables, steps
// (the initial one marked), transitions and actions; a click moves the
// caret there. It follows the edits after a short pause.
class OutlineDock : public QDockWidget {
    Q_OBJECT
public:
    // `active` answers the active window's viewport (null: none) and
    // whether it shows SEQ block code.
    using Active = std::function<SECEditViewport*(bool& seqBlock)>;
    static constexpr int kPauseMs = 300;

    OutlineDock(Active active, QWidget* parent = nullptr);
    // The text or the active window may have changed.
    void MayHaveChanged();
    QListWidget& List() const { return *m_list; }

private:
    void Refresh();
    Active m_active;
    QListWidget* m_list;
    QTimer m_pause;
    SECEditViewport* m_shown = nullptr;
    std::uint64_t m_revision = 0;
};

}  // namespace vedra
