// Memory and disk files, the temporary directory and the shell's existence test.
#include "platform/afx/Environment.h"
#include "platform/afx/File.h"
#include "platform/afx/Resources.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

TEST(MemFile, WritesReadsAndSeeks)
{
    // The 3000 bytes written exceed the 1024 given here, so the file has to grow beyond one such
    // step.
    CMemFile f(1024);
    std::string data(3000, 'x');
    // A distinct last byte shows up a shifted or shortened copy and gives the seek from the end
    // something to find.
    data[2999] = 'y';
    ASSERT_TRUE(f.Write(data.data(), static_cast<UINT>(data.size())));
    EXPECT_EQ(f.GetLength(), 3000u);
    f.SeekToBegin();
    std::string back(4000, '\0');
    // Asking for more than is left returns the 3000 bytes there are, not a failure.
    EXPECT_EQ(f.Read(back.data(), 4000), 3000u);
    EXPECT_EQ(back.substr(0, 3000), data);
    EXPECT_EQ(f.Seek(-1, CFile::end), 2999u);
    char c = 0;
    EXPECT_EQ(f.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'y');
    // The read before took the last byte, so at the end of the file a read returns 0.
    EXPECT_EQ(f.Read(&c, 1), 0u);
    f.Seek(10, CFile::begin);
    f.Write("ab", 2);
    EXPECT_EQ(f.GetLength(), 3000u) << "writing inside keeps the length";
    // Bytes 10 and 11 were overwritten; starting at 9 also shows the untouched neighbour on either
    // side.
    EXPECT_EQ(f.Data().substr(9, 4), "xabx");
}

class DiskFiles : public ::testing::Test {
protected:
    testsupport::TempFolder folder{"quill-afx"};
    // Bound from `folder`, which must therefore stay declared first: members are initialised in
    // the order of their declaration.
    const std::filesystem::path& dir = folder.path();
};

TEST_F(DiskFiles, RoundTripAndFailures)
{
    std::string path = (dir / "a.tmp").string();
    // The length is given because the text holds a zero byte, at which the constructor would
    // otherwise stop. The CR and LF at the end show that neither direction translates line ends.
    std::string bytes("\xF0\x00\xBA\r\n", 5);
    ASSERT_TRUE(afx::WriteWholeFile(path, bytes));
    std::string back;
    ASSERT_TRUE(afx::ReadWholeFile(path, back));
    EXPECT_EQ(back, bytes);

    CFile f;
    EXPECT_FALSE(f.Open((dir / "missing").string().c_str(), CFile::modeRead));
    // The parent folders do not exist, and writing must fail rather than create them.
    EXPECT_FALSE(afx::WriteWholeFile((dir / "no" / "such" / "dir").string(), "x"));
    EXPECT_TRUE(CFile::Remove(path.c_str()));
    EXPECT_FALSE(afx::FileExists(path));

    SHFILEINFOA info;
    // A nonzero result means the path exists, and only then are the attributes looked at; the
    // missing path below gives 0.
    EXPECT_NE(SHGetFileInfoA(dir.string().c_str(), 0, &info, sizeof info, SHGFI_ATTRIBUTES), 0u);
    EXPECT_TRUE(info.dwAttributes & SFGAO_FOLDER);
    EXPECT_EQ(SHGetFileInfoA((dir / "gone").string().c_str(), 0, &info, sizeof info, SHGFI_ATTRIBUTES), 0u);
}

TEST_F(DiskFiles, TempDirectoryFollowsTheTempVariable)
{
    // The slash at the end must be gone from the result, and JoinPath must put exactly one back
    // before the name.
    testsupport::ScopedVariable temp("TEMP", dir.string() + "/");
    EXPECT_EQ(afx::GetTempDirectory(), dir.string());
    EXPECT_EQ(afx::JoinPath(afx::GetTempDirectory(), "SFC.tmp"), (dir / "SFC.tmp").string());
    // With the variable gone there must still be some directory to use, whichever it is.
    temp.Unset();
    EXPECT_FALSE(afx::GetTempDirectory().empty());
}

