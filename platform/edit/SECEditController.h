// The edit controller: the caret, the selection, the presentation state
// (first shown line and column, character cell) and everything the user does
// to a model through keys, the mouse and the Edit commands. A viewport shows
// the model and passes window messages and commands to its controller.
// Program controllers derive from it and replace its virtual operations.
#pragma once

#include "platform/afx/CmdTarget.h"
#include "platform/afx/Geometry.h"
#include "platform/afx/Messages.h"
#include "platform/edit/Folds.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditSelection.h"
#include "platform/edit/WrapLayout.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class CCmdUI;
class CDC;
class CWnd;
class COleDataObject;
class SECEditViewport;
struct SECEditFindReplaceState;
namespace secedit {
enum class LineEdit;
}

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;

class SECEditController : public CCmdTarget {
public:
    SECEditController();
    ~SECEditController() override;

    // The model this controller edits (not owned) and the viewport it serves.
    virtual void SetModel(SECEdit* pModel);
    SECEdit* GetEditModel() const { return m_pModel; }
    void SetViewport(SECEditViewport* pViewport) { m_pViewport = pViewport; }
    SECEditViewport* GetViewport() const { return m_pViewport; }
    // The window the viewport draws in, or null.
    CWnd* GetWindow() const;

    // Text.
    int GetLineCount() const;
    // Inserts at a position (clamped) as one undo step, lone CRs and LFs
    // made CR LF, and puts the caret after the text when bUpdate is set. Refused in read-only text.
    BOOL Insert(int line, int col, const char* text, int length = -1, BOOL bUpdate = TRUE);
    // Replaces the selection (or inserts at the caret) with `text`; refused
    // with a message when the text is read-only or a line would grow beyond
    // SECEDIT_MAX_LINE_LENGTH.
    BOOL ReplaceSel(const char* text, BOOL bCanUndo = TRUE);
    BOOL ReplaceSelection(const char* text);
    // The Delete and Backspace keys: the selection, else one character (a
    // line end joins two lines).
    virtual BOOL Delete();
    virtual BOOL DeleteBack();
    // The whole text. Setting it keeps the modified state; the history of
    // changes starts afresh.
    void GetWindowText(std::string& text) const;
    void SetWindowText(const char* text);

    // Caret.
    int GetCaretLine() const { return m_caret.nLine; }
    int GetCaretCol() const { return m_caret.nCol; }
    SECEditLineCol GetCaret() const { return m_caret; }
    // Moves the caret to a position (clamped); bUpdate repaints and scrolls it into view.
    void MoveCaret(int line, int col, BOOL bUpdate = TRUE);
    void CaretUp();
    void CaretDown();
    void CaretLeft();
    void CaretRight();
    void CaretHome();
    void CaretEnd();
    void PageUp();
    void PageDown();
    void MakeCaretVisible(BOOL bRepaint = TRUE);

    // Selection. GetSelection answers whether text is selected; its ends come
    // in text order (start before end, whichever way the selection was
    // made), or anchor first when bAnchorFirst is set.
    BOOL GetSelection(SECEditLineColPair& pair, BOOL bAnchorFirst = FALSE) const;
    // nType 1 is the normal character selection; the caret goes to pair.end.
    void SetSelection(const SECEditLineColPair& pair, int nType = 1);
    void ClearSelection(BOOL bRepaint = TRUE);
    // Selects whole lines first..last.
    void SelectLineRange(int first, int last);
    std::string GetSelText() const;
    void GetSelText(std::string& text) const { text = GetSelText(); }
    // Whether a selection is being made: the mouse button or Shift is held.
    BOOL IsSelecting() const { return m_bMouseSelecting || m_bShift; }
    // Forgets held keys and buttons (the window lost the focus, so their
    // release may go elsewhere).
    void ResetInputState();
    SECEditSelection& GetSel() { return m_sel; }
    void InvalidateLines(int first, int last);
    void SetShowSelAlways(BOOL bShow) { m_bShowSelAlways = bShow; }
    BOOL GetShowSelAlways() const { return m_bShowSelAlways; }

    // Keeps the caret and the selection inside the text after a change that
    // someone else made to the model.
    void FitToModel();
    // Follows a change of the model (the viewport passes each on): the folds
    // move with their lines, then FitToModel. Answers whether a fold opened.
    BOOL FollowModelChange(const SECEditUpdate& update);

