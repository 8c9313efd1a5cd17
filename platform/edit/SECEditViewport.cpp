/*
 * Paints the rows of a text model into a device context and turns the model's change notices into
 * stale areas of the window. Draw selects the font, then DrawWithFont measures the cell, finds the
 * first row to show and paints downwards row by row, with the caret last. Changes arrive through
 * OnUpdate, which lets the controller follow them before the repaint is worked out, and end in
 * InvalidateLines. Both paths rest on the controller's cell size, folds and scroll position, so
 * the row arithmetic of one has to agree with that of the other.
 */
#include "platform/edit/SECEditViewport.h"

#include "platform/afx/Wnd.h"
#include "platform/edit/ColorScheme.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"

#include <algorithm>
#include <climits>

SECEditViewport::~SECEditViewport()
{
    // The model is borrowed but used here, so it must outlive the viewport or be taken away first
    // with SetModel(nullptr).
    if (m_pModel)
        m_pModel->RemoveObserver(this);
}

void SECEditViewport::SetModel(SECEdit* pModel)
{
    // Leaving the old model before joining the new one keeps a single registration, even when the
    // same model is set twice.
    if (m_pModel)
        m_pModel->RemoveObserver(this);
    m_pModel = pModel;
    if (m_pModel)
        m_pModel->AddObserver(this);
    // Without a controller the model is just remembered; AttachController hands it over later, so
    // the two calls may come in either order.
    if (GetController())
        GetController()->SetModel(pModel);
}

BOOL SECEditViewport::CreateController()
{
    // A controller that is already set is kept, so calling this again does not replace it.
    if (!GetController())
        AttachController(new SECEditController, TRUE);
    return GetController() != nullptr;
}

void SECEditViewport::AttachController(SECEditController* pController, BOOL bOwn)
{
    SetController(pController, bOwn);
    // Null leaves the viewport without a controller; drawing and invalidating then return early.
    if (!pController)
        return;
    pController->SetViewport(this);
    pController->SetModel(m_pModel);
}

// Starts from the scheme's colours and lets the colour entry override them. For the background a
// bookmark outranks the caret's line, and an entry with a background of its own outranks both.
// With the default line of -1 neither mark applies, which is how the area below the text gets its
// plain background.
SECEditColorRecord SECEditViewport::ColorsOf(int colorIndex, int line) const
{
    const bool marked = m_pModel && line >= 0 && (m_pModel->GetItemData(line) & SECEDIT_BOOKMARKS);
    const secedit::ColorScheme& scheme = secedit::CurrentScheme();
    // The caret's line is marked across the view.
    const bool current = line >= 0 && GetController() && GetController()->GetCaretLine() == line;
    SECEditColorRecord record{scheme.text, marked    ? scheme.bookmarkWindow
                                           : current ? scheme.currentLineWindow
                                                     : scheme.window};
    const SECEditColorEntry* entry = m_pModel ? m_pModel->GetLangPtr()->GetColor(colorIndex) : nullptr;
    if (!entry)
        return record;
    // The scheme may replace an entry's text colour by the entry's name; the background below is
    // taken from the entry unchanged.
    if (!entry->autoForeground)
        record.foreground = secedit::SchemeColor(entry->name, entry->foreground);
    // In a dark scheme an entry whose background is the light scheme's white counts as automatic;
    // otherwise its text would stand on white blocks.
    if (!entry->autoBackground && !(secedit::IsDarkScheme() && entry->background == kDefaultWindow))
        record.background = entry->background;
    return record;
}

