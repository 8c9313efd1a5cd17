// quill show on every object of the demo configuration.
#include "tests/quill/document/DocFixture.h"

#include "host/cli/commands/CommandLine.h"
#include "platform/objsvc/Settings.h"
#include "quill/resources/StringIds.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace quill::document::test {
namespace {

struct Output {
    int result = 0;
    std::string out;
    std::string err;
};

// Runs the quill command with its output and errors captured.
Output RunQuill(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    std::streambuf* coutBefore = std::cout.rdbuf(out.rdbuf());
    std::streambuf* cerrBefore = std::cerr.rdbuf(err.rdbuf());
    const int result = cli::RunCommandLine(arguments);
    // The old buffers go back before `out` and `err` are destroyed, or std::cout and std::cerr
    // would keep pointing at buffers that no longer exist.
    std::cout.rdbuf(coutBefore);
    std::cerr.rdbuf(cerrBefore);
    return {result, out.str(), err.str()};
}

// The show command on the demo database file, with no editor of the test open.
class ShowTest : public DocTest {
protected:
    Output Show(const std::string& oid, bool stored = false)
    {
        // The option comes before the database path, as in: show --stored path Plant\Area\oid.
        std::vector<std::string> arguments{"show"};
        if (stored)
            arguments.push_back("--stored");
        arguments.push_back(path);
        arguments.push_back("Plant\\Area\\" + oid);
        return RunQuill(arguments);
    }
};

TEST_F(ShowTest, EveryObjectOfTheDemo)
{
    const std::pair<std::string, std::string> cases[] = {
        {kFicCode, "FIC101_CODE Code\n0\neditable\n"},
        {kRampCode, "RAMP_TMPL_CODE Code\n1\neditable\n"},
        {kPidCode, "PID_TMPL_CODE Code\n1\neditable\n"},
        {kSeqS1, "S1 SEQL Code\n2\neditable\n"},
        {kS1Code, "S1_CODE SEQL Code\n0\neditable\n"},
        {kSeqS2, "S2 SEQL Code\n2\neditable\n"},
        {kNotes, "NOTES Code\n3\neditable\n"},
        {kLockedCode, "FIC102_CODE Code\n0\nread-only\n"},
    };
    for (const auto& [oid, header] : cases) {
        SCOPED_TRACE(oid);
        Output shown = Show(oid);
        EXPECT_EQ(shown.result, 0);
        EXPECT_EQ(shown.out.substr(0, header.size()), header);
        EXPECT_EQ(shown.err, "");
    }
}

// An object that holds no code, and an identifier that names no object, are
// told in one line each, exit 1, and nothing is shown.
TEST_F(ShowTest, WhatCannotBeShownIsToldInOneLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {kFicBlock, "the object holds no code"},
        {"1-000-0000-00000001", "the object holds no code"},
        {kRampTemplate, "the object holds no code"},
        {kRate, "the object holds no code"},
        {kFicLink, "the object holds no code"},
        {"1-000-0000-00000999", "no object 1-000-0000-00000999 in the configuration"},
        {"1-000-0000-0000099", "is not an object identifier"},
    };
    for (const auto& [oid, told] : cases) {
        SCOPED_TRACE(oid);
        const Output shown = Show(oid);
        EXPECT_EQ(shown.result, 1);
        EXPECT_EQ(shown.out, "");
        EXPECT_NE(shown.err.find(told), std::string::npos) << shown.err;
        EXPECT_EQ(std::count(shown.err.begin(), shown.err.end(), '\n'), 1) << shown.err;
    }
}

// A stored name cannot reach the terminal raw: control bytes and line breaks
// in it are escaped, so the title stays one line.
TEST_F(ShowTest, TheTitleLineEscapesTheName)
{
    Write([&] { Handle(kNotes)->SetName("N\x1B[2J\r\nread-only"); });
    const Output shown = Show(kNotes);
    EXPECT_EQ(shown.out.substr(0, shown.out.find("editable")), "N\\x1B[2J\\x0D\\x0Aread-only Code\n3\n");
}

