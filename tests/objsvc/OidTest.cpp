/*
 * Checks the text form of object identifiers and the typed handles built on them. The first two
 * tests need no database, because reading an identifier into an untyped handle checks its form
 * alone. The cast tests do need one: a typed handle looks at the stored object and becomes null if
 * the object is missing or of an unfitting class.
 */
#include <gtest/gtest.h>

#include "platform/objsvc/ObjectServices.h"
#include "TestDb.h"

namespace {

TEST(OidTest, ParsesExactlyTheNineteenCharacterForm)
{
    struct Case {
        const char* text;
        bool good;
    };
    // The good form is 1, 3, 4 and 8 digits joined by hyphens: 1 + 3 + 4 + 8 digits and 3 hyphens
    // make 19 characters. Several bad cases also have 19 characters, with a misplaced hyphen, a
    // space or a letter, so checking the length alone would let them through.
    const Case cases[] = {
        {"0-000-0000-00000000", true},  {"1-000-0000-00000001", true},  {"9-999-9999-99999999", true},
        {"1-234-5678-12345678", true},  {"", false},                    {"0-000-0000-0000000", false},
        {"0-000-0000-000000000", false}, {"00-00-0000-00000000", false}, {"0_000-0000-00000000", false},
        {"a-000-0000-00000000", false}, {"0-000-0000-0000000 ", false}, {" 0-000-0000-0000000", false},
        {"0-000-00000-0000000", false}, {"+-000-0000-00000000", false}, {"0-000-0000-00000000\n", false},
        {"SHORT", false},
    };
    for (const Case& c : cases) {
        COidBase oid;
        COidHandleBase handle;
        const HRESULT expected = c.good ? S_OK : E_FAIL;
        EXPECT_EQ(oid.DeStringify(c.text), expected) << c.text;
        EXPECT_EQ(handle.DeStringify(c.text), expected) << c.text;
        // Only good text is written back and compared; leading zeros must survive the round trip.
        if (c.good) {
            EXPECT_EQ(oid.Stringify(), c.text);
        }
    }
}

TEST(OidTest, NullIdentifier)
{
    COidHandleBase handle;
    EXPECT_TRUE(handle.IsNull());
    EXPECT_EQ(handle.Stringify(), "0-000-0000-00000000");
    ASSERT_EQ(handle.DeStringify("1-000-0000-00000007"), S_OK);
    EXPECT_TRUE(handle.NotNull());
    // The all-zero form is valid text for the null identifier, so reading it succeeds and clears a
    // handle that was set.
    ASSERT_EQ(handle.DeStringify("0-000-0000-00000000"), S_OK);
    EXPECT_TRUE(handle.GetOid().IsNull());
    // A failed read keeps the identifier it had.
    ASSERT_EQ(handle.DeStringify("1-000-0000-00000007"), S_OK);
    EXPECT_EQ(handle.DeStringify("junk"), E_FAIL);
    EXPECT_EQ(handle.Stringify(), "1-000-0000-00000007");
}

class HandleCastTest : public objsvc::test::DbTest {};

TEST_F(HandleCastTest, CastToAnUnfittingTypeGivesANullHandle)
{
    namespace snap = objsvc::snapshot;
    const COidHandle<CpoPObject> seq = objsvc::CreateObject(snap::kClassSEQ, "MON", "B1", kFlagInstance, {});
    const COidHandle<CpoPObject> text = objsvc::CreateObject(snap::kClassTextObject, "", "T1", kFlagInstance, {});

    // A SEQ block also fits the more general CpoST handle, but none of the other classes tried
    // here.
    EXPECT_TRUE(COidHandle<CpoSEQ>(seq).NotNull());
    EXPECT_TRUE(COidHandle<CpoST>(seq).NotNull());
    EXPECT_TRUE(COidHandle<CpoSTCode>(seq).IsNull());
    EXPECT_TRUE(COidHandle<CpoTextObject>(seq).IsNull());
    EXPECT_TRUE(COidHandle<CpoSTReference>(seq).IsNull());
    EXPECT_TRUE(COidHandle<CpoTextObject>(text).NotNull());
    EXPECT_TRUE(COidHandle<CpoSEQ>(text).IsNull());

    // Typed handles copy, and read from text with the same check.
    COidHandle<CpoSEQ> copy = COidHandle<CpoSEQ>(seq);
    COidHandle<CpoSEQ> other;
    other = copy;
    EXPECT_EQ(other->GetName(), "B1");
    // Reading succeeds because the text is well formed, but it names a text object, which does not
    // fit a SEQ handle. The handle loses the block it held and becomes null, unlike after
    // malformed text, where the old identifier stays.
    EXPECT_EQ(other.DeStringify(text.Stringify()), S_OK);
    EXPECT_TRUE(other.IsNull());
    // An identifier of no object gives a null handle too.
    COidHandle<CpoPObject> missing;
    EXPECT_EQ(missing.DeStringify("8-888-8888-88888888"), S_OK);
    EXPECT_TRUE(missing.IsNull());
}

}  // namespace