// The text is drawn in the language's font at the view's zoom.
void SECEditViewport::Draw(CDC* pDC)
{
    CWnd* wnd = GetViewportWindow();
    SECEditController* controller = GetController();
    if (!pDC || !wnd || !controller || !m_pModel)
        return;
    CFont font;
    // CreatePointFont takes tenths of a point, so a shown size of 10 is passed as 100.
    font.CreatePointFont(controller->GetShownPointSize() * 10, m_pModel->GetLangPtr()->GetFontName().c_str());
    CFont* before = pDC->SelectObject(&font);
    DrawWithFont(pDC, wnd, controller);
    // The former font goes back before `font` is destroyed at the end of this function, as a font
    // must not be deleted while a device context still has it selected.
    pDC->SelectObject(before);
}

void SECEditViewport::DrawWithFont(CDC* pDC, CWnd* wnd, SECEditController* controller)
{
    // The cell is measured with the font Draw has just selected and stored before the scroll bars
    // and positions are worked out. InvalidateLines later turns rows into pixels with this same
    // size.
    controller->SetCellSize({pDC->GetCharWidth(), pDC->GetLineHeight()});
    CRect client;
    wnd->GetClientRect(&client);
    controller->UpdateScrollBars();
    const int height = pDC->GetLineHeight();
    // Only the lines that fit in the window and meet the part to draw are drawn.
    CRect box = client;
    pDC->GetClipBox(&box);
    const bool wrap = controller->GetWordWrap() != FALSE;
    // Rows wholly above the part to draw are jumped over: with box.top at 100 and a height of 16,
    // 6 rows are skipped and drawing starts at y = 96. With word wrap nothing is skipped here; the
    // loop steps through those rows without drawing them.
    const int skipped = wrap ? 0 : std::max(0, box.top / height);
    // The skip is added to a row, not to a line number, because lines hidden in a fold take up no
    // row.
    const int first = controller->LineOfRow(controller->RowOfLine(controller->GetTopLine()) + skipped);
    const int count = m_pModel->GetLineCount();
    const int bottom = std::min(client.bottom, box.bottom);
    int y = skipped * height;
    // The selection shows while the window has the focus, or always when asked.
    const bool showSelection = controller->GetShowSelAlways() || CWnd::GetFocus() == wnd;
    const int gutter = controller->GetGutterWidth();
    // Remembered so that OnUpdate can tell when the gutter's width has changed since this drawing.
    m_drawnGutterWidth = gutter;
    for (int line = first; line < count && y < bottom; line = controller->NextShownLine(line)) {
        const std::vector<secedit::RowStart> rows = controller->RowsOfLine(line);
        const std::size_t size = rows.size();
        // With word wrap the window may begin in the middle of a line, so its first line starts at
        // the top sub-row and later lines at 0.
        for (std::size_t sub = line == first && wrap ? static_cast<std::size_t>(controller->GetTopSubRow()) : 0;
             sub < size && y < bottom; ++sub, y += height) {
            // Each row ends where the next one starts. If a wrapped line's rows start at columns 0
            // and 80, the first shows columns 0 to 79 and the second runs from 80 with INT_MAX as
            // its limit, leaving the window's edge to cut it.
            const Row row{y, wrap ? rows[sub].visual : controller->GetLeftCol(),
                          sub + 1 < size ? rows[sub + 1].visual : INT_MAX, sub == 0, sub + 1 == size};
            // A row that ends at or above the clip still advances y, which keeps the rows below it
            // in place.
            if (y + height > box.top)
                DrawRow(pDC, line, row, client, showSelection);
        }
    }
    // The text ended above the bottom, so the rest is filled here, gutter and text area apart; no
    // row covers it.
    if (y < bottom) {
        if (gutter > 0)
            pDC->FillSolidRect(CRect(client.left, y, client.left + gutter, bottom),
                               secedit::CurrentScheme().gutterWindow);
        FillBackgroundRect(pDC, CRect(client.left + gutter, y, client.right, bottom), ColorsOf(0).background);
    }
    const SECEditLineCol caret = controller->GetCaret();
    const CPoint at = controller->LineColToPoint(caret, pDC);
    // A caret scrolled to the left would land on the line numbers, hence the test against the
    // gutter.
    if (at.y >= 0 && at.y < client.bottom && at.x >= gutter)
        // Overstrike shows a block caret over the character it replaces.
        pDC->DrawCaret(CRect(at.x, at.y, at.x + (m_pModel->GetOverStrike() ? pDC->GetCharWidth() : 2), at.y + height));
}

