// The component's resource module: loadable by its file name, holding the
// string table, the menus, the toolbar and the dialog templates; messages
// still load when it is missing.
#include "quill/resources/ResourceModule.h"

#include "platform/afx/Menu.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/DialogIds.h"
#include "quill/resources/StringTable.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(ResourceModule, LoadableByFileNameWithStringsMenusAndDialogs)
{
    // The file name is registered first, so that the load by name on the next line can find the
    // module.
    RegisterResourceModuleFile();
    HINSTANCE module = AfxLoadLibrary("QuillRes.ENU");
    // A null module ends the test here, before the guard or any lookup can use it.
    ASSERT_NE(module, nullptr);
    {
        // The guard makes the module the current source of resources for this block. The block
        // closes before AfxFreeLibrary, so the guard is gone by the time the module is released.
        AfxResourceGuard guard(module);
        EXPECT_EQ(AfxLoadString(225), "Database action failed");
        EXPECT_EQ(LoadString(33611), "(*     REMOVED INVALID OBJECT     *)");

        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(IDR_QUILL_TEMPLATE));
        EXPECT_EQ(menu.GetMenuItemCount(), 6);
        CMenu* file = menu.GetSubMenu(0);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GetMenuItemID(0), ID_FILE_CLOSE);
        // Menu positions count from zero, so the last item is at the count less one.
        EXPECT_EQ(file->GetMenuItemID(file->GetMenuItemCount() - 1), ID_APP_EXIT);
        std::string text;
        // MF_BYCOMMAND finds the item by its command id instead of its position. The text comes
        // back with the access-key ampersand and the tab before the shortcut.
        file->GetMenuString(ID_FILE_SAVE, text, MF_BYCOMMAND);
        EXPECT_EQ(text, "&Save\tCtrl+S");

        CMenu context;
        ASSERT_TRUE(context.LoadMenu(IDR_SEQ_CONTEXT_VALID));
        // The loaded context menu is a holder: its first submenu carries the four items.
        EXPECT_EQ(context.GetSubMenu(0)->GetMenuItemCount(), 4);

        const afx::DialogTemplate* print = AfxFindDialogTemplate(IDD_PRINT_EXPANDED);
        ASSERT_NE(print, nullptr);
        const afx::ControlTemplate* button = print->Find(1004);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text, "Print");
        EXPECT_EQ(button->rect, afx::DialogRect(90, 113, 50, 14)) << "below the third option";
        // The style is tested by mask, so the button's other style bits do not matter.
        EXPECT_TRUE(button->style & WS_DISABLED);
        const afx::ControlTemplate* crossReference = print->Find(424);
        ASSERT_NE(crossReference, nullptr);
        EXPECT_EQ(crossReference->text, "Cross Reference");
        for (UINT id : {IDD_GOTO_LINE, IDD_EDITOR_OPTIONS, IDD_SCOPE_PARAMETERS})
            EXPECT_NE(AfxFindDialogTemplate(id), nullptr) << id;

        const afx::ToolbarTemplate* toolbar = AfxFindToolbarTemplate(IDR_QUILL_TEMPLATE);
        ASSERT_NE(toolbar, nullptr);
        // Comparing the vectors checks the order and number of the buttons as well as their ids.
        EXPECT_EQ(toolbar->buttons, (std::vector<UINT>{ID_TOOLS_COMPILE, ID_APP_ABOUT}));
    }
    AfxFreeLibrary(module);
}

TEST(ResourceModule, MessagesLoadWithoutTheModule)
{
    // No resource module is current at this point, so the message that follows cannot come from
    // one.
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    EXPECT_EQ(LoadString(59396), "Failed to read in Reference Link information.");
}

TEST(ResourceModule, HoldsEveryStringOfTheTable)
{
    // The module is built directly, without registration or loading, and compared with the table
    // it is meant to hold.
    std::unique_ptr<afx::ResourceModule> module = BuildResourceModule();
    for (const StringEntry& e : StringTableEntries()) {
        const std::string* text = module->FindString(e.id);
        // FindString returns a pointer that may be null, so the test stops before reading through
        // it and prints the id at fault.
        ASSERT_NE(text, nullptr) << e.id;
        EXPECT_EQ(*text, e.text);
    }
}

} // namespace
} // namespace quill
