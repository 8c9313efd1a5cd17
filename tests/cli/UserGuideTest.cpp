// The user's guide's examples, run as a reader would run them: each
// ```console block in an empty folder of its own, with quill on the path and
// QUILL_USER=alice; what the commands print, standard output and standard
// error together, must be the lines the guide shows below them.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Example {
    int line = 0;               // of the guide, where the block starts
    std::string commands;       // one a line
    std::string expected;       // what they print
};

std::vector<Example> ReadExamples(const std::string& path)
{
    std::ifstream guide(path);
    std::vector<Example> examples;
    Example* open = nullptr;
    std::string text;
    for (int number = 1; std::getline(guide, text); ++number) {
        if (open == nullptr && text == "```console") {
            examples.push_back({number, {}, {}});
            open = &examples.back();
        } else if (open != nullptr && text == "```") {
            open = nullptr;
        } else if (open != nullptr && text.rfind("$ ", 0) == 0) {
            open->commands += text.substr(2) + "\n";
        } else if (open != nullptr) {
            open->expected += text + "\n";
        }
    }
    return examples;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(UserGuide, EveryExampleRunsAsShown)
{
    const std::vector<Example> examples = ReadExamples(QUILL_SOURCE_DIR "/docs/user-guide.md");
    ASSERT_FALSE(examples.empty());
    const std::string programFolder = fs::path(QUILL_PROGRAM).parent_path().string();
    for (const Example& example : examples) {
        SCOPED_TRACE("docs/user-guide.md:" + std::to_string(example.line));
        testsupport::TempFolder folder;
        const fs::path work = fs::path(folder.path()) / "work";
        fs::create_directory(work);
        std::ofstream(fs::path(folder.path()) / "example.sh") << example.commands;
        const std::string run = "cd '" + work.string() + "' && PATH='" + programFolder + "':\"$PATH\" QUILL_USER=alice bash '" +
                                (fs::path(folder.path()) / "example.sh").string() + "' >'" +
                                (fs::path(folder.path()) / "printed").string() + "' 2>&1";
        const int status = std::system(run.c_str());
        EXPECT_TRUE(WIFEXITED(status)) << example.commands;
        EXPECT_EQ(ReadFile(fs::path(folder.path()) / "printed"), example.expected) << example.commands;
    }
}

}  // namespace
