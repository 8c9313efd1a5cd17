// The shared corpus of public programs: every file that follows the
// language is checked with no diagnostic.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/seqcheck/Check.h"
#include "tests/seqcheck/DiagnosticText.h"

namespace {

namespace fs = std::filesystem;

// Files that are not standard IEC 61131-3, with the construct that makes
// them so. Paths are relative to the corpus folder.
const std::map<std::string, std::string> kNotStandard = {
    {"valid/pointer_to.st", "POINTER TO is a vendor extension; the standard has REF_TO"},
    {"valid/plc2plc/pointer_to_rendered.st", "POINTER TO is a vendor extension; the standard has REF_TO"},
    {"valid/adr.st", "POINTER TO is a vendor extension; the standard has REF_TO"},
    {"valid/plc2plc/adr_rendered.st", "POINTER TO is a vendor extension; the standard has REF_TO"},
    {"valid/reference_to.st", "REFERENCE TO and the REF= assignment are vendor extensions"},
    {"valid/plc2plc/reference_to_rendered.st", "REFERENCE TO and the REF= assignment are vendor extensions"},
    {"valid/plc2plc/var_decl_rendered.st", "array initialisers without brackets (:= 2, 7, 18 and := 3 2)"},
    {"valid/oscat.st", "free text outside comments between the (*@KEY@...*) markers"},
    {"valid/expressions.st", "var3 is read in a FUNCTION but declared nowhere"},
    {"valid/plc2plc/expressions_rendered.st", "var3 is read in a FUNCTION but declared nowhere"},
    {"valid/nested.st", "array_avg, arr and idx are used in a FUNCTION but declared nowhere"},
    {"valid/plc2plc/nested_rendered.st", "array_avg, arr and idx are used in a FUNCTION but declared nowhere"},
    {"valid/input_var_decl.st", "array_avg, arr and idx are used in a FUNCTION but declared nowhere"},
    {"valid/plc2plc/input_var_decl_rendered.st", "array_avg, arr and idx are used in a FUNCTION but declared nowhere"},
    {"valid/inout_var_decl.st", "array_avg and idx are used in a FUNCTION but declared nowhere"},
    {"valid/plc2plc/inout_var_decl_rendered.st", "array_avg and idx are used in a FUNCTION but declared nowhere"},
    {"valid/array.st", "i is used in a FUNCTION but declared nowhere"},
    {"valid/plc2plc/array_rendered.st", "i is used in a FUNCTION but declared nowhere"},
};

// The warnings that are true of these samples: declarations that nothing
// uses, a transition that never fires and the step after it that never
// ends.
const std::map<std::string, std::vector<std::string>> kTrueWarnings = {
    {"valid/sized_string_contexts.st", {"6:5 W3002", "7:5 W3002", "14:5 W3002", "15:5 W3002"}},
    {"valid/plc2plc/sized_string_contexts_rendered.st", {"7:7 W3002", "11:7 W3002", "18:7 W3002", "22:7 W3002"}},
    {"sfc/ironplc_sfc.st", {"16:8 W3011", "19:8 W3009"}},
    {"sfc/ironplc_plc2plc_sfc_rendered.st", {"21:9 W3009"}},
};

// Lets the environment override the folder fixed at build time. Both corpus tests ask here, so
// they look at the same place.
fs::path CorpusFolder()
{
    // The null test must come first, since *dir would otherwise read through a null pointer. A
    // variable that is set but empty counts as not set, which keeps an empty path from being
    // searched.
    if (const char* dir = std::getenv("QUILL_CORPUS_DIR"); dir != nullptr && *dir != '\0')
        return dir;
    return QUILL_DEFAULT_CORPUS_DIR;
}

// Reads the bytes unchanged, so CR LF line ends reach the checker and byte columns stay true. A
// file that cannot be opened yields an empty string rather than an exception.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Walks the folder tree and compares each program's findings with what is listed for it, which for
// files without an entry is nothing at all. A new file in the folder is therefore covered without
// editing this test.
TEST(Corpus, EveryStandardFileChecksClean)
{
    const fs::path folder = CorpusFolder();
    // The corpus lies outside the test's control, so its absence skips the test instead of failing
    // it.
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "the corpus folder " << folder << " is absent (QUILL_CORPUS_DIR names another)";
    // Guards against passing on an empty or wrong folder, where the loop would compare nothing.
    bool any = false;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // The recursive iterator also yields directories, hence the first condition. The extension
        // is compared exactly, so '.ST' is passed over.
        if (!entry.is_regular_file() || entry.path().extension() != ".st")
            continue;
        // The tables use paths such as valid/array.st. generic_string gives forward slashes on
        // Windows too; with native separators the lookups there would miss.
        const std::string relative = fs::relative(entry.path(), folder).generic_string();
        if (kNotStandard.contains(relative))
            continue;
        // Set after the exclusion, so a folder holding just excluded files still fails the check
        // at the end.
        any = true;
        const auto diagnostics = seqcheck::Check(ReadFile(entry.path()), seqcheck::Mode::CompilationUnit);
        const auto warnings = kTrueWarnings.find(relative);
        // A file with listed warnings must give exactly those, in that order: sfc/ironplc_sfc.st
        // must report 16:8 W3011 and then 19:8 W3009. A listed warning that disappears fails the
        // test as much as a new one, so the table has to follow changes in the checker.
        EXPECT_EQ(seqtest::Positions(diagnostics),
                  warnings == kTrueWarnings.end() ? std::vector<std::string>() : warnings->second)
            << relative << ":\n" << seqtest::Listing(diagnostics);
    }
    EXPECT_TRUE(any) << "no .st file in " << folder;
}

// The excluded files are refused for the construct named, not for anything else.
TEST(Corpus, NonStandardFilesAreRefused)
{
    const fs::path folder = CorpusFolder();
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "the corpus folder " << folder << " is absent (QUILL_CORPUS_DIR names another)";
    // Goes through the table, not the folder, so each excluded name is looked up directly.
    for (const auto& [relative, reason] : kNotStandard) {
        // A corpus that lacks some of the listed files is accepted; the names it lacks are passed
        // over.
        if (!fs::exists(folder / relative))
            continue;
        // Asks for an error, so warnings alone would not do. The reason from the table is printed
        // with a failure, to tell which construct was accepted.
        EXPECT_TRUE(seqcheck::HasError(seqcheck::Check(ReadFile(folder / relative), seqcheck::Mode::CompilationUnit)))
            << relative << ": " << reason;
    }
}

}  // namespace
