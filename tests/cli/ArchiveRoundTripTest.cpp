// Snapshot -> document -> snapshot keeps everything, every byte included, and
// the document of a configuration is always the same text.
#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/cli/archive/Archive.h"
#include "platform/base/CodeMarkers.h"
#include "tests/cli/SnapshotFixture.h"

namespace {

namespace snap = objsvc::snapshot;

// The snapshot in the order the writer uses, so that equality compares content.
snap::Snapshot Canonical(snap::Snapshot s)
{
    // Only the oid decides here, so two objects that shared one would have no fixed order; the
    // reader refuses such a document anyway.
    auto byOid = [](const auto& a, const auto& b) { return a.oid < b.oid; };
    auto byName = [](const auto& a, const auto& b) { return a.name < b.name; };
    std::sort(s.objects.begin(), s.objects.end(), byOid);
    std::sort(s.connections.begin(), s.connections.end(), byOid);
    std::sort(s.users.begin(), s.users.end(), [](const auto& a, const auto& b) { return a.login < b.login; });
    // Vector equality depends on order, so the lists inside each user and object are sorted too.
    // With the outer lists alone sorted, equal rights in another order would still compare
    // unequal.
    for (auto& u : s.users)
        std::sort(u.rights.begin(), u.rights.end());
    for (auto& o : s.objects) {
        std::sort(o.parameters.begin(), o.parameters.end(), byName);
        std::sort(o.fileParameters.begin(), o.fileParameters.end(), byName);
    }
    // The parameter is a copy, so the caller's snapshot keeps its own order and can still be
    // written unsorted.
    return s;
}

TEST(ArchiveRoundTrip, ReadingTheWrittenDocumentGivesTheSnapshotBack)
{
    const snap::Snapshot original = clitest::FullSnapshot();
    const snap::Snapshot back = archive::ReadArchive(archive::WriteArchive(original));
    // Only the original is sorted here. The result is compared as read, so the document itself
    // must already hold everything in the canonical order.
    EXPECT_EQ(back, Canonical(original));
}

TEST(ArchiveRoundTrip, WritingIsDeterministicWhateverTheInputOrder)
{
    snap::Snapshot shuffled = clitest::FullSnapshot();
    std::reverse(shuffled.objects.begin(), shuffled.objects.end());
    std::reverse(shuffled.connections.begin(), shuffled.connections.end());
    std::reverse(shuffled.users.begin(), shuffled.users.end());
    const std::string first = archive::WriteArchive(clitest::FullSnapshot());
    EXPECT_EQ(archive::WriteArchive(shuffled), first);
    // Reading the document and writing it again must reach the same bytes, so an export can be
    // imported and exported without a difference.
    EXPECT_EQ(archive::WriteArchive(archive::ReadArchive(first)), first);
}

// The document written piece by piece has the layout of the whole document
// pretty-printed at once, with sections that are empty and full.
TEST(ArchiveRoundTrip, ThePieceByPieceDocumentIsLaidOutAsTheWholeOne)
{
    snap::Snapshot noConnections = clitest::FullSnapshot();
    noConnections.connections.clear();
    snap::Snapshot onlyUsers = clitest::FullSnapshot();
    onlyUsers.objects.clear();
    onlyUsers.connections.clear();
    for (const snap::Snapshot& s : {clitest::FullSnapshot(), noConnections, onlyUsers, snap::Snapshot{}}) {
        const std::string document = archive::WriteArchive(s);
        // The ordered variant keeps the members in document order, where plain json would sort
        // them by key and change the text. dump(2) ends without a line break, hence the added one.
        EXPECT_EQ(nlohmann::ordered_json::parse(document).dump(2) + "\n", document);
        EXPECT_EQ(archive::ReadArchive(document), Canonical(s));
    }
}

TEST(ArchiveRoundTrip, EveryByteValueOfCodeComesBackUnchanged)
{
    snap::Snapshot s;
    snap::Object o = clitest::MakeObject("1-000-0000-00000001", snap::kClassSTCode, "ST_CODE", "");
    // Names hold every byte but those that mark links and questions in code.
    o.name = clitest::AllBytes();
    // The reader refuses a name that holds a marker byte, so those bytes are taken out before the
    // round trip; the code below keeps them.
    std::erase_if(o.name, codetext::IsMarkerByte);
    o.hasCode = true;
    o.code = clitest::AllBytes();
    s.objects = {o};
    const snap::Snapshot back = archive::ReadArchive(archive::WriteArchive(s));
    ASSERT_EQ(back.objects.size(), 1u);
    EXPECT_EQ(back.objects[0].code, clitest::AllBytes());
    EXPECT_EQ(back.objects[0].name, o.name);
}

TEST(ArchiveRoundTrip, MarkerBytesAreReadableCharactersInTheDocument)
{
    snap::Snapshot s;
    snap::Object o = clitest::MakeObject("1-000-0000-00000001", snap::kClassSTCode, "ST_CODE", "C");
    o.hasCode = true;
    // The literal is split after \xF0 because a hex escape takes every hex digit that follows, and
    // the 1 would become part of it.
    o.code = "\xF0" "1-000-0000-00000002;SHORT;\xBA\r\n\xA4Q\xA4";
    s.objects = {o};
    const std::string document = archive::WriteArchive(s);
    // Each byte becomes the character of the same number: 0xF0 is ð, 0xBA is º and 0xA4 is ¤. CR
    // and LF appear as JSON escapes.
    EXPECT_NE(document.find("\"code\": \"ð1-000-0000-00000002;SHORT;º\\r\\n¤Q¤\""), std::string::npos) << document;
}

TEST(ArchiveRoundTrip, AbsentAndEmptyCodeStayDistinct)
{
    const snap::Snapshot back = archive::ReadArchive(archive::WriteArchive(clitest::FullSnapshot()));
    const auto find = [&](const char* oid) {
        // The iterator is dereferenced without a test for the end, so the identifier asked for
        // must be in the fixture.
        return *std::find_if(back.objects.begin(), back.objects.end(), [&](const auto& o) { return o.oid == oid; });
    };
    EXPECT_FALSE(find("1-000-0000-00000001").hasCode);
    // Both objects may have an empty code string; only hasCode separates an object without code
    // from one whose code is empty.
    EXPECT_TRUE(find("9-999-9999-99999999").hasCode);
    EXPECT_TRUE(find("9-999-9999-99999999").code.empty());
}

}  // namespace
