// Keys and clicks around link blocks and question markers.
#include "quill/links/LinkKeys.h"

#include "platform/edit/SECEditController.h"
#include "quill/links/LinkMarkers.h"
#include "quill/links/ProtectedText.h"

namespace quill::links {
namespace {

bool HasSelection(SECEditController& editor)
{
    SECEditLineColPair pair;
    return editor.GetSelection(pair, FALSE) != FALSE;
}

// Whether `column` of the caret's line lies inside a question marker.
bool InMarkerAt(const ProtectedText& text, int column)
{
    return IsInsideQuestionMarker(text.GetCaretLineText(), column);
}

void MarkModified(SECEditController& editor)
{
    if (SECEdit* model = editor.GetEditModel())
        model->SetModified(TRUE);
}

bool Backspace(SECEditController& editor, ProtectedText& text)
{
    if (text.IsCaretOnLinkLine() || text.IsCaretInQuestionMarker())
        return true;
    if (!HasSelection(editor) && InMarkerAt(text, editor.GetCaretCol() - 1)) {
        editor.MoveCaret(editor.GetCaretLine(), editor.GetCaretCol() - 1, TRUE);
        text.SelectProtectedAtCaret(false);
    }
    // A link block cannot be joined to the line below it.
    if (editor.GetCaretCol() == 0 && editor.GetCaretLine() > 0 && text.IsLinkLine(editor.GetCaretLine() - 1))
        return true;
    editor.DeleteBack();
    MarkModified(editor);
    return true;
}

bool Delete(SECEditController& editor, ProtectedText& text)
{
    if (text.IsCaretOnLinkLine() || text.IsCaretInQuestionMarker())
        return true;
    const bool selected = HasSelection(editor);
    if (!selected && InMarkerAt(text, editor.GetCaretCol() + 1)) {
        editor.MoveCaret(editor.GetCaretLine(), editor.GetCaretCol() + 1, TRUE);
        text.SelectProtectedAtCaret(false);
    }
    // Nor to the line above it.
    const int line = editor.GetCaretLine();
    if (!selected && editor.GetCaretCol() >= static_cast<int>(text.GetCaretLineText().size()) &&
        line + 1 < editor.GetLineCount() && text.IsLinkLine(line + 1))
        return true;
    editor.Delete();
    MarkModified(editor);
    return true;
}

} // namespace

bool FilterLinkKey(SECEditController& editor, bool mayChange, const MSG& message)
{
    if (message.message != WM_KEYDOWN)
        return false;
    // A command's keys run the command, which keeps protected text as it is;
    // so do the edits of a column selection.
    const WPARAM key = message.wParam;
    const bool arrow = key == VK_DOWN || key == VK_UP || key == VK_LEFT || key == VK_RIGHT;
    if (editor.CommandOfKey(message) != 0 || (editor.IsColumnSelecting() && !arrow))
        return false;
    ProtectedText text(editor);
    if (key == VK_BACK)
        return !mayChange || Backspace(editor, text);
    if (key == VK_DELETE)
        return !mayChange || Delete(editor, text);
    if (key == VK_DOWN || key == VK_UP || key == VK_LEFT || key == VK_RIGHT)
        return text.HandleArrowKey(static_cast<UINT>(key));
    // Read-only text takes no typing anyway; its other keys move and copy.
    if (!mayChange)
        return false;
    // A link line takes no typing; keys that move, search, mark and run
    // commands work there as anywhere.
    return text.IsCaretOnLinkLine() && editor.KeyChangesText(key);
}

bool SelectionHoldsLinkLine(SECEditController& editor)
{
    if (!HasSelection(editor))
        return false;
    ProtectedText text(editor);
    if (text.SelectionTouchesProtected(true))
        return true;
    // An opening line inside the selection starts with the link start marker,
    // which code holds nowhere else.
    return editor.GetSelText().find(kLinkStart) != std::string::npos;
}

void SelectLinksAfterClick(SECEditController& editor)
{
    ProtectedText text(editor);
    if (text.SelectionTouchesProtected(true))
        text.ExtendSelectionOverProtected(true);
    else if (text.IsCaretProtected(true))
        text.SelectProtectedAtCaret(true);
}

} // namespace quill::links
