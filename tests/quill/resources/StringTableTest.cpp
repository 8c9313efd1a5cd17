// The string table's texts, checked literally for a sample of ids.
#include "quill/resources/StringTable.h"

#include "quill/resources/StringIds.h"

#include <gtest/gtest.h>

#include <set>

namespace quill {
namespace {

TEST(StringTable, TextsAsShown)
{
    // Pairs an id with its literal text, so a change in the table shows up here even when the
    // table agrees with itself.
    struct Case {
        UINT id;
        const char* text;
    };
    // Spacing and control characters count: 206 ends in a space, 209 in a carriage return and line
    // feed, and 227 has two spaces after its colon. Placeholders such as %1 and %d come back
    // unfilled, because loading does no formatting.
    const Case cases[] = {
        {200, "Cannot edit definition object with this editor.\n You must select an instance of this "
              "type to invoke this editor."},
        {206, "File could not be opened "},
        {209, "Starting Syntax Check and Compile...\r\n"},
        {225, "Database action failed"},
        {227, "Database Abort Exception:  Unable to open the document"},
        {254, "Unable to perform operation on the link because the template has been modified.  "
              "Re-run \"Modify Template Reference...\" to update the link."},
        {1015, "Syntax Check and Compile..."},
        {22601, "Cannot find the string '%1'."},
        {22606, "The document has been searched and %d replacements were made."},
        {33611, "(*     REMOVED INVALID OBJECT     *)"},
        {59396, "Failed to read in Reference Link information."},
        {59411, "\nPath does not exist.\nPlease verify the correct path was given."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadString(c.id), c.text) << c.id;
}

TEST(StringTable, UnknownIdLoadsEmpty)
{
    EXPECT_EQ(LoadString(0), "");
    // Id 201 falls between table entries, while 0 and the largest 32-bit value try the two ends of
    // the range.
    EXPECT_EQ(LoadString(201), "");
    EXPECT_EQ(LoadString(0xFFFFFFFFu), "");
}

TEST(StringTable, EveryEntryLoadsByItsId)
{
    std::set<UINT> seen;
    for (const StringEntry& e : StringTableEntries()) {
        // The insertion reports false for an id seen before, so a duplicate fails here.
        EXPECT_TRUE(seen.insert(e.id).second) << e.id;
        // An unknown id also loads as empty text, so an empty entry could not be told from a
        // missing one.
        EXPECT_FALSE(e.text.empty()) << e.id;
        EXPECT_EQ(OwnString(e.id), e.text) << e.id;
    }
}

} // namespace
} // namespace quill
