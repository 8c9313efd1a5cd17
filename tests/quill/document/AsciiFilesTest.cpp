// Insert ASCII File and Save As ASCII File in quill script sessions on the
// demo configuration: what each kind of code takes from a file, and what the
// exported file holds.
#include "tests/quill/editing/ScriptFixture.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <iterator>

namespace {

constexpr const char* kTextObject = "open 1-000-0000-00000050\n";
constexpr const char* kSeqBlock = "open 1-000-0000-00000040\ncaret 1 0\n";
constexpr const char* kSeqHeader = "open 1-000-0000-00000040\n";
constexpr const char* kStCode = "open 1-000-0000-00000031\n";
constexpr const char* kTemplate = "open 1-000-0000-00000011\n";

class AsciiFilesTest : public quill::test::ScriptFixture {
protected:
    // Binary mode keeps zero bytes and line ends as given. The unnamed stream is closed at the end
    // of its statement, so the file is complete when the path is returned; each call replaces the
    // content of the one before.
    std::string WriteInput(const std::string& bytes)
    {
        const std::string path = dir.File("input.txt");
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The file's bytes; nothing when it does not exist.
    std::optional<std::string> ReadOutput(const std::string& path)
    {
        // A missing file and an empty one are kept apart, because the failure test has to show
        // that no file was made at all.
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(AsciiFilesTest, EachKindTakesWhatItMayHold)
{
    using namespace std::string_literals;
    const struct {
        const char* open;
        std::string file;
        const char* shownStart;  // the first line after the insert; empty: unchanged
        const char* message;     // empty: none
    } cases[] = {
        {kTextObject, "a\xA4z\xF0 "s, "a\\xA4z\\xF0 Demo plant notes", ""},
        {kSeqBlock, "(* x *)\xA4"s, "", "The ASCII file contains reference link(s) and/or substitution question(s)."},
        {kSeqBlock, "x := 1;\0\xA4 after the zero byte"s, "x := 1;ACTION CONTROL:", ""},
        // The header line is kept from change, as typing keeps it.
        {kSeqHeader, "x := 1;"s, "", ""},
        // A link end byte alone, or as UTF-8, is no marker of a link.
        {kSeqBlock, "x := 1; (* \xBA *)"s, "", "cannot be used in code outside a link or a question"},
        {kStCode, "(* 90\xC2\xBA *)"s, "", "cannot be used in code outside a link or a question"},
        {kSeqBlock, "\0everything after a leading zero"s, "", ""},
        {kStCode, "\xF0 a link marker"s, "", "The ASCII file contains reference link(s)"},
        {kStCode, "y := 2;"s, "y := 2;(* Flow control FIC101 *)", ""},
        {kTemplate, "\xA4TAG\xA4"s, "", "The substitution question(s) contained in ASCII file is/are not valid"},
        {kTemplate, "\xA4RATE\xA4 "s, "\\xA4RATE\\xA4 (* Ramp", ""},
        // UTF-8 of ISO 8859-1 characters arrives as those characters, its
        // question markers included.
        {kTemplate, "caf\xC3\xA9 \xC2\xA4RATE\xC2\xA4"s, "caf\\xE9 \\xA4RATE\\xA4(* Ramp", ""},
        {kSeqBlock, "caf\xC3\xA9 \xC2\xA4"s, "", "The ASCII file contains reference link(s)"},
        {kTextObject, "\xE2\x82\xAC "s, "\\xE2\\x82\\xAC Demo plant notes",
         "The file holds characters that the editor cannot show; its bytes were inserted unchanged."},
        {kTextObject, "caf\xE9 "s, "caf\\xE9 Demo plant notes", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open + c.file);
        const std::string path = WriteInput(c.file);
        ASSERT_EQ(Run(std::string(c.open) + "answer file " + path + "\ncommand ID_FILE_INSERT_ASCII\nmessages\nstatus\ntext\n"), 0)
            << err;
        const bool inserted = *c.shownStart != '\0';
        EXPECT_EQ(Printed(" modified=1 "), inserted) << out;
        if (inserted) {
            // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
            EXPECT_TRUE(Printed(std::string("\n").append(c.shownStart))) << out;
        }
        if (*c.message != '\0') {
            EXPECT_TRUE(Printed(c.message)) << out;
        } else {
            EXPECT_EQ(out.rfind("error: ", 0), std::string::npos) << out;
        }
    }
}

// A file that cannot be read changes nothing: no text, no modified document.
TEST_F(AsciiFilesTest, AFileThatCannotBeOpenedInsertsNothing)
{
    const std::string missing = dir.File("missing.txt");
    ASSERT_EQ(Run(std::string(kTextObject) + "answer file " + missing + "\ncommand ID_FILE_INSERT_ASCII\nmessages\nstatus\n"), 0)
        << err;
    EXPECT_TRUE(Printed("File could not be opened " + missing + "\n")) << out;
    EXPECT_TRUE(Printed(" modified=0 ")) << out;
}

TEST_F(AsciiFilesTest, InsertIsDisabledForReadOnlyCode)
{
    setenv("QUILL_USER", "viewer", 1);
    const int status = Run(std::string(kTextObject) + "state ID_FILE_INSERT_ASCII\nstate ID_FILE_SAVE_AS_ASCII\n");
    unsetenv("QUILL_USER");
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(out, "disabled\nenabled\n");
}

// The file holds the code with every link as its generated code and no
// marker byte; the editor keeps its view mode, text and caret.
TEST_F(AsciiFilesTest, ExportWritesTheGeneratedCodeWithoutMarkers)
{
    const struct {
        const char* before;
        const char* mode;
    } cases[] = {
        {"", "mode=normal"},
        {"command ID_VIEW_EXPANDED\n", "mode=expanded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const std::string path = dir.File("export.txt");
        ASSERT_EQ(Run(std::string(kSeqBlock) + c.before + "caret 1 2\ntext\nanswer file " + path +
                      "\ncommand ID_FILE_SAVE_AS_ASCII\nstatus\ntext\nmessages\n"),
                  0)
            << err;
        std::optional<std::string> written = ReadOutput(path);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->find_first_of("\xF0\xBA\xA4"), std::string::npos);
        EXPECT_NE(written->find("ACTION CONTROL:\r\n(* Ramp the output by 1.0 per cycle while S1.RUN holds *)\r\n"),
                  std::string::npos)
            << *written;
        EXPECT_NE(written->find("(* PID loop TIC201 *)\r\nTIC201.MODE := MAN;\r\n"), std::string::npos) << *written;
        EXPECT_TRUE(Printed(std::string(c.mode) + " caret=1,2\n")) << out;
        const std::size_t status = out.find("title=");
        ASSERT_NE(status, std::string::npos) << out;
        const std::string before = out.substr(0, status);
        EXPECT_EQ(out.substr(out.find('\n', status) + 1, before.size()), before) << out;
    }
}

// The export writes through a new file of its own beside the target, never
// through a name somebody planted in the folder, and leaves nothing else.
TEST_F(AsciiFilesTest, ExportNeverWritesThroughAPlantedName)
{
    namespace fs = std::filesystem;
    const fs::path folder = dir.File("out");
    fs::create_directory(folder);
    const std::string victim = dir.File("victim.txt");
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, folder / "export.txt.partial");
    ASSERT_EQ(Run(std::string(kSeqBlock) + "answer file " + (folder / "export.txt").string() + "\ncommand ID_FILE_SAVE_AS_ASCII\n"), 0)
        << err;
    EXPECT_EQ(ReadOutput(victim), "keep me");
    EXPECT_NE(ReadOutput((folder / "export.txt").string()).value_or("").find("ACTION CONTROL:"), std::string::npos);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"export.txt", "export.txt.partial"}));
}

