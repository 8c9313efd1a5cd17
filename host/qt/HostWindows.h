// What the host UI hands to the main window: status pane texts, the main
// menu, and the output window. The main window implements it; without one the
// host UI keeps these to itself.
#pragma once

#include "platform/afx/HostUi.h"

class CMenu;

namespace vedra {

class HostWindows {
public:
    virtual ~HostWindows() = default;
    virtual void StatusPaneChanged(UINT paneId, const std::string& text, UINT style, int width) = 0;
    virtual void MainMenuChanged(CMenu& menu) = 0;
    virtual void AddOutputTab(const std::string& tab) = 0;
    virtual void ClearOutputTab(const std::string& tab) = 0;
    virtual void SelectOutputTab(const std::string& tab) = 0;
    virtual void AddOutputLine(const afx::OutputLine& line) = 0;
    virtual void CompileDiagnostics(const std::string& target, const std::vector<afx::CompileDiagnostic>& diagnostics) = 0;
    // A short note for the status line (an error report not worth a message box).
    virtual void ShowStatusMessage(const std::string& text) = 0;
    // The user acted in a modeless dialog (a search may have moved a caret).
    virtual void AfterDialogAction() = 0;
};

}  // namespace vedra
