// Reading library files: the resource library's module and the version record.
#include "platform/hostsvc/ExecImageVersion.h"
#include "platform/hostsvc/LibraryFile.h"

#include "tests/objsvc/TestDb.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Checks the readers of library files against the built resource file and against byte strings
// written to a temporary folder. WriteFile puts the bytes in place, then LoadResourceLibrary or
// CExecImageVersion is given the path. Input that holds nothing usable is answered with null,
// false or an empty string.
void WriteFile(const std::string& path, const std::string& bytes)
{
    // Opening truncates and the temporary closes at the semicolon, so each case replaces the last
    // one and is complete before it is read.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ResourceLibrary, HandsOutItsModuleAndRefusesFilesThatAreNone)
{
    std::unique_ptr<afx::ResourceModule> module = hostsvc::LoadResourceLibrary(QUILL_RESOURCE_FILE);
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->FindString(225), nullptr);
    EXPECT_EQ(*module->FindString(225), "Database action failed");
    EXPECT_NE(module->FindMenu(160), nullptr);
    EXPECT_NE(module->FindToolbar(160), nullptr);

    testsupport::TempFolder dir;
    WriteFile(dir.File("QuillRes.ENU"), "not a library");
    EXPECT_EQ(hostsvc::LoadResourceLibrary(dir.File("QuillRes.ENU")), nullptr);
    EXPECT_EQ(hostsvc::LoadResourceLibrary(dir.File("Missing.ENU")), nullptr);
    EXPECT_FALSE(hostsvc::RegisterResourceLibrary(dir.File("Missing.ENU")));
    EXPECT_EQ(AfxLoadLibrary("Missing.ENU"), nullptr);
}

TEST(ExecImageVersion, FindsTheRecordAnywhereInTheFile)
{
    // The length is given because the text holds NULs: 16 + 12 + 14 = 42 bytes, which leaves out
    // the closing NUL. The literal is split so that \0 and the 2 after it do not form one octal
    // escape.
    const std::string record("VS_VERSION_INFO\0FileVersion\0" "2.5.1 (x86_64)", 42);
    struct Case {
        const char* what;
        std::string bytes;
        const char* version;
    };
    // In the second case the record starts at byte 65516, so offset 65536 falls between "File" and
    // "Version".
    const Case cases[] = {
        {"at the start", record + '\0', "2.5.1 (x86_64)"},
        {"across a chunk boundary", std::string(65536 - 20, 'x') + record + '\0', "2.5.1 (x86_64)"},
        {"after a key without a text", std::string("VS_VERSION_INFO\0FileVersion\0\x01", 30) + record + '\0',
         "2.5.1 (x86_64)"},
        {"cut short at the end of the file", record, ""},
        {"no record", "just bytes", ""},
    };
    testsupport::TempFolder dir;
    for (const Case& c : cases) {
        WriteFile(dir.File("image"), c.bytes);
        EXPECT_EQ(CExecImageVersion(dir.File("image").c_str()).GetFileVersion(), c.version) << c.what;
    }
    EXPECT_EQ(CExecImageVersion(dir.File("missing").c_str()).GetFileVersion(), "");
}

TEST(ExecImageVersion, ParsesTheVersionNumberFirst)
{
    using Parts = std::vector<std::string>;
    EXPECT_EQ(CExecImageVersion::ParseVersionString("1.0.0 (x86_64)"), (Parts{"1.0.0", "(x86_64)"}));
    EXPECT_EQ(CExecImageVersion::ParseVersionString("  3.1  "), (Parts{"3.1"}));
    EXPECT_EQ(CExecImageVersion::ParseVersionString(""), Parts{});
}

}  // namespace
