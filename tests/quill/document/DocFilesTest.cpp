// A SEQ block's file parameters as files of the temporary directory.
#include "tests/quill/document/DocFixture.h"

#include "platform/afx/File.h"
#include "quill/document/TempFile.h"
#include "quill/editing/QuillController.h"
#include "quill/resources/StringIds.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quill::document::test {
namespace {

// Reads in binary, so CR LF pairs and zero bytes come back as stored. A file that cannot be opened
// gives an empty string, the same as an empty file, so a test that must tell them apart has to
// check existence itself.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using DocFilesTest = DocTest;

TEST_F(DocFilesTest, FileParameterIntoTheTemporaryDirectory)
{
    // The explicit length carries the text past its embedded zero byte; 15 is the 14 written bytes
    // plus the literal's own closing zero.
    const std::string bytes = std::string("line 1\r\n\0\xFF end", 15);
    Write([&] { COidHandle<CpoST>(Handle(kSeqS1))->SetFileParm(bytes, "CompilationStatus"); });
    CQuillDoc* doc = Open(kSeqS1);
    CFile file;
    doc->GetFile("CompilationStatus", file);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(FileText(PrivateTemp() + "/CompilationStatus.tmp"), bytes);
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(DocFilesTest, NamesFromStoredDataStayInsideTheTemporaryDirectory)
{
    // Separators become underscores while dots stay, and a name starting with a dot gets an
    // underscore in front.
    EXPECT_EQ(SafeFileName("../../etc/passwd"), "_.._.._etc_passwd");
    EXPECT_EQ(SafeFileName(""), "_");
    EXPECT_EQ(SafeFileName("A b\\c\xE4"), "A_b_c_");
    CQuillDoc* doc = Open(kSeqS1);
    CFile file;
    doc->GetFile("../outside", file);
    // "../outside" turns into "_.._outside" before ".tmp" is added.
    EXPECT_TRUE(std::filesystem::exists(PrivateTemp() + "/_.._outside.tmp"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("outside.tmp")));
    EXPECT_EQ(Reports(IDS_OPEN_FILE_FAILED), 0) << "a missing parameter gives an empty file";
}

TEST_F(DocFilesTest, AFileThatCannotBeMadeIsTold)
{
    // Replaces the folder SetUp made; TearDown puts the earlier TEMP back, so nothing is restored
    // here.
    setenv("TEMP", dir.File("no/such/folder").c_str(), 1);
    CQuillDoc* doc = Open(kSeqS1);
    CFile file;
    doc->GetFile("CompilationStatus", file);
    EXPECT_EQ(Reports(IDS_FILE_NOT_OPENED), 1);
}

TEST_F(DocFilesTest, KindControllersGetTheirLanguageConfigurationFile)
{
    CQuillDoc* doc = Open(kNotes);
    auto* controller = dynamic_cast<CQuillController*>(doc->GetCodeView()->GetController());
    ASSERT_NE(controller, nullptr);
    // An empty name would still let the path comparison below pass, as "/.tmp" on both sides.
    EXPECT_FALSE(controller->GetLanguageName().empty());
    EXPECT_EQ(controller->GetConfigFile(), PrivateTemp() + "/" + controller->GetLanguageName() + ".tmp");
    EXPECT_TRUE(std::filesystem::exists(controller->GetConfigFile()));

    CQuillDoc* code = Open(kFicCode);
    auto* codeController = dynamic_cast<CQuillController*>(code->GetCodeView()->GetController());
    EXPECT_EQ(codeController->GetConfigFile(), "") << "ST code reads no configuration";
}

}  // namespace
}  // namespace quill::document::test
