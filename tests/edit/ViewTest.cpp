/*
 * Tests the editor's drawing, dialog and status bar without a real screen. Most tests put a text
 * into a model, let the attached view draw on a RecordingSurface and then search the recorded
 * calls by kind, text, colour and rectangle. Dialogs and status panes go through a scripted host
 * instead, which is given its answers beforehand and asked afterwards what it received. Several
 * checks turn pixels into lines and columns and so rely on rows 16 pixels high and cells 8 pixels
 * wide.
 */
#include "EditFixture.h"

#include "platform/afx/RecordingSurface.h"
#include "platform/edit/ColorScheme.h"
#include "platform/edit/SECEditCommands.h"
#include "platform/edit/SECEditLangDlg.h"
#include "platform/edit/SECStatusBar.h"

namespace {

using hostui::DialogAction;

// A view that draws link-like lines (starting with '#') in red on grey, as a
// program's view recolours runs.
struct RecolouringView : SECEditView {
    // Grows with each run drawn, so a line can be in it more than once; the test puts it into a
    // set before comparing.
    std::vector<int> linesDrawn;
    // The text passed in may be just one run of the line, so the test for '#' reads the whole line
    // from the model.
    void DrawBlock(CDC* pDC, int line, const CRect& rect, std::string_view text, SECEditColorRecord& record) override
    {
        linesDrawn.push_back(line);
        const SECEditColorRecord saved = record;
        std::string lineText;
        GetModel()->GetTextBlock(lineText, line, 0, -1, -1);
        if (!lineText.empty() && lineText[0] == '#')
            record = {RGB(255, 0, 0), RGB(210, 210, 210)};
        SECEditView::DrawBlock(pDC, line, rect, text, record);
        // The record is the caller's own, passed by reference; without this the red on grey would
        // carry over to whatever is drawn with it next.
        record = saved;
    }
};

TEST(View, DrawsOnlyVisibleLinesWithTheirColours)
{
    // Declared first so that it is destroyed last, after the view and the model.
    hostui::ScriptedHostUi host;
    SECEdit model;
    RecolouringView view;
    view.AttachModel(&model);
    ASSERT_TRUE(view.Create(nullptr, "edit", WS_CHILD, CRect(0, 0, 640, 48), nullptr, 1));  // three lines
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += i == 501 ? "# link\r\n" : "IF x THEN\r\n";
    model.SetEditText(text);
    view.GetController()->MoveCaret(502, 0);
    afx::RecordingSurface surface;
    view.Draw(&surface);
    std::set<int> lines(view.linesDrawn.begin(), view.linesDrawn.end());
    EXPECT_EQ(lines, (std::set<int>{500, 501, 502}));
    bool sawLink = false, sawKeyword = false;
    for (const afx::DrawCall& call : surface.Calls()) {
        if (call.kind != afx::DrawCall::Kind::Text)
            continue;
        if (call.text == "# link") {
            sawLink = true;
            EXPECT_EQ(call.colours.foreground, RGB(255, 0, 0));
        }
        if (call.text == "IF") {
            sawKeyword = true;
            EXPECT_EQ(call.colours.foreground, model.GetLangPtr()->GetColor(SECEditLangConfig::colorKeyword)->foreground);
        }
    }
    EXPECT_TRUE(sawLink);
    EXPECT_TRUE(sawKeyword);
}

// Ignores the colour it is asked for, so a grey fill on the surface proves that the fill went
// through this override.
struct GreyView : SECEditView {
    void FillBackgroundRect(CDC* pDC, const CRect& rect, COLORREF) override
    {
        SECEditView::FillBackgroundRect(pDC, rect, RGB(210, 210, 210));
    }
};

TEST(View, BackgroundFillsGoThroughTheHook)
{
    hostui::ScriptedHostUi host;
    SECEdit model;
    GreyView view;
    view.AttachModel(&model);
    ASSERT_TRUE(view.Create(nullptr, "edit", WS_CHILD, CRect(0, 0, 80, 48), nullptr, 1));
    model.SetEditText("a\tb");
    afx::RecordingSurface surface;
    view.Draw(&surface);
    int fills = 0;
    for (const afx::DrawCall& call : surface.Calls())
        if (call.kind == afx::DrawCall::Kind::Fill && call.colours.background == RGB(210, 210, 210))
            ++fills;
    EXPECT_GE(fills, 2);  // after the line and below the text
    // The tab after "a" reaches to column 4 and is drawn as three blanks, in one run with the text
    // around it.
    EXPECT_EQ(surface.TextRuns(), (std::vector<std::string>{"1", "a   b"})) << "the line number, then the text";
}

using Configure = EditFixture;

// The dialog runs inside Configure, so its script has to be queued before the call. The first
// script picks a valid colour and then cancels, which must leave the model as it was. The second
// enters a bad value, goes on with a good one and ends with OK.
TEST_F(Configure, FontAndColourDialogChangesTheModelOnOkOnly)
{
    const int links = model.GetLangPtr()->FindColor("Reference Links");
    host.QueueDialogScript(secedit::IDD_LANG_CONFIG,
                           {DialogAction::Select(secedit::IDC_COLOR_LIST, links),
                            DialogAction::Type(secedit::IDC_FOREGROUND_VALUE, "102030"),
                            DialogAction::Click(secedit::IDC_FOREGROUND), DialogAction::Click(IDCANCEL)});
    EXPECT_FALSE(model.Configure());
    EXPECT_NE(model.GetLangPtr()->GetColor(links)->foreground, RGB(0x10, 0x20, 0x30));
    host.QueueDialogScript(secedit::IDD_LANG_CONFIG,
                           {DialogAction::Select(secedit::IDC_COLOR_LIST, links),
                            DialogAction::Type(secedit::IDC_FOREGROUND_VALUE, "nonsense"),
                            DialogAction::Click(secedit::IDC_FOREGROUND),
                            DialogAction::Type(secedit::IDC_FOREGROUND_VALUE, "102030"),
                            DialogAction::Click(secedit::IDC_FOREGROUND),
                            DialogAction::Type(secedit::IDC_FONT_SIZE, "12"), DialogAction::Click(IDOK)});
    EXPECT_TRUE(model.Configure());
    EXPECT_EQ(model.GetLangPtr()->GetColor(links)->foreground, RGB(0x10, 0x20, 0x30));
    // Choosing a colour also ends its automatic state.
    EXPECT_FALSE(model.GetLangPtr()->GetColor(links)->autoForeground);
    EXPECT_EQ(model.GetLangPtr()->GetFontSize(), 12);
    // Counts the boxes of both runs, so the cancelled one must have shown none.
    EXPECT_EQ(host.MessageBoxes().size(), 1u);  // the bad colour
}

TEST(StatusBar, PaneTextAndWidthReachTheHost)
{
    hostui::ScriptedHostUi host;
    SECStatusBar bar;
    const UINT panes[] = {0, 22579};
    ASSERT_TRUE(bar.SetIndicators(panes, 2));
    // Panes are set by index but looked up in the host by their command ID, so 22579 must lead to
    // index 1, its place in the array. An ID that is not in the array gives -1, as checked at the
    // end.
    const int index = bar.CommandToIndex(22579);
    ASSERT_EQ(index, 1);
    bar.SetPaneText(index, "Ln 3, Col 7");
    const int width = bar.TextWidth("Ln 3, Col 7");
    EXPECT_GT(width, 0);
    bar.SetPaneInfo(index, 22579, 0, width);
    bar.SetPaneStyle(index, 0x04000100);
    const hostui::StatusPane pane = host.Pane(22579);
    EXPECT_EQ(pane.text, "Ln 3, Col 7");
    EXPECT_EQ(pane.width, width);
    EXPECT_EQ(pane.style, 0x04000100u);
    EXPECT_EQ(bar.CommandToIndex(4711), -1);
}

} // namespace

