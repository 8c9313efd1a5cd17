// The shortcut table: keys to commands and back, key presses as keys, and
// menus that show the keys of their items' commands.
#include "platform/afx/Menu.h"
#include "platform/afx/Messages.h"
#include "platform/afx/Resources.h"
#include "platform/afx/Shortcuts.h"

#include <gtest/gtest.h>

namespace {

TEST(Shortcuts, KeysRunTheirCommandWhateverTheOrderAndCaseOfTheModifiers)
{
    // The first two rows are the same keys in another order and case, and must find the same
    // command. A result of 0 means that no command has the keys, as for "Ctrl+Q" and for the empty
    // text.
    const struct {
        const char* keys;
        UINT command;
    } cases[] = {
        {"Ctrl+Shift+F", 33024}, {"shift+ctrl+f", 33024}, {"Ctrl+F", 0xE124}, {"F2", 1063},
        {"Ctrl+F2", 1062},       {"Shift+F2", 1064},      {"F7", 1015},       {"Shift+F7", 1014},
        {"Alt+Left", 33025},     {"Ctrl+Ins", 0xE122},    {"Ctrl+Q", 0},      {"Shift+F10", 0},
        {"Ctrl+Shift+Z", 0xE12C}, {"Ctrl+Shift+Y", 0},      {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(afx::ShortcutCommand(c.keys), c.command) << c.keys;
}

TEST(Shortcuts, NoKeysAreTakenTwiceAndEveryRowSaysWhatItDoes)
{
    for (const afx::Shortcut& s : afx::ShortcutTable()) {
        // An earlier row with the same keys, modifiers in any order, would win.
        EXPECT_EQ(afx::ShortcutCommand(s.keys), s.command) << s.keys << " is taken by an earlier row";
        // Made into strings so that characters are compared, not addresses.
        EXPECT_NE(std::string(s.action), "") << s.keys;
        EXPECT_NE(std::string(s.group), "") << s.keys;
    }
}

TEST(Shortcuts, KeyPressesAreWrittenAsTheMenusWriteThem)
{
    // The flags stand for Ctrl, Alt and Shift, in that order, as the first three calls show
    // between them. Ctrl is written before Shift.
    EXPECT_EQ(afx::KeysOfPress(VK_F2, true, false, true), "Ctrl+Shift+F2");
    EXPECT_EQ(afx::KeysOfPress('W', true, false, false), "Ctrl+W");
    EXPECT_EQ(afx::KeysOfPress(VK_LEFT, false, true, false), "Alt+Left");
    EXPECT_EQ(afx::KeysOfPress(VK_SHIFT, false, false, true), "") << "a modifier alone makes no keys";
}

TEST(Shortcuts, MenusShowTheKeysOfTheFirstItemOfEachCommand)
{
    using I = afx::MenuTemplateItem;
    afx::ResourceModule module("test");
    // Each item is a case of its own: the first two get the keys of their commands, "Mine" keeps
    // the keys already in its text, and "Extra" has a command without keys. "Backup..." repeats
    // command 33023, whose keys went to "Go To Line...", and so shows none.
    module.AddMenu(160, {{I::Popup("&Edit", {I::Command("&Where Used...", 33011), I::Command("&Go To Line...", 33023),
                                             I::Command("Mine\tCtrl+K", 33010), I::Command("Extra", 900)}),
                          I::Popup("&Tools", {I::Command("Backup...", 33023)})}});
    AfxResourceGuard guard(&module);
    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(160));
    EXPECT_EQ(afx::DescribeMenu(bar), "&Edit >\n"
                                      "  &Where Used...\tCtrl+W [33011]\n"
                                      "  &Go To Line...\tCtrl+G [33023]\n"
                                      "  Mine\tCtrl+K [33010]\n"
                                      "  Extra [900]\n"
                                      "&Tools >\n"
                                      "  Backup... [33023]\n");
    CMenu* tools = bar.GetSubMenu(1);
    // Command 1015 is not yet in this menu, so the new item is its first and gets F7, the keys
    // listed for it in the first test.
    tools->AppendMenu(MF_STRING, 1015, "Syntax Check and Compile...");
    std::string text;
    tools->GetMenuString(1015, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Syntax Check and Compile...\tF7") << "an item added at run time shows its keys too";
}

}  // namespace