    // Folding, this view's alone (it never changes the text): Fold Block
    // folds the block the line opens, or else the innermost one around it
    // (around the fold when the line heads one already); the lines between
    // the block's first and last line are hidden, and a caret among them
    // goes to the first. Unfold opens the fold the line heads. A caret put
    // on a hidden line (Go To Line, a search) opens the folds that hide it.
    const secedit::Folds& GetFolds() const { return m_folds; }
    BOOL FoldBlockAt(int line);
    BOOL UnfoldAt(int line);
    void UnfoldAll();
    // A click on the gutter's fold mark of `line`.
    void ToggleFoldAt(int line);
    // Whether the gutter shows a fold mark on `line`, and whether folded.
    BOOL HasFoldMark(int line) const;
    void OnFoldBlock();
    void OnUnfoldBlock();
    void OnUnfoldAll();
    // Word wrap (View > Word Wrap, this view's own): a line wider than the
    // window goes on in rows below it; the line numbers, marks and every
    // position stay those of the text's lines. Up and Down and the wheel go
    // row by row; the scroll bar counts lines; nothing scrolls sideways.
    BOOL GetWordWrap() const { return m_bWordWrap; }
    void SetWordWrap(BOOL wrap);
    void OnWordWrap();
    void OnUpdateWordWrap(CCmdUI* pCmdUI);
    // The rows `line` is shown in (one when lines are not wrapped).
    std::vector<secedit::RowStart> RowsOfLine(int line) const;
    // The first shown row of the top line (0 unless wrapping).
    int GetTopSubRow() const { return m_nTopSubRow; }
    // Closing brackets and quotes as they are typed (AutoClose.h), an option
    // of the whole program that is off until switched on.
    static BOOL GetAutoClose();
    static void SetAutoClose(BOOL on);
    void OnAutoClose();
    void OnUpdateAutoClose(CCmdUI* pCmdUI);
    // Rows are the shown lines in order (a row is its line when nothing is folded).
    int RowOfLine(int line) const { return m_folds.RowOf(line); }
    int LineOfRow(int row) const { return m_folds.LineOfRow(row); }
    int GetRowCount() const { return GetLineCount() - m_folds.HiddenBefore(GetLineCount()); }
    int NextShownLine(int line) const { return m_folds.NextShown(line); }
    int PreviousShownLine(int line) const { return m_folds.PreviousShown(line); }

    // State.
    void SetReadOnly(BOOL bReadOnly);
    BOOL IsReadOnly() const;
    // The number shown for line 0 (the status bar shows caret line + base).
    int GetLineNumberBase() const { return m_nLineNumberBase; }
    void SetLineNumberBase(int base) { m_nLineNumberBase = base; }
    // Set to 1 by the find commands before the find dialog opens.
    int m_nFindRequest = 0;

    // Presentation state: cell of a character and the first shown line and
    // column. Points are in the viewport's client coordinates.
    virtual CPoint LineColToPoint(const SECEditLineCol& position, CDC* pDC);
    virtual SECEditLineCol PointToLineCol(CPoint point, CDC* pDC);
    int GetTopLine() const { return m_nTopLine; }
    void SetTopLine(int line);
    int GetLeftCol() const { return m_nLeftCol; }
    void SetLeftCol(int col);
    // Gives the window's scroll bars the text's lines and the shown lines'
    // columns, and the first shown line and column.
    void UpdateScrollBars();
    // Lines and columns that fit in the viewport (at least 1 each).
    int GetVisibleLineCount() const;
    int VisibleColumnCount() const;
    // The column on screen of a text column (tabs expanded).
    int VisualColumn(int line, int col) const;
    int TextColumn(int line, int visualCol) const;
    CSize CellSize() const { return {m_nCharWidth, m_nLineHeight}; }
    void SetCellSize(CSize cell);

    // Zoom of this view, in points added to the language's font size; the
    // size shown stays within kMinPointSize..kMaxPointSize.
    int GetZoom() const { return m_nZoom; }
    void SetZoom(int points);
    int GetShownPointSize() const;
    static constexpr int kMinPointSize = 4;
    static constexpr int kMaxPointSize = 72;

    // The line-number gutter left of the text: wide enough for the last
    // line's number and a blank cell either side (0 when it is switched off).
    // The text's points start right of it.
    int GetGutterWidth() const;
    BOOL GetShowGutter() const { return m_bShowGutter; }
    // Blanks and tabs drawn as marks (View > Show Whitespace), per view.
    BOOL GetShowWhitespace() const { return m_bShowWhitespace; }
    void OnShowWhitespace();
    void OnUpdateShowWhitespace(CCmdUI* pCmdUI);
    void SetShowGutter(BOOL show) { m_bShowGutter = show; }

