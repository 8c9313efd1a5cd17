// Memory and disk files, the temporary directory and the shell's existence test.
#include "platform/afx/Environment.h"
#include "platform/afx/File.h"
#include "platform/afx/Resources.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(MemFile, WritesReadsAndSeeks)
{
    CMemFile f(1024);
    std::string data(3000, 'x');
    data[2999] = 'y';
    ASSERT_TRUE(f.Write(data.data(), static_cast<UINT>(data.size())));
    EXPECT_EQ(f.GetLength(), 3000u);
    f.SeekToBegin();
    std::string back(4000, '\0');
    EXPECT_EQ(f.Read(back.data(), 4000), 3000u);
    EXPECT_EQ(back.substr(0, 3000), data);
    EXPECT_EQ(f.Seek(-1, CFile::end), 2999u);
    char c = 0;
    EXPECT_EQ(f.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'y');
    EXPECT_EQ(f.Read(&c, 1), 0u);
    f.Seek(10, CFile::begin);
    f.Write("ab", 2);
    EXPECT_EQ(f.GetLength(), 3000u) << "writing inside keeps the length";
    EXPECT_EQ(f.Data().substr(9, 4), "xabx");
}

class DiskFiles : public ::testing::Test {
protected:
    testsupport::TempFolder folder{"quill-afx"};
    const std::filesystem::path& dir = folder.path();
};

TEST_F(DiskFiles, RoundTripAndFailures)
{
    std::string path = (dir / "a.tmp").string();
    std::string bytes("\xF0\x00\xBA\r\n", 5);
    ASSERT_TRUE(afx::WriteWholeFile(path, bytes));
    std::string back;
    ASSERT_TRUE(afx::ReadWholeFile(path, back));
    EXPECT_EQ(back, bytes);

    CFile f;
    EXPECT_FALSE(f.Open((dir / "missing").string().c_str(), CFile::modeRead));
    EXPECT_FALSE(afx::WriteWholeFile((dir / "no" / "such" / "dir").string(), "x"));
    EXPECT_TRUE(CFile::Remove(path.c_str()));
    EXPECT_FALSE(afx::FileExists(path));

    SHFILEINFOA info;
    EXPECT_NE(SHGetFileInfoA(dir.string().c_str(), 0, &info, sizeof info, SHGFI_ATTRIBUTES), 0u);
    EXPECT_TRUE(info.dwAttributes & SFGAO_FOLDER);
    EXPECT_EQ(SHGetFileInfoA((dir / "gone").string().c_str(), 0, &info, sizeof info, SHGFI_ATTRIBUTES), 0u);
}

TEST_F(DiskFiles, TempDirectoryFollowsTheTempVariable)
{
    testsupport::ScopedVariable temp("TEMP", dir.string() + "/");
    EXPECT_EQ(afx::GetTempDirectory(), dir.string());
    EXPECT_EQ(afx::JoinPath(afx::GetTempDirectory(), "SFC.tmp"), (dir / "SFC.tmp").string());
    temp.Unset();
    EXPECT_FALSE(afx::GetTempDirectory().empty());
}

TEST(ModuleFiles, NamesComeFromTheModuleOrTheProgram)
{
    afx::ResourceModule module("QuillRes.ENU");
    char name[8];
    EXPECT_EQ(GetModuleFileNameA(&module, name, sizeof name), 7u);
    EXPECT_STREQ(name, "QuillRe") << "cut to the buffer";
    EXPECT_FALSE(afx::ModuleFileName(nullptr).empty());
}

}  // namespace
