// Dialog templates as resources: the dialog's title, font and rectangle and its
// controls, each with an id, a kind, a text, a rectangle in dialog units and a
// style. Controls are visible; WS_DISABLED makes one start disabled.
#pragma once

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Geometry.h"
#include "platform/afx/WindowState.h"

#include <string>
#include <vector>

namespace afx {

struct ControlTemplate {
    UINT id = 0;
    ControlKind kind = ControlKind::Static;
    std::string text;
    CRect rect;  // dialog units
    DWORD style = 0;
};

struct DialogTemplate {
    UINT id = 0;
    std::string title;
    std::string fontName = "MS Sans Serif";
    int fontSize = 8;
    CRect rect;  // dialog units
    DWORD style = 0;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* Find(UINT controlId) const;
};

// A rectangle given as left, top, width, height, as dialog layouts list them.
constexpr CRect DialogRect(int left, int top, int width, int height)
{
    return CRect(left, top, left + width, top + height);
}

}  // namespace afx
