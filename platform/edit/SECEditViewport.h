// The viewport of an edit model: draws the shown lines through a drawing
// surface (line-number gutter with fold marks, colour runs, folded blocks' marks, the bracket or keyword pair at the
// caret, selection, caret), repaints the lines a change
// touched, and makes the standard edit controller unless a derived viewport
// makes another.
#pragma once

#include "platform/afx/DrawSurface.h"
#include "platform/edit/LineDiagnostics.h"
#include "platform/edit/MvcViewport.h"
#include "platform/edit/PairMatch.h"
#include "platform/edit/SECEditTypes.h"

#include <optional>
#include <string>
#include <string_view>

class SECEdit;
class SECEditController;

// The colours a run of text is drawn in.
using SECEditColorRecord = TextColours;

class SECEditViewport : public MvcViewport, public SECEditObserver {
public:
    SECEditViewport() = default;
    ~SECEditViewport() override;

    // The model shown (not owned); the controller edits the same model.
    void SetModel(SECEdit* pModel);
    SECEdit* GetModel() const { return m_pModel; }

    // Makes an SECEditController owned by the viewport.
    BOOL CreateController() override;
    // Gives a newly set controller this viewport and the model.
    void AttachController(SECEditController* pController, BOOL bOwn = TRUE);

    // Draws the visible lines of the model into pDC.
    void Draw(CDC* pDC);
    // Draws one run of text of `line` in `rect` with the colours of `record`.
    virtual void DrawBlock(CDC* pDC, int line, const CRect& rect, std::string_view text,
                           SECEditColorRecord& record);
    // Fills a part of the viewport that holds no text.
    virtual void FillBackgroundRect(CDC* pDC, const CRect& rect, COLORREF colour);

    // Follows the model's changes by repainting what they touched.
    void OnUpdate(SECEdit* model, const SECEditUpdate& update) override;
    void InvalidateLines(int first, int last);
    // Finds the bracket or block keyword pair at the caret anew and repaints
    // the lines of the old and the new pair.
    void UpdatePairMarks();
    const std::optional<secedit::PairMatch>& GetPairMarks() const { return m_pair; }

    // Diagnostics set by the program: their lines are marked in the gutter
    // and underlined from the diagnostic's column; the lines whose marks
    // change are repainted.
    void SetDiagnostics(std::vector<secedit::LineDiagnostic> diagnostics);
    const secedit::LineDiagnostic* DiagnosticAt(int line) const { return m_diagnostics.At(line); }

    // Colours of a colour entry on a line, with automatic colours resolved
    // (a bookmarked line has a background of its own).
    SECEditColorRecord ColorsOf(int colorIndex, int line = -1) const;

    // The light scheme's colours (secedit::LightScheme); views draw with the current scheme.
    static constexpr COLORREF kDefaultText = RGB(0, 0, 0);
    static constexpr COLORREF kDefaultWindow = RGB(255, 255, 255);
    static constexpr COLORREF kBookmarkWindow = RGB(204, 232, 255);
    static constexpr COLORREF kPairWindow = RGB(255, 230, 140);
    static constexpr COLORREF kDiagnosticGutterWindow = RGB(240, 110, 110);
    static constexpr COLORREF kDiagnosticUnderline = RGB(220, 0, 0);

private:
    // One row of a line: the screen columns it shows (from `left`, up to
    // `right` exclusive) and whether it is the line's first and last row.
    struct Row {
        int y;
        int left;
        int right;
        bool first;
        bool last;
    };
    void DrawWithFont(CDC* pDC, CWnd* wnd, SECEditController* controller);
    void DrawRow(CDC* pDC, int line, const Row& row, const CRect& client, bool showSelection);
    void DrawLine(CDC* pDC, int line, const Row& row, const CRect& client);
    void DrawGutter(CDC* pDC, int line, const Row& row);
    void DrawFoldMark(CDC* pDC, int y, bool folded, COLORREF colour);
    int DrawFoldedMark(CDC* pDC, int line, int x, int y);
    void DrawSelection(CDC* pDC, int line, const Row& row);
    void DrawWhitespace(CDC* pDC, int line, const Row& row, const std::string& text);
    void DrawPairMark(CDC* pDC, int line, const Row& row, const secedit::PairSpan& span, const SECEditColorRuns& runs);
    void InvalidatePair();
    void DrawDiagnostic(CDC* pDC, int line, const Row& row, const CRect& client);

    SECEdit* m_pModel = nullptr;
    int m_drawnGutterWidth = 0;  // the gutter's width when last drawn
    std::optional<secedit::PairMatch> m_pair;  // marked around the caret
    secedit::LineDiagnostics m_diagnostics;
};
