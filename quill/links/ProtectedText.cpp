/*
 * Keeps the caret and the selection of one edit controller from ending up inside a link block or a
 * question marker. A linkCheck flag runs through the methods and picks which of the two is meant:
 * link blocks are tested by whole lines, question markers by a column within one line. The tests
 * read text through the controller's model, and the arrow key and selection methods act on the
 * answers by moving the caret or setting a new selection. The class holds nothing but the
 * controller reference, so a call works from the caret and selection as they stand at that moment.
 */
#include "quill/links/ProtectedText.h"

#include "platform/afx/Messages.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "quill/links/LinkLineIndex.h"
#include "quill/links/LinkText.h"
#include "quill/links/QuestionMarkers.h"

#include <algorithm>
#include <optional>

namespace quill {
namespace {

// The complete question marker whose inside holds `column` of `line`.
std::optional<links::MarkerSpan> MarkerHolding(std::string_view line, int column)
{
    // Column 0 lies before the first character and so cannot be inside a marker. The test must
    // also come before the cast, which would turn a negative column into a huge unsigned one.
    if (column <= 0)
        return std::nullopt;
    return links::QuestionMarkerHolding(line, static_cast<std::size_t>(column));
}

} // namespace

bool IsInsideQuestionMarker(std::string_view line, int column)
{
    return MarkerHolding(line, column).has_value();
}

std::string LineTextOf(const SECEdit& model, int line)
{
    std::string text;
    model.GetTextBlock(text, line, 0, -1, -1);
    return text;
}

bool IsLinkLineOf(const SECEdit& model, int line)
{
    if (line < 0 || line >= model.GetLineCount())
        return false;
    // A model that keeps an index answers without reading text. Other models are walked upwards
    // from the line to the start of its block, fetching each line as a string.
    if (const auto* indexed = dynamic_cast<const links::IndexedLinkLines*>(&model))
        return indexed->LinkLines().IsLinkLine(line);
    return links::IsLinkLine(line, [&model](long i) { return LineTextOf(model, static_cast<int>(i)); });
}

bool IsProtectedIn(const SECEdit& model, int line, int column, bool linkCheck)
{
    if (linkCheck)
        return IsLinkLineOf(model, line);
    return IsInsideQuestionMarker(LineTextOf(model, line), column);
}

std::string ProtectedText::GetLineText(int line) const
{
    SECEdit* model = m_ctl.GetEditModel();
    return model != nullptr ? LineTextOf(*model, line) : std::string();
}

std::string ProtectedText::GetCaretLineText() const
{
    return GetLineText(m_ctl.GetCaretLine());
}

int ProtectedText::LineCount() const
{
    return m_ctl.GetLineCount();
}

bool ProtectedText::IsLinkLine(int line) const
{
    SECEdit* model = m_ctl.GetEditModel();
    return model != nullptr && IsLinkLineOf(*model, line);
}

bool ProtectedText::IsCaretOnLinkLine() const
{
    return IsLinkLine(m_ctl.GetCaretLine());
}

bool ProtectedText::IsOpeningLine(int line) const
{
    return links::IsOpeningLine(GetLineText(line));
}

bool ProtectedText::IsClosingLine(int line) const
{
    return links::IsClosingLine(GetLineText(line));
}

bool ProtectedText::IsCaretInQuestionMarker() const
{
    return IsInsideQuestionMarker(GetCaretLineText(), m_ctl.GetCaretCol());
}

bool ProtectedText::IsProtected(int line, int column, bool linkCheck) const
{
    if (linkCheck)
        return IsLinkLine(line);
    return IsInsideQuestionMarker(GetLineText(line), column);
}

bool ProtectedText::IsCaretProtected(bool linkCheck) const
{
    return linkCheck ? IsCaretOnLinkLine() : IsCaretInQuestionMarker();
}

// Left and Right stay on their line: on a link line they are swallowed, into
// a question marker they jump over it. Up and Down try the move and undo it
// when the line they reach needs nothing special, so that the component then
// makes the move itself.
bool ProtectedText::HandleArrowKey(UINT virtualKey)
{
    const int line = m_ctl.GetCaretLine();
    switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT: {
        // The column the key would lead to, not the present one: with the caret at 4, Right tests
        // column 5.
        const int column = m_ctl.GetCaretCol() + (virtualKey == VK_LEFT ? -1 : 1);
        if (IsProtected(line, column, true))
            return true;
        if (!IsProtected(line, column, false))
            return false;
        MoveCaretOffProtected(virtualKey, false);
        return true;
    }
    case VK_UP:
    case VK_DOWN: {
        const bool up = virtualKey == VK_UP;
        if (up ? line == 0 : line >= LineCount() - 1)
            return false;
        // The move is really made here, because the line and column it reaches are known only
        // afterwards. Each path below must either keep it, correct it or take it back.
        up ? m_ctl.CaretUp() : m_ctl.CaretDown();
        if (IsProtected(m_ctl.GetCaretLine(), 0, true)) {
            MoveCaretOffProtected(virtualKey, true);
            return true;
        }
        if (!IsProtected(m_ctl.GetCaretLine(), m_ctl.GetCaretCol(), false)) {
            // Taken back before answering false, since the component then makes its own move;
            // without this the caret would travel two lines.
            up ? m_ctl.CaretDown() : m_ctl.CaretUp();
            return false;
        }
        // The vertical move landed inside a marker, so the caret goes left to just before its
        // opening byte.
        MoveCaretOffProtected(VK_LEFT, false);
        return true;
    }
    default:
        return false;
    }
}