    // Bookmarks (the commands of SECEditCommands.h): Toggle sets or clears
    // one on the caret's line; Next and Previous move the caret to the next
    // and the previous bookmarked line.
    void ToggleBookmark();
    void GoToBookmark(BOOL bForward);
    void OnNextBookmark();
    void OnPreviousBookmark();

    // Find and replace.
    static SECEditFindReplaceState& GetFindReplaceState();
    // Runs the find dialog (TRUE) or the find-and-replace dialog (FALSE).
    virtual void ShowFindReplaceDlg(BOOL bFindOnly);
    // Hides the find dialog while it is open for this controller.
    void HideFindReplaceDlg();

    // Window messages, in the order the viewport passes them.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Whether a key press would change the text (typing, deleting, a line
    // break), with the Control key as the controller last saw it; keys that
    // move, search, mark or run commands change nothing here.
    BOOL KeyChangesText(WPARAM key) const;
    // Dispatches a window message through the command table; answers whether handled.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseHWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    // Drag and drop; this host delivers no dragged data, so nothing is accepted.
    virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

    // Edit commands.
    virtual void OnEditCopy();
    virtual void OnEditCut();
    virtual void OnEditPaste();
    virtual void OnEditUndo();
    virtual void OnEditRedo();
    virtual void OnEditSelectAll();
    virtual void OnEditFind();
    virtual void OnEditReplace();
    virtual void OnUpdateEditCopy(CCmdUI* pCmdUI);
    virtual void OnUpdateEditCut(CCmdUI* pCmdUI);
    virtual void OnUpdateEditPaste(CCmdUI* pCmdUI);
    virtual void OnUpdateEditUndo(CCmdUI* pCmdUI);
    virtual void OnUpdateEditRedo(CCmdUI* pCmdUI);

    // Line commands (SECEditCommands.h).
    void OnToggleComment();
    void OnDeleteLine();
    void OnMoveLinesUp();
    void OnMoveLinesDown();
    void OnDuplicateLines();
    void OnJoinLines();
    void OnUpperCase();
    void OnLowerCase();
    void OnDeleteWordLeft();
    void OnDeleteWordRight();
    void OnFindNext();
    void OnFindPrevious();
    void OnFindWord();
    void OnMatchingPair();
    // The word the caret stands in or touches (empty at the caret when none).
    SECEditLineColPair WordAtCaret() const;
    std::string FindTextAtCaret() const;
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomReset();
    void OnUpdateLineCommand(CCmdUI* pCmdUI);
    void OnUpdateOverstrike(CCmdUI* pCmdUI);
    // The command the key chord of a key-down message runs with the keys now
    // held, or 0.
    UINT CommandOfKey(const MSG& message) const;

    // Column selection (Alt+drag, Alt+Shift+arrows): lines firstLine..lastLine
    // between the screen columns left and right.
    struct ColumnRect {
        int firstLine;
        int lastLine;
        int left;
        int right;
    };
    BOOL IsColumnSelecting() const { return m_bColumnMode; }
    ColumnRect GetColumnRect() const;
    void ExtendColumnSelection(SECEditLineCol to);
    void EndColumnSelection();
    std::string ColumnText() const;
    enum class ColumnDelete { after, before };
    BOOL ColumnEdit(std::string_view typed, ColumnDelete deletion);
    // Cut of a column selection: copies the rectangle and removes it.
    void CutColumn();
    // Paste of a rectangle that Copy or Cut of a column selection put on the
    // clipboard (text is what the clipboard holds); false when the text is
    // none, so that it is pasted as usual.
    bool PasteColumn(const std::string& text);

    // The last text the controller put in the status bar's message pane.
    const std::string& GetStatusText() const { return m_statusText; }
    void ShowStatusText(const std::string& text);

    // Puts `text` in place of each range (each within one line, in any
    // order) as one undo step. Refused, changing nothing, when the text may
    // not change now or a range touches text the controller keeps (both say
    // why in the status bar).
    BOOL ReplaceRanges(std::vector<SECEditLineColPair> ranges, const std::string& text);
    // Whether the user may change the text now; the component asks only
    // whether it is read-only.
    virtual BOOL MayChangeText();