// Each process keeps its temporary files in a folder of its own inside the
// temporary directory, that only its user may enter, also when TEMP is not
// set: no name there can be planted or taken by another user.
TEST_F(DiskFiles, PrivateTempFolderLiesInTheTempDirectory)
{
    testsupport::ScopedVariable temp("TEMP", dir.string());
    const std::string folder = afx::GetPrivateTempDirectory();
    EXPECT_EQ(std::filesystem::path(folder).parent_path(), dir);
    EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(afx::GetPrivateTempDirectory(), folder) << "one folder per process";

    // With TEMP gone, TMPDIR decides. The folder now lies under "shared", so the path returned
    // above is not simply kept for the life of the process: it follows the temporary directory.
    temp.Unset();
    testsupport::ScopedVariable tmpdir("TMPDIR", (dir / "shared").string());
    std::filesystem::create_directory(dir / "shared");
    const std::string unset = afx::GetPrivateTempDirectory();
    EXPECT_EQ(std::filesystem::path(unset).parent_path(), dir / "shared");
    EXPECT_EQ(std::filesystem::status(unset).permissions(), std::filesystem::perms::owner_all);
}

TEST(ModuleFiles, NamesComeFromTheModuleOrTheProgram)
{
    afx::ResourceModule module("QuillRes.ENU");
    char name[8];
    // Eight bytes hold seven characters and the closing zero, so "QuillRes.ENU" becomes "QuillRe"
    // and the count leaves out the zero.
    EXPECT_EQ(GetModuleFileNameA(&module, name, sizeof name), 7u);
    EXPECT_STREQ(name, "QuillRe") << "cut to the buffer";
    EXPECT_FALSE(afx::ModuleFileName(nullptr).empty());
}

}  // namespace

namespace {

// A temporary file is written only as a file of this user's own: a link
// standing where it goes, or a second name of another file, is refused and
// what it points at keeps its bytes.
TEST(TempFile, NeverWritesThroughALinkOrASecondName)
{
    // The process id keeps test runs going on at the same time apart; the removal clears what an
    // earlier run with the same id may have left.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quill-temp-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string target = (dir / "target").string();
    ASSERT_TRUE(afx::WriteWholeFile(target, "precious"));
    // Both names lead to the bytes of `target`: the first by its path, the second as another
    // directory entry for the same file.
    std::filesystem::create_symlink(target, dir / "symlink.tmp");
    std::filesystem::create_hard_link(target, dir / "hardlink.tmp");

    EXPECT_FALSE(afx::WriteTempFile((dir / "symlink.tmp").string(), "attack"));
    EXPECT_FALSE(afx::WriteTempFile((dir / "hardlink.tmp").string(), "attack"));
    std::string text;
    // A refusal alone would not show that the file had not been emptied first, so the content is
    // read back.
    ASSERT_TRUE(afx::ReadWholeFile(target, text));
    EXPECT_EQ(text, "precious");

    const std::string own = (dir / "own.tmp").string();
    ASSERT_TRUE(afx::WriteTempFile(own, "a longer first text"));
    // The second text is shorter, so any rest of the first would show behind it.
    ASSERT_TRUE(afx::WriteTempFile(own, "short"));
    ASSERT_TRUE(afx::ReadWholeFile(own, text));
    EXPECT_EQ(text, "short");
    // The mask leaves only the read, write and execute bits, which must be exactly read and write
    // for the owner.
    EXPECT_EQ(std::filesystem::status(own).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    CFile file;
    EXPECT_FALSE(file.OpenTemp((dir / "symlink.tmp").string().c_str()));
    // A failed ASSERT leaves the test before this line, so the folder then stays behind.
    std::filesystem::remove_all(dir);
}

} // namespace
