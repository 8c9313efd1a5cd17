// `vedra --register LIBRARY`, run as the program: the library registers itself
// for the user under its absolute path, whatever path it was given, without a
// display; a file that is not a library is refused. `vedra --help` prints the usage.
#include "tests/objsvc/TestDb.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs vedra with its arguments from the folder `from`, the user's
// configuration in `config` and no display; its exit status.
int RunVedra(const std::string& from, const std::string& config, const std::string& arguments)
{
    std::string command = "cd '" + from + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" +
                          config + "' '" VEDRA_PROGRAM "' " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RegisterEditor, RegistersTheLibraryUnderItsAbsolutePathWithoutADisplay)
{
    testsupport::TempFolder dir;
    std::filesystem::path library = std::filesystem::canonical(QUILL_EDITOR_LIBRARY);
    std::string from = library.parent_path().parent_path().string();
    ASSERT_EQ(RunVedra(from, dir.File("config"), "--register quill/" + library.filename().string()), 0);
    EXPECT_EQ(ReadText(dir.File("config") + "/vedra/editors/{5E0C2B71-93A4-4D6E-B1F8-27C4D9A06E35}.editor"),
              "clsid={5E0C2B71-93A4-4D6E-B1F8-27C4D9A06E35}\nname=Quill Editor\nlibrary=" + library.string() + "\n");
}

TEST(VedraCommandLine, HelpPrintsTheUsageOnStandardOutput)
{
    testsupport::TempFolder dir;
    const std::string out = dir.File("out.txt");
    const std::string err = dir.File("err.txt");
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" VEDRA_PROGRAM "' --help >'" + out + "' 2>'" + err + "'";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadText(out).rfind("usage: vedra", 0), 0u) << ReadText(out);
    EXPECT_EQ(ReadText(err), "");
}

// A command line vedra does not take is told in one line naming the argument.
TEST(VedraCommandLine, ABadArgumentIsNamedInOneLine)
{
    testsupport::TempFolder dir;
    const std::string err = dir.File("err.txt");
    for (const std::string arguments : {"--bogus", "demo.db --editor"}) {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" VEDRA_PROGRAM "' " + arguments + " 2>'" + err + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << arguments;
        const std::string told = ReadText(err);
        EXPECT_NE(told.find(arguments.substr(arguments.rfind(' ') + 1)), std::string::npos) << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    }
}

TEST(RegisterEditor, AFileThatIsNotALibraryIsRefused)
{
    testsupport::TempFolder dir;
    EXPECT_EQ(RunVedra(dir.File(""), dir.File("config"), "--register missing.so"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("config") + "/vedra"));
}

}  // namespace