void SECEditViewport::DrawRow(CDC* pDC, int line, const Row& row, const CRect& client, bool showSelection)
{
    // The order matters: drawing the line fills its cells with background, which would wipe out an
    // underline or a selection drawn earlier.
    DrawGutter(pDC, line, row);
    DrawLine(pDC, line, row, client);
    DrawDiagnostic(pDC, line, row, client);
    if (showSelection)
        DrawSelection(pDC, line, row);
}

// The line's number, right-aligned with a blank cell after it, on its first
// row; the caret's line is marked.
void SECEditViewport::DrawGutter(CDC* pDC, int line, const Row& row)
{
    const int y = row.y;
    SECEditController* controller = GetController();
    const int gutter = controller->GetGutterWidth();
    if (gutter <= 0)
        return;
    const bool current = line == controller->GetCaret().nLine;
    const secedit::ColorScheme& scheme = secedit::CurrentScheme();
    // A diagnostic outranks the caret's line for the gutter's background, while the number's own
    // colour still follows the caret.
    const COLORREF window = m_diagnostics.At(line) ? scheme.diagnosticGutterWindow
                            : current               ? scheme.currentLineGutterWindow
                                                    : scheme.gutterWindow;
    const SECEditColorRecord record{current ? scheme.currentLineGutterText : scheme.gutterText, window};
    // Filled before the test for the first row, so that the continuation rows of a wrapped line
    // get a gutter without a number.
    pDC->FillSolidRect(CRect(0, y, gutter, y + pDC->GetLineHeight()), record.background);
    if (!row.first)
        return;
    const std::string number = std::to_string(line + controller->GetLineNumberBase());
    // With a gutter of 48 pixels, cells of 8 and the number "42", x is 48 - 3 * 8 = 24: the digits
    // take 24 to 39 and the last cell stays blank.
    const int x = gutter - (static_cast<int>(number.size()) + 1) * pDC->GetCharWidth();
    pDC->DrawTextRun(x, y, number, record);
    if (controller->HasFoldMark(line))
        DrawFoldMark(pDC, y, controller->GetFolds().HeadedBy(line) != nullptr, record.foreground);
}

// A box in the gutter's first cell: a minus where a block can fold, a plus
// where it is folded.
void SECEditViewport::DrawFoldMark(CDC* pDC, int y, bool folded, COLORREF colour)
{
    const int cell = pDC->GetCharWidth();
    // At least 5, which leaves one pixel for the bar after the border and a one-pixel space on
    // either side. A cell 8 wide and 16 high gives 6 | 1 = 7, with the bars at offset 3.
    const int size = std::max(5, std::min(cell, pDC->GetLineHeight()) - 2) | 1;  // odd: the bars stand in its middle
    const int left = (cell - size) / 2;
    const int top = y + (pDC->GetLineHeight() - size) / 2;
    const int mid = size / 2;
    pDC->FillSolidRect(CRect(left, top, left + size, top + 1), colour);
    pDC->FillSolidRect(CRect(left, top + size - 1, left + size, top + size), colour);
    pDC->FillSolidRect(CRect(left, top, left + 1, top + size), colour);
    pDC->FillSolidRect(CRect(left + size - 1, top, left + size, top + size), colour);
    pDC->FillSolidRect(CRect(left + 2, top + mid, left + size - 2, top + mid + 1), colour);
    if (folded)
        pDC->FillSolidRect(CRect(left + mid, top + 2, left + mid + 1, top + size - 2), colour);
}

