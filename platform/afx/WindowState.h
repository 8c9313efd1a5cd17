// The state of one window or dialog control: what the host shows and what the
// control logic reads and writes. A window owns its state; a control object
// attached to a dialog's control (DDX_Control, SubclassDlgItem) shares it.
#pragma once

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Geometry.h"

#include <string>
#include <vector>

namespace afx {

enum class ControlKind {
    Window,  // an ordinary window, not a dialog control
    Static,
    GroupBox,
    Edit,
    PushButton,
    DefPushButton,
    CheckBox,
    AutoCheckBox,
    RadioButton,
    AutoRadioButton,
    ComboBox,
    ListBox,
    ListControl,
};

struct ListColumn {
    std::string title;
    int width = 0;
    int format = 0;
};

struct ListRow {
    std::vector<std::string> texts;  // one text per column; column 0 is the item text
    DWORD_PTR data = 0;
    UINT state = 0;  // LVIS_ flags
};

// The look of a control's text when it is not the dialog's own: a sample of
// a font and colours (the colours as RGB values).
struct TextLook {
    bool custom = false;
    COLORREF foreground = 0;
    COLORREF background = 0xFFFFFF;
    std::string fontName;
    int pointSize = 0;
};

struct WindowState {
    UINT id = 0;
    ControlKind kind = ControlKind::Window;
    DWORD style = 0;
    CRect rect;  // dialog units for dialog controls, pixels otherwise
    std::string text;
    bool enabled = true;
    bool visible = true;
    int check = 0;    // buttons: 0, 1 or 2
    int limit = 0;    // edit fields: most characters the user may type; 0 for no limit
    std::vector<std::string> items;  // list and combo boxes
    int curSel = -1;                 // list and combo boxes
    std::vector<ListColumn> columns;  // list controls
    std::vector<ListRow> rows;        // list controls
    TextLook look;                    // static controls
};

}  // namespace afx
