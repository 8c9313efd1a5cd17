/*
 * Supplies the menu entries, toolbar and prompt strings of the commands that the desktop host
 * carries out itself, and tells those commands from the rest. BuildHostResources makes the module
 * from which toolbar and button texts are loaded, AddHostCommands edits a menu bar in place, and
 * IsHostCommand is the test by which a command is kept from the framework.
 */
#include "host/qt/HostResources.h"

#include "host/ui/MainFrame.h"

#include <algorithm>

namespace vedra {
namespace {

// A command listed here is withheld from the session and shown enabled in menus, so it needs a
// case in the main window's RunHostCommand, or picking it does nothing.
constexpr UINT kHostCommands[] = {ID_VEDRA_OPEN_DATABASE,          ID_VEDRA_WINDOW_CASCADE,         ID_VEDRA_WINDOW_TILE,
                                  ID_VEDRA_VIEW_PROJECT_NAVIGATOR, ID_VEDRA_VIEW_OUTPUT_WINDOW, ID_APP_ABOUT,
                                  ID_VEDRA_FIND_IN_CONFIGURATION,  ID_VEDRA_NAVIGATE_BACK,       ID_VEDRA_TOOLS_SIMULATE,
                                  ID_VEDRA_VIEW_OUTLINE,           ID_VEDRA_GO_TO_DEFINITION,   ID_VEDRA_REPLACE_IN_CONFIGURATION,
                                  ID_VEDRA_FIND_REFERENCES,        ID_VEDRA_RENAME_SYMBOL};

// The popup of a menu bar whose text is text, or null.
CMenu* Popup(CMenu& bar, const char* text)
{
    // The comparison includes the mnemonic mark, so the caller must pass "&File" and not "File".
    // The first match wins.
    for (int i = 0; i < bar.GetMenuItemCount(); ++i) {
        std::string shown;
        bar.GetMenuString(static_cast<UINT>(i), shown, MF_BYPOSITION);
        if (shown == text)
            return bar.GetSubMenu(i);
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<afx::ResourceModule> BuildHostResources()
{
    auto module = std::make_unique<afx::ResourceModule>("vedra");
    // The 0 between the commands stands for a separator.
    module->AddToolbar(IDR_VEDRA_TOOLBAR, afx::ToolbarTemplate{16, 15,
                                                               {ID_VEDRA_OPEN_DATABASE, 0,
                                                                ID_VEDRA_VIEW_PROJECT_NAVIGATOR,
                                                                ID_VEDRA_VIEW_OUTPUT_WINDOW}});
    // Text before the newline is the prompt, text after it the short tip that a toolbar button
    // shows.
    module->AddString(ID_VEDRA_OPEN_DATABASE, "Open a configuration database\nOpen Database");
    module->AddString(ID_VEDRA_FIND_IN_CONFIGURATION,
                      "Find text in the code of every object of the configuration\nFind in Configuration");
    module->AddString(ID_VEDRA_REPLACE_IN_CONFIGURATION,
                      "Replace text in the code of every object of the configuration, after a preview\nReplace in Configuration");
    module->AddString(ID_VEDRA_VIEW_PROJECT_NAVIGATOR, "Show or hide the Project Navigator\nProject Navigator");
    module->AddString(ID_VEDRA_VIEW_OUTPUT_WINDOW, "Show or hide the Output Window\nOutput Window");
    module->AddString(ID_VEDRA_TOOLS_SIMULATE, "Simulate the SEQ block in a window of its own\nSimulate");
    module->AddString(ID_VEDRA_VIEW_OUTLINE, "Show or hide the outline of the active window's code\nOutline");
    module->AddString(ID_VEDRA_GO_TO_DEFINITION, "Go to the declaration of the name at the caret\nGo to Definition");
    module->AddString(ID_VEDRA_FIND_REFERENCES,
                      "List every read and write of the name at the caret on the References tab\nFind References");
    module->AddString(ID_VEDRA_RENAME_SYMBOL, "Rename the variable, step or action at the caret everywhere\nRename Symbol");
    return module;
}

void AddHostCommands(CMenu& hostMenu)
{
    // A popup the bar lacks is skipped. Open Database takes place 0 and the separator place 1,
    // which pushes the existing File items down below both.
    if (CMenu* file = Popup(hostMenu, "&File")) {
        file->InsertMenu(0, MF_BYPOSITION | MF_STRING, ID_VEDRA_OPEN_DATABASE, "&Open Database...");
        file->InsertMenu(1, MF_BYPOSITION | MF_SEPARATOR);
    }
    CMenu edit;
    edit.CreatePopupMenu();
    edit.AppendMenu(MF_STRING, ID_VEDRA_FIND_IN_CONFIGURATION, "Find in Confi&guration...");
    edit.AppendMenu(MF_STRING, ID_VEDRA_REPLACE_IN_CONFIGURATION, "Replace &in Configuration...");
    // Detach gives the popup up to the bar; otherwise the local CMenu would destroy it on leaving
    // this function. Place 1 is right after the first popup: File, View, Help becomes File, Edit,
    // View, Help.
    hostMenu.InsertMenu(1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(edit.Detach()), "&Edit");
    if (CMenu* view = Popup(hostMenu, "&View")) {
        view->AppendMenu(MF_STRING, ID_VEDRA_VIEW_PROJECT_NAVIGATOR, "&Project Navigator");
        view->AppendMenu(MF_STRING, ID_VEDRA_VIEW_OUTPUT_WINDOW, "Output Window");
        view->AppendMenu(MF_STRING, ID_VEDRA_VIEW_OUTLINE, "O&utline");
    }
    if (CMenu* tools = Popup(hostMenu, "&Tools")) {
        tools->AppendMenu(MF_SEPARATOR);
        tools->AppendMenu(MF_STRING, ID_VEDRA_TOOLS_SIMULATE, "&Simulate");
    }
    CMenu window;
    window.CreatePopupMenu();
    window.AppendMenu(MF_STRING, ID_VEDRA_WINDOW_CASCADE, "Ca&scade");
    window.AppendMenu(MF_STRING, ID_VEDRA_WINDOW_TILE, "&Tile");
    window.AppendMenu(MF_STRING, hostui::ID_WINDOW_CLOSE_ALL, "&Close All");
    // The last popup is taken to be Help, and Window goes in front of it. With File, Edit, View,
    // Help the count is 4, so Window lands at place 3. The count is read after Edit went in.
    int help = hostMenu.GetMenuItemCount() - 1;
    hostMenu.InsertMenu(static_cast<UINT>(std::max(help, 0)), MF_BYPOSITION | MF_POPUP,
                        reinterpret_cast<UINT_PTR>(window.Detach()), "&Window");
}

bool IsHostCommand(UINT command)
{
    return std::find(std::begin(kHostCommands), std::end(kHostCommands), command) != std::end(kHostCommands);
}

}  // namespace vedra
