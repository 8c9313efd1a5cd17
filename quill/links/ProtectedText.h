// The services that keep link blocks and question markers from being edited
// as text: whether a position is protected, moving the caret off protected
// text, and widening or taking selections over whole protected pieces. They
// work on one edit controller's caret, selection and model; the code
// controller offers them to the kind controllers, the model and the view.
//
// Every test reads single lines; a model that keeps an index of its link
// lines (LinkLineIndex) answers the link-line test from it, and walks over
// the lines of a link block step from block to block, so a call costs the
// length of the lines and blocks it passes, never the length of the text.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/edit/SECEditLineCol.h"

#include <string>
#include <string_view>

class SECEdit;
class SECEditController;

namespace quill {

// Whether `column` of `line` lies inside a complete question marker: after
// its opening 0xA4, up to and including its closing 0xA4. An opening 0xA4
// with no closing one on the line opens no marker; a column of 0 or less, or
// past the end, is outside.
bool IsInsideQuestionMarker(std::string_view line, int column);

// The text of one line of a model (empty for a line that does not exist).
std::string LineTextOf(const SECEdit& model, int line);
// Whether a line of a model is a link line.
bool IsLinkLineOf(const SECEdit& model, int line);
// With linkCheck: whether the line of the model is a link line; without:
// whether the position lies inside a question marker.
bool IsProtectedIn(const SECEdit& model, int line, int column, bool linkCheck);

class ProtectedText {
public:
    explicit ProtectedText(SECEditController& controller) : m_ctl(controller) {}

    // The text of one line (empty for a line that does not exist).
    std::string GetLineText(int line) const;
    std::string GetCaretLineText() const;

    bool IsLinkLine(int line) const;
    bool IsCaretOnLinkLine() const;
    bool IsOpeningLine(int line) const;
    bool IsClosingLine(int line) const;
    bool IsCaretInQuestionMarker() const;
    // With linkCheck: whether the line is a link line (the column is not
    // used); without: whether the position lies inside a question marker.
    bool IsProtected(int line, int column, bool linkCheck) const;
    bool IsCaretProtected(bool linkCheck) const;

    // The arrow keys (VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN) around protected
    // text; true when the key is consumed, false to let the editing
    // component move the caret. Other keys answer false.
    bool HandleArrowKey(UINT virtualKey);
    // Moves the caret off a question marker (left or right, no link check)
    // or off a link block (up or down, link check); other combinations do
    // not move it. A selection being made follows the caret.
    void MoveCaretOffProtected(UINT virtualKey, bool linkCheck);
    // Whether either end of the selection is protected; false without one.
    bool SelectionTouchesProtected(bool linkCheck) const;
    // Widens the selection so that it holds every link block (or question
    // marker) that one of its ends lies in.
    void ExtendSelectionOverProtected(bool linkCheck);
    // Selects the whole link block (or question marker) at the caret.
    void SelectProtectedAtCaret(bool linkCheck);

private:
    // Column 0 of the nearest opening line at or above `line` (line 0 when
    // there is none).
    SECEditLineCol BlockStartAtOrAbove(int line) const;
    // Column 0 of the line after the nearest closing line at or below `line`,
    // or the end of that line when it is the last line of the text.
    SECEditLineCol BlockEndAtOrBelow(int line) const;
    // The first line from `line` in steps of `step` (-1 up, +1 down) that is
    // not a link line, or -1 when the text ends first.
    int FirstEditableLine(int line, int step) const;
    // After a caret move that started on `fromLine`: a selection being made
    // follows the caret, and the lines it covered are repainted.
    void FollowCaretWithSelection(int fromLine);
    int LineCount() const;

    SECEditController& m_ctl;
};

} // namespace quill
