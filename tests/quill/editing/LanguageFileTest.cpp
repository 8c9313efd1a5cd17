// The language name taken from a stored syntax colour file and the
// temporary file it is written to.
#include "quill/editing/LanguageFile.h"
#include "platform/afx/Environment.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name is cut from bytes 1 to 4 and loses its trailing blanks, so "XAB  " gives "AB". Text
// under five bytes, like "1234", or a blank name falls back to "SFC".
TEST(LanguageFile, NameIsBytesOneToFour)
{
    struct Case {
        std::string stored;
        const char* name;
    } cases[] = {
        {"", "SFC"},
        {"XABCD", "ABCD"},
        {"XABCD and the rest of the file", "ABCD"},
        {"XAB  \r\n", "AB"},
        {"X../x", "../x"},
        {"1234", "SFC"},
        {"X    ", "SFC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quill::LanguageNameOf(c.stored), c.name) << c.stored;
}

TEST(LanguageFile, PathLiesInThePrivateTempFolder)
{
    testsupport::TempFolder dir;
    testsupport::ScopedVariable temp("TEMP", dir.File(""));
    const std::string folder = afx::GetPrivateTempDirectory();
    EXPECT_EQ(quill::LanguageFilePath("ABCD"), folder + "/ABCD.tmp");
    // The slash becomes "_" and a leading dot gets "_" put before it, so "../x" turns into "_.._x"
    // and cannot climb out of the folder.
    EXPECT_EQ(quill::LanguageFilePath(quill::LanguageNameOf("X../x")), folder + "/_.._x.tmp");
    // The explicit length keeps the leading NUL, which would otherwise end the string at once.
    EXPECT_EQ(quill::LanguageFilePath(std::string("\0/\xF0q", 4)), folder + "/___q.tmp");
}

} // namespace