TEST_F(AsciiFilesTest, ExportOfATemplateLeavesTheBareNames)
{
    const std::string path = dir.File("template.txt");
    ASSERT_EQ(Run(std::string(kTemplate) + "answer file " + path + "\ncommand ID_FILE_SAVE_AS_ASCII\n"), 0) << err;
    EXPECT_EQ(ReadOutput(path), "(* Ramp the output by RATE per cycle while ENABLE holds *)\r\nIF ENABLE THEN\r\n"
                                "    OUT := OUT + RATE;\r\nEND_IF;\r\n");
}

// No file appears when the links cannot be expanded, when the folder does
// not exist (the dialog asks again), or when it cannot be written.
TEST_F(AsciiFilesTest, ExportFailuresSaySoAndWriteNothing)
{
    const std::string missingFolder = dir.File("no-such-folder") + "/export.txt";
    const struct {
        std::string steps;
        std::string path;
        std::string message;
    } cases[] = {
        {"caret 1 0\ntype k\nanswer file " + dir.File("export.txt") + "\nanswer no\n", dir.File("export.txt"),
         "Unable to expand all Template Reference Links! Save operation failed!"},
        {"answer file " + missingFolder + "\nanswer file cancel\n", missingFolder,
         "box: " + missingFolder + "\nPath does not exist.\nPlease verify the correct path was given.\n"},
        {"answer file /proc/quill-export.txt\n", "/proc/quill-export.txt",
         "The ASCII file could not be written: /proc/quill-export.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        ASSERT_EQ(Run(std::string(kSeqBlock) + c.steps + "command ID_FILE_SAVE_AS_ASCII\nmessages\nstatus\n"), 0) << err;
        EXPECT_TRUE(Printed(c.message)) << out;
        EXPECT_FALSE(ReadOutput(c.path));
        EXPECT_TRUE(Printed("mode=normal")) << out;
    }
}

} // namespace