TEST_F(ShowTest, ShownAndStoredText)
{
    // The output spells a carriage return as \x0D and keeps the line feed as a real line break, so
    // both stay visible in the expected text.
    EXPECT_EQ(Show(kNotes).out,
              "NOTES Code\n3\neditable\nDemo plant notes\\x0D\nFIC101 controls the feed flow; S1 monitors the heater.\\x0D\n");
    const Output template_ = Show(kRampCode);
    EXPECT_NE(template_.out.find("\\xA4RATE\\xA4"), std::string::npos);
    // With --stored the marker holds the identifier of the question where the plain form above has
    // its name, RATE. Likewise a link is stored as a record from \xF0 to \xBA, and shown as the
    // lines made from it.
    const Output stored = Show(kRampCode, true);
    EXPECT_NE(stored.out.find("\\xA4" + kRate + "\\xA4"), std::string::npos);
    const Output block = Show(kSeqS1);
    EXPECT_NE(block.out.find("-> Reference Link Name: S1_RAMP"), std::string::npos);
    EXPECT_NE(Show(kSeqS1, true).out.find("\\xF0" + kS1Ramp + ";SHORT;\\xBA\\x0D\n"), std::string::npos);
}

TEST_F(ShowTest, AnUnterminatedRecordIsShownAndKeepsItsReference)
{
    // The record lacks the \xBA that would end it, so it cannot be expanded and comes out as it is
    // stored.
    SetStored(kFicCode, "A\r\n\xF0" + kFicLink + ";LONG;\r\nB tail\r\n");
    const Output shown = Show(kFicCode);
    EXPECT_EQ(shown.out, "FIC101_CODE Code\n0\neditable\nA\\x0D\n\\xF0" + kFicLink + ";LONG;\\x0D\nB tail\\x0D\n");
    EXPECT_EQ(shown.err, "");
    // Showing an object must not remove the link that its damaged record still names.
    EXPECT_TRUE(Exists(kFicLink));
}

TEST_F(ShowTest, FailuresAreToldWithTheirLevel)
{
    const Output definition = Show(kPidDefinition);
    EXPECT_EQ(definition.result, 1);
    EXPECT_EQ(definition.out, "");
    const std::string told = "error: " + LoadString(IDS_DEFINITION_OBJECT).substr(0, 20);
    EXPECT_EQ(definition.err.rfind(told, 0), 0u) << definition.err;

    SetStored(kFicCode, "x\\y " + StoredLink("1-000-0000-00000999", true));
    const Output removed = Show(kFicCode);
    EXPECT_EQ(removed.result, 0);
    EXPECT_EQ(removed.err, "error: " + std::string(LoadString(IDS_REFERENCE_NOT_FOUND)) + "\n");
    EXPECT_NE(removed.out.find("x\\\\y"), std::string::npos);

    // While debugging, the report names where it was made.
    objsvc::SetSetting("DEBUG", "1");
    const Output debugging = Show(kPidDefinition);
    objsvc::ClearSetting("DEBUG");
    EXPECT_EQ(debugging.err.rfind("error: QuillDoc (", 0), 0u) << debugging.err;

    const Output badOption = RunQuill({"show", "--bogus", path, kFicCode});
    EXPECT_EQ(badOption.result, 2);
    const Output noPath = RunQuill({"show", path});
    EXPECT_EQ(noPath.result, 2);
}

// While another program holds the database's write lock, the retries are
// not told one by one, and what ran out of retries is told once, as the
// operation's failure, not in the database's own words.
TEST_F(ShowTest, ABusyDatabaseIsToldOnceInTheOperationsWords)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "a server transaction takes no write lock when it begins";
    SetStored(kFicCode, "x " + StoredLink("1-000-0000-00000999", true));
    auto other = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    other->BeginLevel(true);  // holds the write lock
    objsvc::SetSetting("BUSY_TIMEOUT_MS", "1");
    const Output shown = Show(kFicCode);
    objsvc::ClearSetting("BUSY_TIMEOUT_MS");
    other->CommitLevel();
    EXPECT_EQ(shown.err.find("information"), std::string::npos) << shown.err;
    EXPECT_EQ(shown.err.find("locked"), std::string::npos) << shown.err;
    const std::string failure = "error (transaction): " + LoadString(IDS_UPDATE_REFERENCES_FAILED) + "\n";
    EXPECT_NE(shown.err.find(failure), std::string::npos) << shown.err;
    EXPECT_EQ(shown.err.find(failure), shown.err.rfind(failure)) << shown.err;
}

}  // namespace
}  // namespace quill::document::test