// Draws a line run by run; tabs are drawn as the blanks they stand for, and
// runs left of the first shown column are skipped.
void SECEditViewport::DrawLine(CDC* pDC, int line, const Row& row, const CRect& client)
{
    SECEditController* controller = GetController();
    const int y = row.y;
    const int width = pDC->GetCharWidth();
    const int tab = m_pModel->GetLangPtr()->GetTabSize();
    const int left = row.left;
    const int gutter = controller->GetGutterWidth();
    std::string text;
    m_pModel->GetTextBlock(text, line, 0, -1, -1);
    SECEditColorRuns runs;
    m_pModel->GetLineColorRuns(line, runs);
    // `column` counts characters of the text and `visual` counts screen cells; they drift apart at
    // each tab that fills more than one cell.
    int column = 0;
    int visual = 0;
    const int length = static_cast<int>(text.size());
    for (const SECEditColorRun& run : runs) {
        // Runs beyond the text (a colouring hook may append too much) are cut.
        const int runEnd = std::min(length, column + static_cast<int>(run.length));
        std::string shown;
        for (int i = column; i < runEnd; ++i) {
            if (text[i] == '\t') {
                // The next multiple of the tab size: with tabs of 4, a tab at cell 5 reaches 8 and
                // adds 3 blanks, and one at cell 4 adds all 4.
                const int next = (visual / tab + 1) * tab;
                shown.append(static_cast<std::size_t>(next - visual), ' ');
                visual = next;
            } else {
                shown += text[i];
                ++visual;
            }
        }
        column = runEnd;
        if (shown.empty())
            continue;
        const int startVisual = visual - static_cast<int>(shown.size());
        // This test comes after the expansion because the tabs of a hidden run still decide where
        // later runs stand.
        if (visual <= left)
            continue;
        if (startVisual >= row.right)
            break;
        // Cuts the part of the run left of the first shown column. For left = 10 and a run over
        // cells 6 to 14, skip is 4, x falls exactly on the gutter's edge and 5 cells are drawn.
        const int skip = std::max(0, left - startVisual);
        const int x = gutter + (startVisual + skip - left) * width;
        if (x >= client.right)
            break;
        // Looked up anew for each run, since DrawBlock takes the record by non-const reference and
        // an override may change it.
        SECEditColorRecord record = ColorsOf(run.color, line);
        const std::string_view piece = std::string_view(shown).substr(
            static_cast<std::size_t>(skip), static_cast<std::size_t>(std::min(visual, row.right) - startVisual - skip));
        DrawBlock(pDC, line, CRect(x, y, x + static_cast<int>(piece.size()) * width, y + pDC->GetLineHeight()),
                  piece, record);
    }
    // Drawn after the runs because it paints over cells they have already filled.
    if (m_pair) {
        for (const secedit::PairSpan& span : {m_pair->at, m_pair->partner})
            if (span.start.nLine == line)
                DrawPairMark(pDC, line, row, span, runs);
    }
    if (controller->GetShowWhitespace())
        DrawWhitespace(pDC, line, row, text);
    // A line that ends left of the first shown column gives 0 here, so the whole row is filled.
    // Leaving the loop early is harmless: `end` then lies at the row's limit or beyond the window.
    int end = gutter + std::max(0, std::min(visual, row.right) - left) * width;
    if (row.last && controller->GetFolds().HeadedBy(line))
        end = DrawFoldedMark(pDC, line, end, y);
    if (end < client.right)
        FillBackgroundRect(pDC, CRect(end, y, client.right, y + pDC->GetLineHeight()), ColorsOf(0, line).background);
}

