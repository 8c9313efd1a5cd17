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

// The checks run in order: make the file name known, load the module by that name, make it the
// current source of resources, read from it, then free it. Fatal assertions guard the pointers and
// menus that later lines use, so a missing resource ends the test there instead of crashing it.
TEST(ResourceModule, LoadableByFileNameWithStringsMenusAndDialogs)
{
    // Comes before the load, which is given only a bare file name.
    RegisterResourceModuleFile();
    HINSTANCE module = AfxLoadLibrary("QuillRes.ENU");
    ASSERT_NE(module, nullptr);
    {
        // The inner braces end the guard's lifetime before the module is freed below, so the guard
        // never outlives the module it was given.
        AfxResourceGuard guard(module);
        EXPECT_EQ(AfxLoadString(225), "Database action failed");
        EXPECT_EQ(LoadString(33611), "(*     REMOVED INVALID OBJECT     *)");

        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(IDR_QUILL_TEMPLATE));
        EXPECT_EQ(menu.GetMenuItemCount(), 6);
        CMenu* file = menu.GetSubMenu(0);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->GetMenuItemID(0), ID_FILE_CLOSE);
        // Positions count from zero, so the count less one is the last item of the popup.
        EXPECT_EQ(file->GetMenuItemID(file->GetMenuItemCount() - 1), ID_APP_EXIT);
        std::string text;
        file->GetMenuString(ID_FILE_SAVE, text, MF_BYCOMMAND);
        // The ampersand marks the mnemonic letter, and the tab sets the shortcut apart in its own
        // column.
        EXPECT_EQ(text, "&Save\tCtrl+S");
        // The keys come from the shortcut table; Backup shares Go To Line's
        // command and shows none.
        const std::pair<UINT, const char*> items[] = {
            {ID_FILE_CLOSE, "&Close\tCtrl+F4"},        {ID_FILE_PRINT, "&Print...\tCtrl+P"},
            {ID_APP_EXIT, "E&xit\tAlt+F4"},            {ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
            {ID_EDIT_REDO, "&Redo\tCtrl+Y"},           {ID_EDIT_CUT, "Cu&t\tCtrl+X"},
            {ID_EDIT_COPY, "&Copy\tCtrl+C"},           {ID_EDIT_PASTE, "&Paste\tCtrl+V"},
            {ID_EDIT_SELECT_ALL, "Select All\tCtrl+A"}, {ID_EDIT_FIND, "&Find...\tCtrl+F"},
            {ID_EDIT_FIND_REPLACE, "Find and R&eplace...\tCtrl+H"},
            {ID_EDIT_WHERE_USED, "&Where Used...\tCtrl+W"}, {ID_EDIT_GOTO_LINE, "&Go To Line...\tCtrl+G"},
            {ID_EDIT_TOGGLE_BOOKMARK, "&Toggle Bookmark\tCtrl+F2"}, {ID_EDIT_NEXT_BOOKMARK, "&Next Bookmark\tF2"},
            {ID_EDIT_PREVIOUS_BOOKMARK, "&Previous Bookmark\tShift+F2"}, {ID_HELP, "Vedra Help \tF1"},
            {ID_HELP_WHATS_THIS, "What's This\tShift+F1"},
        };
        // Lookup by command also searches the popups, so one call on the menu bar reaches items of
        // different menus.
        for (const auto& [id, expected] : items) {
            menu.GetMenuString(id, text, MF_BYCOMMAND);
            EXPECT_EQ(text, expected) << id;
        }
        // Read by position, the fifth item of the fourth popup, because a command lookup could not
        // tell this item from the other one with the same identifier.
        menu.GetSubMenu(3)->GetMenuString(4, text, MF_BYPOSITION);
        EXPECT_EQ(text, "Backup...");

        CMenu context;
        ASSERT_TRUE(context.LoadMenu(IDR_SEQ_CONTEXT_VALID));
        EXPECT_EQ(context.GetSubMenu(0)->GetMenuItemCount(), 9) << "Cut, Copy, Paste, Select All, a separator, 4 link items";

        const afx::DialogTemplate* print = AfxFindDialogTemplate(IDD_PRINT_EXPANDED);
        ASSERT_NE(print, nullptr);
        const afx::ControlTemplate* button = print->Find(1004);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text, "Print");
        EXPECT_EQ(button->rect, afx::DialogRect(90, 113, 50, 14)) << "below the third option";
        EXPECT_TRUE(button->style & WS_DISABLED);
        const afx::ControlTemplate* crossReference = print->Find(424);
        ASSERT_NE(crossReference, nullptr);
        EXPECT_EQ(crossReference->text, "Cross Reference");
        for (UINT id : {IDD_GOTO_LINE, IDD_EDITOR_OPTIONS, IDD_SCOPE_PARAMETERS})
            EXPECT_NE(AfxFindDialogTemplate(id), nullptr) << id;

        const afx::ToolbarTemplate* toolbar = AfxFindToolbarTemplate(IDR_QUILL_TEMPLATE);
        ASSERT_NE(toolbar, nullptr);
        // Comparing whole vectors checks the order of the buttons as well as their number.
        EXPECT_EQ(toolbar->buttons, (std::vector<UINT>{ID_TOOLS_COMPILE, ID_APP_ABOUT}));
    }
    AfxFreeLibrary(module);
}

TEST(ResourceModule, MessagesLoadWithoutTheModule)
{
    // Establishes the premise of the next check: no module is current, so the message has to come
    // from elsewhere.
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    EXPECT_EQ(LoadString(59396), "Failed to read in Reference Link information.");
}

TEST(ResourceModule, HoldsEveryStringOfTheTable)
{
    // Built directly, with no file name registered or library loaded; the pointer owns the module
    // until the test ends.
    std::unique_ptr<afx::ResourceModule> module = BuildResourceModule();
    // Goes from the table to the module only, so an extra string in the module would not fail
    // here.
    for (const StringEntry& e : StringTableEntries()) {
        const std::string* text = module->FindString(e.id);
        ASSERT_NE(text, nullptr) << e.id;
        EXPECT_EQ(*text, e.text);
    }
}

} // namespace
} // namespace quill
