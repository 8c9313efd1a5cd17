// The status bar of a main frame as the editing component's programs see it:
// panes by command id, each with a style, a width and a text, every change
// reaching the host.
#pragma once

#include "platform/afx/StatusBar.h"

class SECStatusBar : public CStatusBar {
public:
    // The width `text` takes in the status bar's own font, as one line.
    int TextWidth(const char* text);
};