// After a folded block's first line, a marked " ... " stands for its hidden
// lines; answers where the marked cells end.
int SECEditViewport::DrawFoldedMark(CDC* pDC, int line, int x, int y)
{
    // One blank cell in the line's own background parts the text from the mark. For x = 100 and a
    // width of 8, the blank takes 100 to 107, the five marked cells 108 to 147, and the answer is
    // 148.
    const int width = pDC->GetCharWidth();
    FillBackgroundRect(pDC, CRect(x, y, x + width, y + pDC->GetLineHeight()), ColorsOf(0, line).background);
    const secedit::ColorScheme& scheme = secedit::CurrentScheme();
    const SECEditColorRecord record{scheme.gutterText, scheme.pairWindow};
    const std::string_view mark = " ... ";
    const CRect rect(x + width, y, x + width * (1 + static_cast<int>(mark.size())), y + pDC->GetLineHeight());
    pDC->FillSolidRect(rect, record.background);
    pDC->DrawTextRun(rect.left, y, mark, record);
    return rect.right;
}

// Shown whitespace: a middle dot on each blank, a guillemet where a tab begins.
void SECEditViewport::DrawWhitespace(CDC* pDC, int line, const Row& row, const std::string& text)
{
    SECEditController* controller = GetController();
    const int y = row.y;
    const int width = pDC->GetCharWidth();
    const int left = row.left;
    const int tab = m_pModel->GetLangPtr()->GetTabSize();
    const SECEditColorRecord record{secedit::CurrentScheme().whitespace, ColorsOf(0, line).background};
    int visual = 0;
    // Walks from the line's start even for a later row, because a tab's width depends on the cells
    // before it. The tab rule has to match DrawLine's, or the marks would miss their blanks.
    for (char c : text) {
        const int next = c == '\t' ? (visual / tab + 1) * tab : visual + 1;
        if ((c == ' ' || c == '\t') && visual >= left && visual < row.right)
            pDC->DrawTextRun(controller->GetGutterWidth() + (visual - left) * width, y, c == ' ' ? "\xB7" : "\xBB",
                             record);
        visual = next;
    }
}

// Draws a bracket or keyword of the pair again, in its run's text colour on
// the pair's background.
void SECEditViewport::DrawPairMark(CDC* pDC, int line, const Row& row, const secedit::PairSpan& span,
                                   const SECEditColorRuns& runs)
{
    SECEditController* controller = GetController();
    const int y = row.y;
    const int at = controller->VisualColumn(line, span.start.nCol);
    // Judged by the first character alone, so on a wrapped line the mark is drawn with the row
    // that holds its start.
    if (at < row.left || at >= row.right)
        return;
    const int visual = at - row.left;
    int color = 0;
    int covered = 0;
    for (const SECEditColorRun& run : runs) {
        covered += run.length;
        // The comparison is strict because a run ends before column `covered`. With runs of 5 and
        // 3 characters, column 5 belongs to the second. Colour entry 0 stays if the runs do not
        // reach the column.
        if (covered > span.start.nCol) {
            color = run.color;
            break;
        }
    }
    std::string text;
    m_pModel->GetTextBlock(text, line, span.start.nCol, line, span.start.nCol + span.length);
    SECEditColorRecord record = ColorsOf(color, line);
    record.background = secedit::CurrentScheme().pairWindow;
    const int width = pDC->GetCharWidth();
    const int x = controller->GetGutterWidth() + visual * width;
    DrawBlock(pDC, line, CRect(x, y, x + static_cast<int>(text.size()) * width, y + pDC->GetLineHeight()), text,
              record);
}

