// The clipboard: formats registered by name, open/empty/set/get/close, CF_TEXT.
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/Clipboard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The extra byte carries the terminator. The caller owns the block until SetClipboardData accepts
// it.
HGLOBAL Block(const std::string& text)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, text.size() + 1);
    std::memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
    GlobalUnlock(h);
    return h;
}

// The clipboard must be open. The handle stays the clipboard's, so it is unlocked but not freed,
// and the text ends at the first zero byte.
std::string Read(UINT format)
{
    HGLOBAL h = GetClipboardData(format);
    if (h == nullptr)
        return "<none>";
    std::string text(static_cast<const char*>(GlobalLock(h)));
    GlobalUnlock(h);
    return text;
}

TEST(Clipboard, SameNameGivesSameFormat)
{
    UINT trl = RegisterClipboardFormat("Copy Paste TRL");
    // Windows gives registered formats numbers from 0xC000 up, clear of standard ones such as
    // CF_TEXT.
    EXPECT_GE(trl, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("Copy Paste TRL"), trl);
    EXPECT_NE(RegisterClipboardFormat("Another Format"), trl);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    EXPECT_EQ(GetClipboardFormatName(trl), "Copy Paste TRL");
}

TEST(Clipboard, DataTravelsThroughAnOpenClipboard)
{
    hostui::ScriptedHostUi host;
    UINT trl = RegisterClipboardFormat("Copy Paste TRL");
    HGLOBAL refused = Block("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), nullptr) << "not open";
    GlobalFree(refused);  // a refused block stays the caller's

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "already open";
    ASSERT_TRUE(EmptyClipboard());
    // The literal is split after "\xF0" because the "0" that follows would be read as part of the
    // escape.
    EXPECT_NE(SetClipboardData(trl, Block("\xF0" "0-000-0000-00000000;SHORT;\xBA")), nullptr);
    EXPECT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(trl));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(trl), nullptr) << "reading needs the clipboard open";

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(Read(trl), "\xF0" "0-000-0000-00000000;SHORT;\xBA");
    EXPECT_EQ(Read(CF_TEXT), "<none>");
    EmptyClipboard();
    SetClipboardData(CF_TEXT, Block("plain"));
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(trl)) << "emptying removed the old format";
    // The length is given because the host holds the terminator too, six bytes in all.
    EXPECT_EQ(host.ClipboardContent(CF_TEXT), std::string("plain\0", 6));
}

TEST(Clipboard, DataWithoutTerminatorIsReadSafely)
{
    hostui::ScriptedHostUi host;
    host.PutClipboard(CF_TEXT, "from another program");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(Read(CF_TEXT), "from another program");
    // The host's 20 characters came without a terminator, and the block has 21 bytes because one
    // was added.
    EXPECT_EQ(GlobalSize(GetClipboardData(CF_TEXT)), 21u);
    CloseClipboard();
}

TEST(Clipboard, HostMayRefuseToOpen)
{
    hostui::ScriptedHostUi host;
    host.SetClipboardOpenFails(true);
    EXPECT_FALSE(OpenClipboard(nullptr));
    // The refused open left nothing open, so closing fails as well.
    EXPECT_FALSE(CloseClipboard());
}

}  // namespace
