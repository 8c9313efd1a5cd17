/*
 * Checks the language settings of the editor: the built-in languages, their way through a file and
 * back, and their registration by name. The file tests write a config with the INI writer into a
 * temporary folder, then read it into another config and compare the two. Values are set away from
 * the defaults first, so that a reader that did nothing would be noticed. The last test goes the
 * whole way, from a file through the registered name to the language pointer of an edit model.
 */
#include "platform/edit/SECEditLangConfigIni.h"
#include "platform/edit/SECEdit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class LangConfigFiles : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return m_dir.File(name); }
    // Reads in binary mode so that line ends and byte positions stay as they are in the file. A
    // file that can't be opened gives an empty string.
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    testsupport::TempFolder m_dir{"quill-edit-lang"};
};

TEST(LangConfig, BuiltInLanguagesNameTheEditorsEntries)
{
    // One keyword is asked for in lower case and one in upper case, as the lookup ignores case. It
    // answers -1 for a word that is in no list.
    for (const char* name : {"ST", "SEQL"}) {
        SECEditLangConfig config = SECEditLangConfig::BuiltIn(name);
        EXPECT_GE(config.FindColor("Reference Links"), 0) << name;
        EXPECT_GE(config.FindColor("Substitution Questions"), 0) << name;
        // The keywords are the language's reserved words: an action
        // qualifier is an ordinary name.
        EXPECT_EQ(config.KeywordColor("end_if"), SECEditLangConfig::colorKeyword) << name;
        EXPECT_EQ(config.KeywordColor("INITIAL_STEP"), SECEditLangConfig::colorKeyword) << name;
        EXPECT_EQ(config.KeywordColor("S"), -1) << name;
        EXPECT_FALSE(config.GetRules().blockComments.empty()) << name;
    }
    EXPECT_TRUE(SECEditLangConfig::BuiltIn("TXT").GetRules().blockComments.empty());
    EXPECT_EQ(SECEditLangConfig::BuiltIn("TXT").KeywordColor("IF"), -1);
    SECEditLangConfig config;
    // A refused size leaves the old value, here the default of 4.
    EXPECT_FALSE(config.SetTabSize(0));
    EXPECT_EQ(config.GetTabSize(), 4);
}

TEST_F(LangConfigFiles, IniRoundTripKeepsTabSizeColoursAndKeywords)
{
    SECEditLangConfig config = SECEditLangConfig::BuiltIn("SEQL");
    // A new config has tab size 4, so 7 can only come out of the file.
    config.SetTabSize(7);
    SECEditColorEntry* links = config.GetColor(config.FindColor("Reference Links"));
    links->foreground = RGB(1, 2, 3);
    links->autoForeground = false;
    links->background = RGB(250, 251, 252);
    links->autoBackground = false;
    // The list carries colour 2, which is what the lookup of "valve" must return after reading,
    // again whatever the case of its letters.
    config.AddKeywordList({"Mine", 2, {"PUMP", "VALVE"}});
    ASSERT_NE(SECEditLangConfigIniWriter(Path("a.tmp")).Write(config), 0);

    SECEditLangConfig read;
    ASSERT_TRUE(SECEditLangConfigIniReader(Path("a.tmp")).Read(read));
    EXPECT_EQ(read.GetName(), "SEQL");
    EXPECT_EQ(read.GetTabSize(), 7);
    ASSERT_EQ(read.GetColorCount(), config.GetColorCount());
    const SECEditColorEntry* back = read.GetColor(read.FindColor("Reference Links"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->foreground, RGB(1, 2, 3));
    EXPECT_EQ(back->background, RGB(250, 251, 252));
    EXPECT_FALSE(back->autoForeground);
    ASSERT_EQ(read.GetKeywordListCount(), config.GetKeywordListCount());
    EXPECT_EQ(read.KeywordColor("valve"), 2);
    EXPECT_EQ(read.KeywordColor("STEP"), SECEditLangConfig::colorKeyword);
}

TEST_F(LangConfigFiles, BytesOneToFourNameTheLanguage)
{
    // The name is padded with blanks or cut to four characters in these bytes: "ST" becomes "ST  "
    // and "ABCDEF" becomes "ABCD". The full name still has to come back from the reader, so these
    // bytes can't be its only source.
    struct { const char* name; const char* bytes; } cases[] = {{"ST", "ST  "}, {"SEQL", "SEQL"}, {"ABCDEF", "ABCD"}};
    for (const auto& c : cases) {
        SECEditLangConfig config(c.name);
        ASSERT_TRUE(SECEditLangConfigIniWriter(Path("b.tmp")).Write(config));
        // The count starts at zero, so the name field begins at the file's second byte.
        EXPECT_EQ(Bytes(Path("b.tmp")).substr(1, 4), c.bytes) << c.name;
        SECEditLangConfig read;
        ASSERT_TRUE(SECEditLangConfigIniReader(Path("b.tmp")).Read(read));
        EXPECT_EQ(read.GetName(), c.name);
    }
}

TEST_F(LangConfigFiles, FailuresAreReported)
{
    // The same config is the target of both failed reads, and the last check shows that they left
    // its name alone.
    SECEditLangConfig config("ST");
    EXPECT_EQ(SECEditLangConfigIniWriter("").Write(config), 0);
    // The writer does not create missing folders; it returns 0, as it does for an empty path.
    EXPECT_EQ(SECEditLangConfigIniWriter(Path("missing/dir/x.tmp")).Write(config), 0);
    EXPECT_FALSE(SECEditLangConfigIniReader(Path("none.tmp")).Read(config));
    std::ofstream(Path("empty.tmp")).close();
    EXPECT_FALSE(SECEditLangConfigIniReader(Path("empty.tmp")).Read(config));
    EXPECT_EQ(config.GetName(), "ST");
}

TEST_F(LangConfigFiles, RegisteredLanguageReachesTheModel)
{
    SECEditLangConfig config = SECEditLangConfig::BuiltIn("ST");
    // A new name and tab size 9 tell this language from the built-in ST it was made from, so the
    // model can only have them through the registration.
    config.SetName("ABCD");
    config.SetTabSize(9);
    ASSERT_TRUE(SECEditLangConfigIniWriter(Path("ABCD.tmp")).Write(config));
    SECEditLangConfigIniReader reader(Path("ABCD.tmp"));
    SECEditLangConfigIniWriter writer(Path("ABCD.tmp"));
    ASSERT_TRUE(SECEditLangConfig::RegisterLanguage("ABCD", &reader, &writer));
    SECEdit model;
    model.SetLanguage("ABCD");
    EXPECT_STREQ(model.GetLangId(), "ABCD");
    EXPECT_EQ(model.GetLangPtr()->GetTabSize(), 9);
    // An unreadable file still registers the language, with the defaults.
    SECEditLangConfigIniReader missing(Path("SFC.tmp"));
    ASSERT_TRUE(SECEditLangConfig::RegisterLanguage("SFC", &missing, nullptr));
    model.SetLanguage("SFC");
    EXPECT_STREQ(model.GetLangId(), "SFC");
    EXPECT_GE(model.GetLangPtr()->FindColor("Reference Links"), 0);
}

} // namespace