void SECEditViewport::DrawSelection(CDC* pDC, int line, const Row& row)
{
    SECEditController* controller = GetController();
    const int y = row.y;
    const int width = pDC->GetCharWidth();
    const int gutter = controller->GetGutterWidth();
    if (controller->IsColumnSelecting()) {
        const SECEditController::ColumnRect rect = controller->GetColumnRect();
        // The rectangle is drawn on a wrapped line's first row and not repeated on its other rows.
        if (line < rect.firstLine || line > rect.lastLine || !row.first)
            return;
        const int x = gutter + (rect.left - row.left) * width;
        // A rectangle of no width shows as a thin bar on each of its lines.
        const int right = rect.right > rect.left ? x + (rect.right - rect.left) * width : x + 2;
        pDC->DrawSelection(CRect(x, y, right, y + pDC->GetLineHeight()));
        return;
    }
    SECEditLineColPair range;
    if (!controller->GetSelection(range) || line < range.start.nLine || line > range.end.nLine)
        return;
    const int from = line == range.start.nLine ? range.start.nCol : 0;
    // A selected line end shows as one selected cell.
    const int lineLength = m_pModel->GetLineLength(line);
    // One past the length stands for the line's end, which is selected when the selection goes on
    // to the next line.
    const int to = line == range.end.nLine ? range.end.nCol : lineLength + 1;
    const int a = std::max(row.left, controller->VisualColumn(line, from));
    // VisualColumn is asked for a column within the line, and the cell for the line's end is added
    // afterwards. In a 10-character line without tabs, selected from column 4 into the next line,
    // a is 4 and b is 10 + 1 = 11, so 7 cells are marked. Rows the selection does not meet end up
    // with b <= a.
    const int b = std::min(row.right, controller->VisualColumn(line, std::min(to, lineLength)) + (to > lineLength ? 1 : 0));
    if (b > a)
        pDC->DrawSelection(CRect(gutter + (a - row.left) * width, y, gutter + (b - row.left) * width, y + pDC->GetLineHeight()));
}

// Fills before writing the text, which the fill would otherwise cover. The line number is unused
// here but reaches overrides.
void SECEditViewport::DrawBlock(CDC* pDC, int, const CRect& rect, std::string_view text, SECEditColorRecord& record)
{
    pDC->FillSolidRect(rect, record.background);
    pDC->DrawTextRun(rect.left, rect.top, text, record);
}

// The blank areas beside and below the text pass through here, so an override can paint them; the
// gutter is filled directly instead.
void SECEditViewport::FillBackgroundRect(CDC* pDC, const CRect& rect, COLORREF colour)
{
    pDC->FillSolidRect(rect, colour);
}

void SECEditViewport::OnUpdate(SECEdit*, const SECEditUpdate& update)
{
    CWnd* wnd = GetViewportWindow();
    // The controller follows the change first, because the gutter width, pair marks and rows used
    // below are asked of it.
    const bool foldsMoved = GetController() && GetController()->FollowModelChange(update);
    // Done before the test for a window, so that GetPairMarks stays current for a viewport that
    // has none.
    UpdatePairMarks();
    if (!wnd)
        return;
    if (foldsMoved) {
        InvalidateLines(0, -1);
        return;
    }
    // A wider or narrower gutter moves every line.
    if (GetController() && GetController()->GetGutterWidth() != m_drawnGutterWidth) {
        InvalidateLines(0, -1);
        return;
    }
    if (update.kind != SECEditUpdate::lines || update.nLinesAdded != 0) {
        // Lines moved: everything below the change is drawn anew.
        InvalidateLines(update.kind == SECEditUpdate::lines ? update.nFirstLine : 0, -1);
        return;
    }
    InvalidateLines(update.nFirstLine, update.nLastLine);
}