int ProtectedText::FirstEditableLine(int line, int step) const
{
    const int count = LineCount();
    auto lineAt = [this](long i) { return GetLineText(static_cast<int>(i)); };
    while (line >= 0 && line < count) {
        const auto run = links::LinkLinesAround(line, count, lineAt);
        if (!run)
            return line;
        line = static_cast<int>(step < 0 ? run->first - 1 : run->last + 1);
    }
    return -1;
}

void ProtectedText::MoveCaretOffProtected(UINT virtualKey, bool linkCheck)
{
    const int line = m_ctl.GetCaretLine();
    int column = m_ctl.GetCaretCol();
    if (!linkCheck && (virtualKey == VK_LEFT || virtualKey == VK_RIGHT)) {
        const std::string text = GetLineText(line);
        const int length = static_cast<int>(text.size());
        if (virtualKey == VK_LEFT) {
            // Steps once before testing, so a caret outside a marker moves too. With a marker
            // opening at 3 and closing at 8, columns 4 to 8 are inside: Left from 9 stops at 3,
            // and Right from 3 stops at 9.
            do
                --column;
            while (column > 0 && IsInsideQuestionMarker(text, column));
            // From column 0 the first step gives -1.
            column = std::max(column, 0);
        } else {
            do
                ++column;
            while (column < length && IsInsideQuestionMarker(text, column));
        }
        m_ctl.MoveCaret(line, column, TRUE);
        FollowCaretWithSelection(line);
        return;
    }
    if (!linkCheck || (virtualKey != VK_UP && virtualKey != VK_DOWN))
        return;
    // The caret already stands on a link line here, and the search starts with that line.
    const int target = FirstEditableLine(line, virtualKey == VK_UP ? -1 : 1);
    if (target >= 0) {
        m_ctl.MoveCaret(target, column, TRUE);
    } else if (virtualKey == VK_UP) {
        // The block reaches the first line: the caret stays below it.
        m_ctl.CaretDown();
        return;
    } else {
        // Going down, the block reaches the end of the text, so the caret is put after the last
        // character.
        const int last = LineCount() - 1;
        m_ctl.MoveCaret(last, static_cast<int>(GetLineText(last).size()), TRUE);
    }
    FollowCaretWithSelection(line);
    m_ctl.MakeCaretVisible();
}

void ProtectedText::FollowCaretWithSelection(int fromLine)
{
    // Without a selection in progress a caret move has nothing to extend or repaint.
    if (!m_ctl.IsSelecting())
        return;
    int first = 0, last = 0;
    m_ctl.GetSel().ExtendSel(m_ctl.GetCaret(), first, last);
    // The line the caret left is included, as it may lie outside the range that ExtendSel returns.
    m_ctl.InvalidateLines(std::min(first, fromLine), std::max(last, fromLine));
}

bool ProtectedText::SelectionTouchesProtected(bool linkCheck) const
{
    SECEditLineColPair pair;
    if (!m_ctl.GetSelection(pair, FALSE))
        return false;
    // Looks at the two ends only; a block or marker lying wholly between them does not count.
    return IsProtected(pair.start.nLine, pair.start.nCol, linkCheck) ||
           IsProtected(pair.end.nLine, pair.end.nCol, linkCheck);
}

SECEditLineCol ProtectedText::BlockStartAtOrAbove(int line) const
{
    while (line > 0 && !IsOpeningLine(line))
        --line;
    return {line, 0};
}

SECEditLineCol ProtectedText::BlockEndAtOrBelow(int line) const
{
    const int last = LineCount() - 1;
    while (line < last && !IsClosingLine(line))
        ++line;
    if (line >= last)
        return {last, static_cast<int>(GetLineText(last).size())};
    return {line + 1, 0};
}

void ProtectedText::ExtendSelectionOverProtected(bool linkCheck)
{
    SECEditLineColPair pair;
    if (!m_ctl.GetSelection(pair, FALSE))
        return;
    if (linkCheck) {
        if (IsLinkLine(pair.start.nLine)) {
            pair.start = BlockStartAtOrAbove(pair.start.nLine);
            m_ctl.SetSelection(pair, 1);
        }
        // The column plays no part, so an end at column 0 of a link line also takes in that line's
        // whole block.
        if (IsLinkLine(pair.end.nLine)) {
            pair.end = BlockEndAtOrBelow(pair.end.nLine);
            m_ctl.SetSelection(pair, 1);
        }
        return;
    }
    if (const auto marker = MarkerHolding(GetLineText(pair.start.nLine), pair.start.nCol)) {
        pair.start.nCol = static_cast<int>(marker->open);
        m_ctl.SetSelection(pair, 1);
    }
    if (const auto marker = MarkerHolding(GetLineText(pair.end.nLine), pair.end.nCol)) {
        // The end column is one past the closing byte so that the byte itself is selected. For a
        // marker from 3 to 8, a start at 5 becomes 3 and an end at 5 becomes 9.
        pair.end.nCol = static_cast<int>(marker->close) + 1;
        m_ctl.SetSelection(pair, 1);
    }
}

void ProtectedText::SelectProtectedAtCaret(bool linkCheck)
{
    const int line = m_ctl.GetCaretLine();
    if (linkCheck) {
        // The caret should be on a link line, which is not tested here. From a code line the
        // selection would run from the nearest opening line above to the nearest closing line
        // below.
        m_ctl.SetSelection({BlockStartAtOrAbove(line), BlockEndAtOrBelow(line)}, 1);
        return;
    }
    const int column = m_ctl.GetCaretCol();
    const auto marker = MarkerHolding(GetLineText(line), column);
    // Without a marker at the caret, start and end are equal and the selection is empty.
    const int start = marker ? static_cast<int>(marker->open) : column;
    const int end = marker ? static_cast<int>(marker->close) + 1 : column;
    m_ctl.SetSelection({{line, start}, {line, end}}, 1);
}

} // namespace quill