namespace {

TEST_F(EditFixture, WheelScrollsAndBookmarkedLinesShowTheirBackground)
{
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "x\r\n";
    model.SetEditText(text);
    MSG wheel{&view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), 0, 0, CPoint()};
    AfxDeliverMessage(wheel);
    EXPECT_EQ(ctl->GetTopLine(), 6);
    model.SetItemDataFlag(7, SECEDIT_BOOKMARK);
    afx::RecordingSurface surface;
    view.Draw(&surface);
    int marked = 0;
    for (const afx::DrawCall& call : surface.Calls())
        if (call.kind == afx::DrawCall::Kind::Text && call.colours.background == SECEditViewport::kBookmarkWindow)
            ++marked;
    EXPECT_EQ(marked, 1);
}

} // namespace

namespace {

// Counts selection calls, one for each selected line in view: the selection from (0, 1) to (1, 2)
// gives 2.
int SelectionCalls(SECEditView& view)
{
    afx::RecordingSurface surface;
    view.Draw(&surface);
    int calls = 0;
    for (const afx::DrawCall& call : surface.Calls())
        calls += call.kind == afx::DrawCall::Kind::Selection;
    return calls;
}

TEST_F(EditFixture, SelectionShowsWithTheFocusOrAlways)
{
    model.SetEditText("one\r\ntwo");
    ctl->SetSelection({{0, 1}, {1, 2}});
    CWnd other;
    ASSERT_TRUE(other.Create(nullptr, "other", WS_CHILD, CRect(0, 0, 10, 10), nullptr, 2));
    // Takes the focus away from the view; with the focus there, the selection would show whatever
    // the option says.
    other.SetFocus();
    EXPECT_EQ(SelectionCalls(view), 0);
    ctl->SetShowSelAlways(TRUE);
    EXPECT_EQ(SelectionCalls(view), 2);
    // Switched off again first, so that the focus alone accounts for the selection drawn below.
    ctl->SetShowSelAlways(FALSE);
    view.SetFocus();
    EXPECT_EQ(SelectionCalls(view), 2);
}

// The text runs drawn on the pair background, as (text, line) pairs.
std::set<std::pair<std::string, int>> PairRuns(SECEditView& view)
{
    afx::RecordingSurface surface;
    view.Draw(&surface);
    // The row equals the line number only while the view is not scrolled. The column is not kept,
    // so two pairs of the same brackets on one line look alike here.
    std::set<std::pair<std::string, int>> runs;
    for (const afx::DrawCall& call : surface.Calls())
        if (call.kind == afx::DrawCall::Kind::Text && call.colours.background == SECEditViewport::kPairWindow)
            runs.insert({call.text, call.rect.top / 16});
    return runs;
}

TEST_F(EditFixture, ThePairAtTheCaretIsMarkedAndFollowsIt)
{
    model.SetEditText("IF a THEN\r\n  x := (1);\r\nEND_IF");
    ctl->MoveCaret(0, 1);
    EXPECT_EQ(PairRuns(view), (std::set<std::pair<std::string, int>>{{"IF", 0}, {"END_IF", 2}}));
    // Column 10 lies just behind the ')' of "(1)", so the pair is found from the token before the
    // caret.
    ctl->MoveCaret(1, 10);
    EXPECT_EQ(PairRuns(view), (std::set<std::pair<std::string, int>>{{"(", 1}, {")", 1}}));
    ctl->MoveCaret(1, 2);
    EXPECT_TRUE(PairRuns(view).empty());
    // Typing a bracket that closes nothing leaves nothing marked; one that
    // does is marked with its partner.
    ctl->MoveCaret(1, 11);
    Type("(");
    EXPECT_TRUE(PairRuns(view).empty());
    Type("y)");
    EXPECT_EQ(PairRuns(view), (std::set<std::pair<std::string, int>>{{"(", 1}, {")", 1}}));
}

TEST_F(EditFixture, DiagnosticsMarkTheGutterAndUnderlineFromTheirColumn)
{
    model.SetEditText("a := 1;\r\nb := ;\r\nc := 2;\r\nd");
    view.SetDiagnostics({{1, 5, "an expression is expected"}, {3, 1, "';' is expected"}, {1, 0, "second"}});
    ASSERT_NE(view.DiagnosticAt(1), nullptr);
    EXPECT_EQ(view.DiagnosticAt(1)->message, "an expression is expected");
    EXPECT_EQ(view.DiagnosticAt(0), nullptr);
    afx::RecordingSurface surface;
    view.Draw(&surface);
    const int gutter = ctl->GetGutterWidth();
    std::set<int> gutterRows;
    std::vector<CRect> underlines;
    for (const afx::DrawCall& call : surface.Calls()) {
        if (call.kind != afx::DrawCall::Kind::Fill)
            continue;
        // The left edge 0 tells a fill of the gutter from one in the text area.
        if (call.colours.background == SECEditViewport::kDiagnosticGutterWindow && call.rect.left == 0)
            gutterRows.insert(call.rect.top / 16);
        if (call.colours.background == SECEditViewport::kDiagnosticUnderline)
            underlines.push_back(call.rect);
    }
    EXPECT_EQ(gutterRows, (std::set<int>{1, 3}));
    ASSERT_EQ(underlines.size(), 2u);
    // From the column to the line's end; at the end of a line, one cell.
    EXPECT_EQ(underlines[0], CRect(gutter + 5 * 8, 30, gutter + 6 * 8, 32));
    // Column 1 is the end of the line "d", where nothing is left to underline, so the one cell
    // behind the text is used.
    EXPECT_EQ(underlines[1], CRect(gutter + 1 * 8, 62, gutter + 2 * 8, 64));
    view.SetDiagnostics({});
    EXPECT_EQ(view.DiagnosticAt(1), nullptr);
}

} // namespace