// Marks the rows from `first` to `last` as stale without drawing them; a negative `last` means
// down to the window's bottom. The background is not erased, as Draw fills the cells itself.
void SECEditViewport::InvalidateLines(int first, int last)
{
    CWnd* wnd = GetViewportWindow();
    SECEditController* controller = GetController();
    if (!wnd || !controller)
        return;
    CRect client;
    wnd->GetClientRect(&client);
    // A wrapped line's rows move the lines below it: from its first row down.
    if (controller->GetWordWrap()) {
        // `last` plays no part with word wrap. A first line above the window is clamped to its
        // top, which repaints everything shown.
        const long long top = controller->LineColToPoint({first, 0}, nullptr).y;
        CRect below(client.left, static_cast<int>(std::clamp<long long>(top, client.top, client.bottom)), client.right,
                    client.bottom);
        if (!below.IsRectEmpty())
            wnd->InvalidateRect(&below, FALSE);
        return;
    }
    // In 64 bits: far-away lines would overflow pixel coordinates.
    const long long height = controller->CellSize().cy;
    const long long topRow = controller->RowOfLine(controller->GetTopLine());
    // Pixels are counted from the top row. With row 100 at the top and a height of 16, rows 103 to
    // 104 give 48 to 80.
    const long long top = (controller->RowOfLine(first) - topRow) * height;
    const long long bottom = last < 0 ? client.bottom : (controller->RowOfLine(last) - topRow + 1) * height;
    CRect lines(client.left, static_cast<int>(std::clamp<long long>(top, client.top, client.bottom)), client.right,
                static_cast<int>(std::clamp<long long>(bottom, client.top, client.bottom)));
    // Lines wholly above or below the window are clamped to an empty rectangle and cost no
    // repaint.
    if (lines.IsRectEmpty())
        return;
    wnd->InvalidateRect(&lines, FALSE);
}

void SECEditViewport::UpdatePairMarks()
{
    SECEditController* controller = GetController();
    std::optional<secedit::PairMatch> pair;
    // Without a model or a controller the new pair stays empty, which removes an old mark.
    if (m_pModel && controller)
        pair = secedit::FindPair(*m_pModel, controller->GetCaret());
    if (pair == m_pair)
        return;
    // InvalidatePair reads m_pair, so it runs once for the lines losing their marks and, after the
    // assignment, once for those gaining them.
    InvalidatePair();
    m_pair = pair;
    InvalidatePair();
}

void SECEditViewport::InvalidatePair()
{
    if (!m_pair)
        return;
    InvalidateLines(m_pair->at.start.nLine, m_pair->at.start.nLine);
    InvalidateLines(m_pair->partner.start.nLine, m_pair->partner.start.nLine);
}

// A line under the text from the diagnostic's column to the line's end (one
// cell at least, so that a fault at the end of a line shows).
void SECEditViewport::DrawDiagnostic(CDC* pDC, int line, const Row& row, const CRect& client)
{
    const secedit::LineDiagnostic* diagnostic = m_diagnostics.At(line);
    if (!diagnostic)
        return;
    SECEditController* controller = GetController();
    const int y = row.y;
    const int gutter = controller->GetGutterWidth();
    const int width = pDC->GetCharWidth();
    const int left = row.left;
    const int start = controller->VisualColumn(line, diagnostic->column);
    // For a diagnostic at column 10 of a 10-character line without tabs, start is 10 and end is
    // raised to 11, giving the one cell.
    const int end = std::max(start + 1, controller->VisualColumn(line, m_pModel->GetLineLength(line)));
    if (end <= row.left || start >= row.right)
        return;
    const int from = std::max(start, row.left) - left;
    // Taking the smaller end first keeps a last row's INT_MAX out of the multiplication by the
    // cell width.
    const int to = std::min(end, row.right) - left;
    const int x1 = gutter + std::max(0, from) * width;
    const int x2 = std::min<int>(client.right, gutter + to * width);
    if (x2 <= x1)
        return;
    const int bottom = y + pDC->GetLineHeight();
    pDC->FillSolidRect(CRect(x1, bottom - 2, x2, bottom), secedit::CurrentScheme().diagnosticUnderline);
}

void SECEditViewport::SetDiagnostics(std::vector<secedit::LineDiagnostic> diagnostics)
{
    // Reads the set held at the time of the call: the first call covers lines that may lose their
    // mark, the second those that may gain one.
    const auto invalidateAll = [this] {
        for (const secedit::LineDiagnostic& d : m_diagnostics.All())
            InvalidateLines(d.line, d.line);
    };
    invalidateAll();
    m_diagnostics.Set(std::move(diagnostics));
    invalidateAll();
}
