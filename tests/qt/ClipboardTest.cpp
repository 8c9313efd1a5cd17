// The system clipboard through the framework's clipboard calls: plain text is
// text/plain, a registered format a MIME type of its own that any program
// (another host) on the clipboard can read.
#include "host/qt/QtClipboard.h"
#include "host/qt/QtHostUi.h"
#include "platform/afx/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Hands a fresh global block holding exactly these bytes to the clipboard. The caller must have
// opened and emptied the clipboard first. Once SetClipboardData succeeds the block belongs to the
// clipboard, so it is not freed here. No terminator is added: a caller that needs one counts it
// into the string.
void Put(UINT format, const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    SetClipboardData(format, block);
}

std::optional<std::string> Take(UINT format)
{
    HGLOBAL block = GetClipboardData(format);
    if (block == nullptr)
        return std::nullopt;
    // The length comes from the block and not from a search for a zero, so embedded zero bytes
    // survive and a terminator counts as part of the result.
    std::string bytes(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

TEST(QtClipboard, RegisteredFormatsAreMimeTypesOfTheirOwn)
{
    EXPECT_EQ(vedra::MimeTypeOfFormat(CF_TEXT), "text/plain");
    UINT link = RegisterClipboardFormat("Copy Paste TRL");
    // Each space, code 0x20, is written as _20 in the name.
    EXPECT_EQ(vedra::MimeTypeOfFormat(link), "application/x-vedra-clipboard-Copy_20Paste_20TRL");
    EXPECT_EQ(vedra::MimeTypeOfFormat(0xBEEF), "") << "an unregistered format has none";
}

TEST(QtClipboard, CustomFormatAndTextTravelThroughTheSystemClipboard)
{
    vedra::QtHostUi host;
    UINT link = RegisterClipboardFormat("Copy Paste TRL");
    // The explicit length is needed because a plain conversion would stop at the zero after \xBA
    // and keep only 27 bytes.
    const std::string payload("1-000-0000-00000042;\xF0;LONG\xBA\0tail", 30);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    Put(link, payload);
    // The 11 bytes are five letters, CR LF, three Latin-1 characters and the closing zero.
    Put(CF_TEXT, std::string("plain\r\n\xE9t\xE9\0", 11));
    CloseClipboard();

    // What another program (or another host) finds on the system clipboard.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QString::fromLatin1("plain\n\xE9t\xE9")) << "other programs get this system's line ends";
    QByteArray raw = data->data(vedra::MimeTypeOfFormat(link));
    EXPECT_EQ(std::string(raw.constData(), static_cast<size_t>(raw.size())), payload) << "every byte kept";

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(link));
    EXPECT_EQ(Take(link), payload + '\0') << "the framework ends what it reads with a zero byte";
    EXPECT_EQ(Take(CF_TEXT), std::string("plain\r\n\xE9t\xE9\0", 11));
    CloseClipboard();
}

TEST(QtClipboard, TextFromAnotherProgramIsReadAndEmptyingClearsEveryFormat)
{
    vedra::QtHostUi host;
    UINT link = RegisterClipboardFormat("Copy Paste TRL");
    // Set directly through Qt, so only text is there and no registered format.
    QGuiApplication::clipboard()->setText("from\nelse\r\nwhere");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(IsClipboardFormatAvailable(link));
    EXPECT_EQ(Take(link), std::nullopt);
    // The lone \n gains a \r, while the \r\n already there is not doubled.
    EXPECT_EQ(Take(CF_TEXT), std::string("from\r\nelse\r\nwhere") + '\0') << "read with the editor's line ends";
    EmptyClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}

}  // namespace