    DECLARE_MESSAGE_MAP()

protected:
    // Moves the caret; extends the selection while selecting, else clears it.
    void MoveCaretSelecting(SECEditLineCol to);
    // Types one character at the caret (insert or overstrike).
    void TypeCharacter(char c);
    // Replaces the selection with typed text (merging into the typed word).
    void ReplaceSelectionTyped(std::string_view text);
    // Return: a line break and the indentation of the broken line.
    void NewLine();
    void OutdentClosingWord();
    BOOL SelectionSpansLines() const;
    // Tab (indent TRUE) or Shift+Tab on the selected lines.
    void IndentSelectedLines(BOOL indent);
    BOOL CopySelectionToClipboard();
    // Remembers what a copy put on the clipboard: a rectangle is pasted as one.
    void RememberCopy(const std::string& text);

    // Answers TRUE to refuse a line command on the text of `range` (having
    // said why in the status bar); the component refuses none.
    virtual BOOL RefuseLineEdit(const SECEditLineColPair& range, secedit::LineEdit edit);
    // Whether the text is code with comments (Toggle Comment works).
    virtual BOOL CommentsCode() const { return TRUE; }
    std::string LineText(int line) const;
    // The lines of the selection (a last line reached only at column 0 left
    // out), or the caret's line.
    void SelectedLines(int& first, int& last) const;

private:
    bool MayRunLineCommand(int first, int last, secedit::LineEdit edit);
    bool MayRunLineCommand(const SECEditLineColPair& range, secedit::LineEdit edit);
    void ReplaceLines(int first, int last, const std::vector<std::string>& lines);
    void ToggleCommentInLine(const SECEditLineColPair& range);
    void MoveLines(bool down);
    void FindAgain(BOOL bForward);
    BOOL ColumnArrowKey(UINT key);
    BOOL ReplaceColumn(const ColumnRect& rect, const std::vector<std::string>& texts, int advance);
    bool IsTripleClick(CPoint point) const;
    int VisualOfPoint(CPoint point) const;
    void ChangeCase(bool upper);
    void DeleteWord(bool left);
    void ApplyCaret(SECEditLineCol to, BOOL bUpdate);
    void FoldsChanged();
    bool TypeAutoClosed(char c);
    // Rows from the window's first row down to row `row` of `line` (negative above it).
    long long WrappedRowsFromTop(int line, int row) const;
    CPoint WrappedPoint(const SECEditLineCol& position, int width, int height) const;
    SECEditLineCol WrappedPointToLineCol(CPoint point, int width, int height) const;
    void WrappedCaretVertical(bool down);
    bool WrappedMakeCaretVisible();
    void ScrollWrappedRows(int rows);
    // PageUp and PageDown of wrapped lines: the window and the caret go a page of rows.
    void PageWrapped(bool down, int page);
    bool DeleteEmptyPair();
    bool InCodeAt(int line, int col) const;
    SECEditLineCol WordLeft(SECEditLineCol from) const;
    SECEditLineCol WordRight(SECEditLineCol from) const;

    SECEdit* m_pModel = nullptr;
    SECEditViewport* m_pViewport = nullptr;
    SECEditLineCol m_caret;
    SECEditSelection m_sel;  // invariant: m_sel.End() == m_caret
    secedit::Folds m_folds;  // invariant: the caret's line is shown
    int m_nGoalVisualCol = -1;  // column that up and down keep, -1 for the caret's
    int m_nTopLine = 0;
    int m_nLeftCol = 0;  // first shown visual column
    int m_nCharWidth = 8;
    int m_nLineHeight = 16;
    int m_nLineNumberBase = 1;
    int m_nZoom = 0;
    BOOL m_bShowGutter = TRUE;
    BOOL m_bShowWhitespace = FALSE;
    BOOL m_bWordWrap = FALSE;
    int m_nTopSubRow = 0;
    BOOL m_bShowSelAlways = FALSE;
    BOOL m_bMouseSelecting = FALSE;
    BOOL m_bShift = FALSE;
    BOOL m_bControl = FALSE;
    std::string m_statusText;
    BOOL m_bColumnMode = FALSE;
    SECEditLineCol m_colAnchor;  // line and screen column of the column selection's corners
    SECEditLineCol m_colCaret;
    // The last double click, for a triple click that selects its line.
    struct DoubleClick {
        std::chrono::steady_clock::time_point when;
        CPoint point;
    };
    std::optional<DoubleClick> m_lastDoubleClick;
    static constexpr std::chrono::milliseconds kTripleClickTime{500};
};
