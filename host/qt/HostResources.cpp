#include "host/qt/HostResources.h"

#include "platform/afx/AfxRes.h"

namespace vedra {

std::unique_ptr<afx::ResourceModule> BuildHostResources()
{
    using Item = afx::MenuTemplateItem;
    auto module = std::make_unique<afx::ResourceModule>("vedra");
    module->AddMenu(IDR_VEDRA_MAINFRAME,
                    afx::MenuTemplate{{
                        Item::Popup("&File", {Item::Command("&Open Database...", ID_VEDRA_OPEN_DATABASE),
                                              Item::Separator(), Item::Command("E&xit\tAlt+F4", ID_APP_EXIT)}),
                        Item::Popup("&View", {Item::Command("&Status Bar", ID_VIEW_STATUS_BAR),
                                              Item::Command("&Project Navigator", ID_VEDRA_VIEW_PROJECT_NAVIGATOR),
                                              Item::Command("Output Window", ID_VEDRA_VIEW_OUTPUT_WINDOW)}),
                        Item::Popup("&Window", {Item::Command("&Cascade", ID_VEDRA_WINDOW_CASCADE),
                                                Item::Command("&Tile", ID_VEDRA_WINDOW_TILE),
                                                Item::Command("&Close All", ID_VEDRA_WINDOW_CLOSE_ALL)}),
                        Item::Popup("&Help", {Item::Command("&About Vedra...", ID_APP_ABOUT)}),
                    }});
    module->AddToolbar(IDR_VEDRA_MAINFRAME,
                       afx::ToolbarTemplate{16, 15,
                                            {ID_VEDRA_OPEN_DATABASE, 0, ID_VEDRA_VIEW_PROJECT_NAVIGATOR,
                                             ID_VEDRA_VIEW_OUTPUT_WINDOW}});
    module->AddString(ID_VEDRA_OPEN_DATABASE, "Open a configuration database\nOpen Database");
    module->AddString(ID_VEDRA_VIEW_PROJECT_NAVIGATOR, "Show or hide the Project Navigator\nProject Navigator");
    module->AddString(ID_VEDRA_VIEW_OUTPUT_WINDOW, "Show or hide the Output Window\nOutput Window");
    return module;
}

}  // namespace vedra