namespace {

// The colours and the font of a drawn "IF x" line.
struct DrawnLine {
    COLORREF keyword;
    COLORREF text;
    COLORREF window;
    int lineHeight;
};

// Relies on the line being drawn as the two runs "IF" and " x"; a value whose run is not found
// stays 0.
DrawnLine DrawIf(SECEditView& view)
{
    afx::RecordingSurface surface;
    view.Draw(&surface);
    DrawnLine drawn{};
    for (const afx::DrawCall& call : surface.Calls()) {
        if (call.kind != afx::DrawCall::Kind::Text)
            continue;
        if (call.text == "IF")
            drawn.keyword = call.colours.foreground;
        // Replaces the whole struct, so the keyword colour found before has to be carried over.
        if (call.text == " x")
            drawn = {drawn.keyword, call.colours.foreground, call.colours.background, call.rect.Height()};
    }
    return drawn;
}

// Under a dark palette the default colours turn dark and keywords light; a
// colour the user chose stays as chosen; the caret's line has a background of
// its own; the language's font size and the view's zoom set the cell.
TEST_F(EditFixture, ColoursFollowTheSchemeUnlessChosenAndTheFontSizeTheCell)
{
    model.SetLanguage("ST");
    model.SetEditText("IF x\r\n");
    // Puts the caret on the empty second line, so that the first is drawn with the plain window
    // colour and not that of the caret's line.
    ctl->MoveCaret(1, 0);
    const DrawnLine light = DrawIf(view);
    EXPECT_EQ(light.keyword, RGB(0, 0, 255));
    EXPECT_EQ(light.window, RGB(255, 255, 255));
    ctl->MoveCaret(0, 0);
    EXPECT_EQ(DrawIf(view).window, secedit::LightScheme().currentLineWindow) << "the caret's line is marked";
    ctl->MoveCaret(1, 0);
    secedit::UseDarkScheme(true);
    const DrawnLine dark = DrawIf(view);
    EXPECT_EQ(dark.window, secedit::DarkScheme().window);
    EXPECT_EQ(dark.text, secedit::DarkScheme().text);
    EXPECT_NE(dark.keyword, light.keyword);
    // The three channels together must exceed 384 of 765, an average above the middle of the
    // range.
    EXPECT_GT(GetRValue(dark.keyword) + GetGValue(dark.keyword) + GetBValue(dark.keyword), 3 * 128) << "readable on dark";
    // Set while the dark scheme is in use and expected back unchanged, unlike the default colour,
    // which the scheme had replaced.
    model.GetLangPtr()->GetColor(SECEditLangConfig::colorKeyword)->foreground = RGB(200, 0, 0);
    EXPECT_EQ(DrawIf(view).keyword, RGB(200, 0, 0));
    // The scheme belongs to no view or model, so left dark it would change the colours in tests
    // that run later.
    secedit::UseDarkScheme(false);

    EXPECT_EQ(light.lineHeight, 16);
    model.GetLangPtr()->SetFont("Courier New", 20);
    EXPECT_GT(DrawIf(view).lineHeight, light.lineHeight);
    // The zoom is added to the font's size in points: 20 - 10 gives 10, and so the first line
    // height again. A zoom of -100 would go below zero and is held at kMinPointSize.
    ctl->SetZoom(-10);
    EXPECT_EQ(DrawIf(view).lineHeight, light.lineHeight) << "zoomed back to the size of 10 points";
    ctl->SetZoom(-100);
    EXPECT_EQ(ctl->GetShownPointSize(), SECEditController::kMinPointSize);
}

} // namespace

