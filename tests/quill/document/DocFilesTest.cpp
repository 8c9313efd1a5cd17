// A SEQ block's file parameters as files of the temporary directory.
#include "tests/quill/document/DocFixture.h"

#include "platform/afx/File.h"
#include "quill/document/TempFile.h"
#include "quill/resources/StringIds.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quill::document::test {
namespace {

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class DocFilesTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        const char* before = std::getenv("TEMP");
        tempBefore = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        temp = dir.File("temp");
        std::filesystem::create_directory(temp);
        setenv("TEMP", temp.c_str(), 1);
    }
    void TearDown() override
    {
        if (tempBefore)
            setenv("TEMP", tempBefore->c_str(), 1);
        else
            unsetenv("TEMP");
        DocTest::TearDown();
    }

    std::string temp;
    std::optional<std::string> tempBefore;
};

TEST_F(DocFilesTest, FileParameterIntoTheTemporaryDirectory)
{
    const std::string bytes = std::string("line 1\r\n\0\xFF end", 15);
    Write([&] { COidHandle<CpoST>(Handle(kSeqS1))->SetFileParm(bytes, "CompilationStatus"); });
    CQuillDoc* doc = Open(kSeqS1);
    CFile file;
    doc->GetFile("CompilationStatus", file);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(FileText(temp + "/CompilationStatus.tmp"), bytes);
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(DocFilesTest, NamesFromStoredDataStayInsideTheTemporaryDirectory)
{
    EXPECT_EQ(SafeFileName("../../etc/passwd"), "_.._.._etc_passwd");
    EXPECT_EQ(SafeFileName(""), "_");
    EXPECT_EQ(SafeFileName("A b\\c\xE4"), "A_b_c_");
    CQuillDoc* doc = Open(kSeqS1);
    CFile file;
    doc->GetFile("../outside", file);
    EXPECT_TRUE(std::filesystem::exists(temp + "/_.._outside.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("outside.tmp")));
    EXPECT_EQ(Reports(IDS_OPEN_FILE_FAILED), 0) << "a missing parameter gives an empty file";
}

TEST_F(DocFilesTest, AFileThatCannotBeMadeIsTold)
{
    setenv("TEMP", dir.File("no/such/folder").c_str(), 1);
    CQuillDoc* doc = Open(kSeqS1);
    CFile file;
    doc->GetFile("CompilationStatus", file);
    EXPECT_EQ(Reports(IDS_FILE_NOT_OPENED), 1);
}

}  // namespace
}  // namespace quill::document::test
