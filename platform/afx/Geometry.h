// Points, sizes and rectangles in the framework's integer coordinates.
#pragma once

#include <algorithm>

// Nothing keeps the extents from being negative; a CRect built from such a size is empty.
struct CSize {
    int cx = 0;
    int cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int w, int h) : cx(w), cy(h) {}
    constexpr bool operator==(const CSize&) const = default;
};

struct CPoint {
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
    constexpr CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const CPoint&) const = default;
};

// A rectangle that contains its left and top edges but not its right and bottom edges.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    // The size is added to the corner to give the exclusive edges: point (10, 20) with size (30,
    // 5) gives 10, 20, 40, 25, so the last column inside is 39.
    constexpr CRect(CPoint topLeft, CSize size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy) {}

    // Negative when the edges are crossed; nothing here puts them in order.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Because the far edges are outside, two rectangles that share an edge never both contain the
    // same point.
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    constexpr void SetRectEmpty() { left = top = right = bottom = 0; }
    constexpr void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    // Moves both opposite edges, so the width grows by twice dx. Negative amounts shrink and may
    // cross the edges: (10, 10, 20, 20) inflated by 3, -6 becomes (7, 16, 23, 14), which is empty.
    constexpr void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    // Makes this the overlap of a and b; answers whether that overlap is not empty.
    constexpr bool IntersectRect(const CRect& a, const CRect& b)
    {
        *this = CRect(std::max(a.left, b.left), std::max(a.top, b.top),
                      std::min(a.right, b.right), std::min(a.bottom, b.bottom));
        // Inputs that do not meet leave crossed edges, as 0..10 and 20..30 give left 20 and right
        // 10. Zeroing them makes an empty overlap compare equal to CRect().
        if (IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        return true;
    }
    constexpr bool operator==(const CRect&) const = default;
};

using LPRECT = CRect*;
using LPCRECT = const CRect*;
using LPPOINT = CPoint*;