namespace {

// View > Show Whitespace marks each blank with a dot and each tab with a
// guillemet, in the cell where it begins; the text itself is unchanged.
TEST_F(EditFixture, ShownWhitespaceMarksBlanksAndTabs)
{
    model.SetEditText("a b\tc");
    const auto marks = [this] {
        afx::RecordingSurface surface;
        view.Draw(&surface);
        std::vector<std::pair<std::string, int>> found;
        // The marks are single bytes, the Latin-1 codes of the middle dot and the guillemet.
        // Taking off the gutter and dividing by the cell width gives the column: 1 for the blank
        // and 3 for the tab in "a b\tc".
        for (const afx::DrawCall& call : surface.Calls())
            if (call.kind == afx::DrawCall::Kind::Text && (call.text == "\xB7" || call.text == "\xBB"))
                found.emplace_back(call.text, (call.rect.left - ctl->GetGutterWidth()) / ctl->CellSize().cx);
        return found;
    };
    EXPECT_TRUE(marks().empty());
    // The command is a toggle: this call turns the marks on and the same call at the end turns
    // them off.
    AfxExecuteCommand(ctl, ID_VIEW_WHITESPACE);
    EXPECT_EQ(marks(), (std::vector<std::pair<std::string, int>>{{"\xB7", 1}, {"\xBB", 3}}));
    EXPECT_EQ(Text(), "a b\tc");
    AfxExecuteCommand(ctl, ID_VIEW_WHITESPACE);
    EXPECT_TRUE(marks().empty());
}

} // namespace
