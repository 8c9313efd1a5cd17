// The stored and displayed forms: links and question markers at load and
// save, removed objects, duplicate names, and the removal of references and
// question connections the text no longer uses.
#include "tests/quill/document/DocFixture.h"

#include "quill/links/LinkText.h"
#include "quill/resources/StringIds.h"

namespace quill::document::test {
namespace {

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST_F(DocTest, LinksAreShownAsBlocksAndSavedAsRecords)
{
    const std::string stored = Stored(kS1Code);
    CQuillDoc* doc = Open(kSeqS1);
    const std::string shown = Shown(*doc);
    // The identifier belongs to the stored form; the block shows the link's name in its place.
    EXPECT_FALSE(Has(shown, kS1Ramp));
    EXPECT_TRUE(Has(shown, "-> Reference Link Name: S1_RAMP"));
    EXPECT_TRUE(Has(shown, "-> Reference Link Name: S1_PID"));
    ASSERT_EQ(doc->GetReferences().Size(), 2u);
    EXPECT_EQ(doc->GetReferences()[0].oid, kS1Ramp);
    EXPECT_TRUE(doc->GetReferences()[0].isShort);
    EXPECT_EQ(doc->GetReferences()[1].name, "S1_PID");

    // The document is unchanged, yet the save runs and converts in both directions. The stored
    // bytes must come out identical, and the reference list must be filled again for the next
    // save.
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Stored(kS1Code), stored);
    EXPECT_EQ(Shown(*doc), shown) << "shown again after the save";
    EXPECT_EQ(doc->GetReferences().Size(), 2u);
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(DocTest, QuestionMarkersShowNamesAndStoreIdentifiers)
{
    const std::string stored = Stored(kRampCode);
    CQuillDoc* doc = Open(kRampCode);
    EXPECT_TRUE(Has(Shown(*doc), QuestionMarker("RATE")));
    EXPECT_TRUE(Has(Shown(*doc), QuestionMarker("ENABLE")));
    // FindQuestion gives an index into the document's question list, counted from 0, so ENABLE is
    // the second entry. An unknown identifier gives -1.
    EXPECT_EQ(doc->FindQuestion(kEnable), 1);
    EXPECT_EQ(doc->FindQuestion("1-000-0000-00000099"), -1);
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Stored(kRampCode), stored);
}

TEST_F(DocTest, RemovedObjectsAreReportedAndStoredAsNull)
{
    const std::string removed = "\xF0" + std::string(LoadString(IDS_REMOVED_INVALID_OBJECT)) + "\xBA";
    // Three ways for a record to name nothing: a well-formed identifier without an object, text
    // that is no identifier, and the null identifier. Each is reported once. The question marker
    // "x" has to pass through untouched, since this code belongs to no template.
    SetStored(kFicCode, "A\r\n" + StoredLink("1-000-0000-00000999", true) + "\r\nB\r\n" + StoredLink("garbage", false) +
                            "\r\n" + StoredLink("0-000-0000-00000000", true) + "\r\nC " + QuestionMarker("x") + "\r\n");
    CQuillDoc* doc = Open(kFicCode);
    EXPECT_EQ(Reports(IDS_REFERENCE_NOT_FOUND), 3);
    EXPECT_EQ(Shown(*doc), "A\r\n" + removed + "\r\nB\r\n" + removed + "\r\n" + removed + "\r\nC " + QuestionMarker("x") +
                               "\r\n")
        << "no question conversion outside templates";
    EXPECT_TRUE(doc->GetReferences().Empty());
    EXPECT_FALSE(Exists(kFicLink)) << "the link the text no longer holds is removed at load";

    ASSERT_EQ(doc->OnFileSave(), S_OK);
    // All three are stored as the null identifier in the short form, even the garbage record that
    // was written as a long one. The original identifier is not kept, unlike that of a link which
    // exists but cannot be read.
    const std::string null = StoredLink("0-000-0000-00000000", true);
    EXPECT_EQ(Stored(kFicCode), "A\r\n" + null + "\r\nB\r\n" + null + "\r\n" + null + "\r\nC " + QuestionMarker("x") + "\r\n");
}

// A record naming an object that is no link, or a link whose reading fails,
// is shown as a one-line block that says so; the save stores it back as it
// was read and deletes nothing.
TEST_F(DocTest, ALinkThatCannotBeReadIsKeptAsStored)
{
    const struct {
        const char* what;
        std::string record;
        bool busy;
    } cases[] = {
        {"a busy database", StoredLink(kFicLink, false), true},
        {"an object that is no link", StoredLink(kNotes, false), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string stored = "A;\r\n" + c.record + "\r\nB;\r\n";
        SetStored(kFicCode, stored);
        // Just the first case needs a fault. In the second the read itself finds that kNotes is no
        // link.
        if (c.busy) {
            objsvc::SetTransactionFaultHook([](const std::string& name, int) {
                if (name == "ReadReference")
                    throw CObjectStoreException("busy");
            });
        }
        CQuillDoc* doc = Open(kFicCode);
        ASSERT_NE(doc, nullptr);
        const std::string shown = Shown(*doc);
        EXPECT_NE(shown.find("\xF0-> (* " + LoadString(IDS_UNREADABLE_LINK)), std::string::npos) << shown;
        // Cuts off the start and end bytes of the record. What lies between them has to appear
        // inside the block, because the save needs it to write the record back.
        EXPECT_NE(shown.find(c.record.substr(1, c.record.size() - 2)), std::string::npos) << shown;
        // A new first line makes the save store different text, so the comparison below cannot
        // succeed merely because nothing was written.
        Show(*doc, "X;\r\n" + shown);
        // The fault covers the load alone. With it still in place, the reading that follows the
        // write would fail as well.
        objsvc::SetTransactionFaultHook(nullptr);
        ASSERT_EQ(doc->OnFileSave(), S_OK);
        EXPECT_EQ(Stored(kFicCode), "X;\r\n" + stored);
        // An identifier such as "1-000-0000-00000022" has 19 characters, and offset 1 skips the
        // start byte.
        EXPECT_TRUE(Exists(c.record.substr(1, 19)));
        CloseQuietly(doc);
    }
}

TEST_F(DocTest, CodeWithoutLinksLosesItsReferencesAtLoad)
{
    // No link start byte at all: the text is not converted, but the links
    // of the code object are still tidied.
    SetStored(kFicCode, "A := 1;\r\nB \xBA\r\n");
    CQuillDoc* doc = Open(kFicCode);
    EXPECT_EQ(Shown(*doc), "A := 1;\r\nB \xBA\r\n");
    EXPECT_TRUE(doc->GetReferences().Empty());
    EXPECT_FALSE(Exists(kFicLink));
    // Removing unused links at load is tidying and no change by the user, so it must not lead to a
    // save prompt.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocTest, UnmatchedQuestionMarkers)
{
    SetStored(kRampCode, QuestionMarker("1-000-0000-00000999") + " " + QuestionMarker(kRate));
    CQuillDoc* doc = Open(kRampCode);
    EXPECT_EQ(Reports(IDS_QUESTION_NOT_FOUND), 1);
    EXPECT_EQ(Shown(*doc), QuestionMarker(LoadString(IDS_REMOVED_INVALID_OBJECT)) + " " + QuestionMarker("RATE"));

    // The name NOSUCH matches no question, so the save cannot find an identifier for it and stores
    // the null one. Showing the text again then meets that null identifier, so the reports go from
    // one at load to two at the save and three afterwards.
    Show(*doc, QuestionMarker("NOSUCH") + " " + QuestionMarker("RATE"));
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Reports(IDS_QUESTION_NOT_FOUND), 3) << "once more at the save, once more shown again";
    EXPECT_EQ(Stored(kRampCode), QuestionMarker("0-000-0000-00000000") + " " + QuestionMarker(kRate));
}

// Stored code of the PID template whose markers meet an opening 0xA4 without
// its closing one, and the pieces of its shown text, in order.
struct UnclosedMarkerCase {
    const char* name;
    std::string stored;
    // Pieces and not one string, because a link block contains banner text that the case does not
    // spell out.
    std::vector<std::string> shown;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name.
// Without it a failure would show the parameter in a generic form that is hard to read.
void PrintTo(const UnclosedMarkerCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnclosedMarkerTest : public DocTest, public ::testing::WithParamInterface<UnclosedMarkerCase> {};

// The opening 0xA4 stays text: the markers around it, the link record and the
// text are shown and stored as they stand.
TEST_P(UnclosedMarkerTest, LoadAndSaveLoseNothing)
{
    const UnclosedMarkerCase& c = GetParam();
    SetStored(kPidCode, c.stored);
    CQuillDoc* doc = Open(kPidCode);
    ASSERT_NE(doc, nullptr);
    const std::string shown = Shown(*doc);
    std::size_t at = 0;
    for (const std::string& piece : c.shown) {
        // The search goes on from where the previous piece was found, so the pieces must appear in
        // the listed order. The link record case looks for the text up to 0xF0, then "RAMP_LINK",
        // then the text from 0xBA on.
        at = shown.find(piece, at);
        ASSERT_NE(at, std::string::npos) << ::testing::PrintToString(piece) << " in " << ::testing::PrintToString(shown);
    }
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Stored(kPidCode), c.stored);
    EXPECT_EQ(Reports(IDS_QUESTION_NOT_FOUND), 0);
    // The save disconnects questions that the text no longer names. Had the open 0xA4 swallowed a
    // neighbouring marker, TAG or MODE would be missing here.
    EXPECT_EQ(doc->GetQuestions().names, (std::vector<std::string>{"TAG", "MODE"})) << "both still connected";
}

// The two questions connected to the PID template, shown as TAG and MODE.
const std::string kTag = "1-000-0000-00000022";
const std::string kMode = "1-000-0000-00000023";

// The literals are split after \xA4 where a "b" or "c" follows, because a hex escape takes in all
// hex digits after it: "\xA4b" would be read as one number too large for a char. "\xA4tail" needs
// no split, since "t" is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    StoredCode, UnclosedMarkerTest,
    ::testing::Values(
        UnclosedMarkerCase{"closed normally", QuestionMarker(kTag) + " := " + QuestionMarker(kMode) + ";\r\n",
                           {QuestionMarker("TAG") + " := " + QuestionMarker("MODE") + ";\r\n"}},
        UnclosedMarkerCase{"unclosed before CR LF", QuestionMarker(kTag) + " \xA4" "b\r\nc " + QuestionMarker(kMode) + " d\r\n",
                           {QuestionMarker("TAG") + " \xA4" "b\r\nc " + QuestionMarker("MODE") + " d\r\n"}},
        UnclosedMarkerCase{"unclosed before a link record",
                           "a " + QuestionMarker(kTag) + " \xA4" "b\r\n" + StoredLink(kRampLink, true) + "\r\nc " +
                               QuestionMarker(kMode) + " d\r\n",
                           {"a " + QuestionMarker("TAG") + " \xA4" "b\r\n\xF0", "RAMP_LINK",
                            "\xBA\r\nc " + QuestionMarker("MODE") + " d\r\n"}},
        UnclosedMarkerCase{"two unclosed on a line", QuestionMarker(kTag) + " \xA4" "b \xBA \xA4" "c\r\n" + QuestionMarker(kMode),
                           {QuestionMarker("TAG") + " \xA4" "b \xBA \xA4" "c\r\n" + QuestionMarker("MODE")}},
        UnclosedMarkerCase{"unclosed at the end", QuestionMarker(kTag) + QuestionMarker(kMode) + " \xA4tail",
                           {QuestionMarker("TAG") + QuestionMarker("MODE") + " \xA4tail"}}));

TEST_F(DocTest, SaveDisconnectsQuestionsTheTextNoLongerNames)
{
    CQuillDoc* doc = Open(kRampCode);
    // ENABLE is dropped from the text and RATE stays, so the save has one question to disconnect
    // and one to keep.
    Show(*doc, "OUT := " + QuestionMarker("RATE") + ";\r\n");
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Stored(kRampCode), "OUT := " + QuestionMarker(kRate) + ";\r\n");
    // The document's own list has to follow the store, or a later save could still turn the name
    // ENABLE into an identifier that is no longer connected.
    EXPECT_EQ(doc->GetQuestions().names, std::vector<std::string>{"RATE"});
}

TEST_F(DocTest, DuplicateLinkNamesStoreTheFirstEntry)
{
    CQuillDoc* doc = Open(kSeqS1);
    const std::string shown = Shown(*doc);
    // The same block twice: both are stored as the first entry of its name.
    const std::size_t start = shown.find('\xF0');
    // The length below is end - start + 1, so the block keeps both its start and its end byte;
    // without either it would not be recognised as a link.
    const std::size_t end = shown.find('\xBA', start);
    const std::string block = shown.substr(start, end - start + 1);
    Show(*doc, block + "\r\n" + block + "\r\n");
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    // Both blocks carry the name S1_RAMP, and the document has one entry of that name, so one
    // record is written twice. S1_PID is named nowhere any more and its object goes with the save.
    EXPECT_EQ(Stored(kS1Code), StoredLink(kS1Ramp, true) + "\r\n" + StoredLink(kS1Ramp, true) + "\r\n");
    EXPECT_FALSE(Exists(kS1Pid)) << "the link no longer shown is removed at the save";
    EXPECT_TRUE(Exists(kS1Ramp));
}

// Two links of one code object that carry the same name are two links: each
// block is stored as its own record, and neither object is deleted.
TEST_F(DocTest, TwoLinksOfOneNameStayTwoLinks)
{
    // Renamed before the document opens, so the load itself meets two entries called S1_RAMP. A
    // lookup by name alone would store both blocks as the first link and leave the second unnamed,
    // and the save would then delete its object.
    Write([&] { Handle(kS1Pid)->SetName("S1_RAMP"); });
    const std::string stored = Stored(kS1Code);
    CQuillDoc* doc = Open(kSeqS1);
    Show(*doc, Shown(*doc));
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Stored(kS1Code), stored);
    EXPECT_TRUE(Exists(kS1Pid));
    EXPECT_TRUE(Exists(kS1Ramp));
}

TEST_F(DocTest, DuplicateQuestionNamesStoreTheLastListed)
{
    std::string second;
    // Connected after the existing RATE, so the new question stands later in the list. Both are
    // shown with the same marker text.
    Write([&] {
        auto question = objsvc::CreateObject(snap::kClassQuestion, "ST Substitution Question", "RATE", 0, {});
        Handle(kRampCode)->GetConnectionParam(kCnxQuestions).Connect(question->GetConnectionParam(kCnxCode));
        second = question.Stringify();
    });
    CQuillDoc* doc = Open(kRampCode);
    Show(*doc, QuestionMarker("RATE"));
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    // With questions the later entry of a name wins, whereas a repeated link block is stored as
    // the first entry of its name. Code that resolves names must keep these two rules apart.
    EXPECT_EQ(Stored(kRampCode), QuestionMarker(second));
}

TEST_F(DocTest, ReferenceNames)
{
    CQuillDoc* doc = Open(kSeqS1);
    // Returns 1 for a free name and 0 for a taken one.
    EXPECT_EQ(doc->IsReferenceNameUnique("S1_RAMP"), 0);
    EXPECT_EQ(doc->IsReferenceNameUnique("LINK"), 1);
    doc->GetReferences().Append("LINK1", kS1Ramp, true);
    doc->GetReferences().Append("LINK2", kS1Pid, true);
    // A number is added even though "LINK" itself is free. It counts up from 1: LINK1 and LINK2
    // were just entered, so the result is LINK3. For "S1_RAMP" the first try, S1_RAMP1, is already
    // free.
    EXPECT_EQ(doc->MakeUniqueReferenceName("LINK"), "LINK3");
    EXPECT_EQ(doc->MakeUniqueReferenceName("S1_RAMP"), "S1_RAMP1");
}

TEST_F(DocTest, LoadOrderNormalisesRecordsBeforeShowingThem)
{
    // A record at the very start with text after its second ";" gets its own
    // line and loses the extra text before it is shown.
    SetStored(kS1Code, "\xF0" + kS1Ramp + ";SHORT;junk\xBA" + "X");
    CQuillDoc* doc = Open(kSeqS1);
    const std::string shown = Shown(*doc);
    // The record stood at offset 0, so a line break now comes before its start byte. The same
    // happens after its end byte, where "X" followed directly.
    EXPECT_EQ(shown.substr(0, 3), "\r\n\xF0");
    EXPECT_EQ(shown.substr(shown.size() - 4), "\xBA\r\nX");
    EXPECT_FALSE(Has(shown, "junk"));
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    // The save keeps the normalised form: the added line breaks are written and the extra text is
    // gone, so the stored code differs from what was loaded.
    EXPECT_EQ(Stored(kS1Code), "\r\n" + StoredLink(kS1Ramp, true) + "\r\nX");
}

TEST_F(DocTest, AnUnterminatedRecordKeepsItsReference)
{
    // The start byte is there, but no end byte follows, so this is no complete record. It is shown
    // as plain text and stored unchanged.
    const std::string text = "A\r\n\xF0" + kFicLink + ";LONG;\r\nB tail\r\n";
    SetStored(kFicCode, text);
    CQuillDoc* doc = Open(kFicCode);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Shown(*doc), text);
    EXPECT_TRUE(Exists(kFicLink)) << "the text still names it";
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Stored(kFicCode), text);
    EXPECT_TRUE(Exists(kFicLink)) << "kept by the save";
    CloseQuietly(doc);

    // The same identifier without its start byte. The search for links still in use goes by that
    // byte, so the link counts as unused and is deleted at load.
    SetStored(kFicCode, "A\r\n" + kFicLink + ";LONG;\r\n");
    Open(kFicCode);
    EXPECT_FALSE(Exists(kFicLink)) << "an identifier without a start marker names nothing";
}

TEST_F(DocTest, NewLinksAreKeptBySaveAndDeletedOnDiscard)
{
    // Opened before the copy is made. A link that the text does not name would be removed by the
    // load, as the test of the refused lock relies on.
    CQuillDoc* doc = Open(kFicCode);
    std::string fresh;
    Write([&] {
        COidHandle<CpoSTReference> original;
        original.DeStringify(kFicLink);
        fresh = original->Copy(Handle(kFicCode)).Stringify();
    });
    doc->GetNewReferences().Append("COPY", fresh, true);
    doc->DeleteNewReferences();
    EXPECT_FALSE(Exists(fresh));
    EXPECT_TRUE(Exists(kFicLink));

    // Now the new list holds a link that the text does show. UpdateTRLs empties the list without
    // deleting the object, while DeleteNewReferences above deleted the entry it was given.
    doc->GetNewReferences().Append("COPY", kFicLink, true);
    doc->UpdateTRLs();
    EXPECT_TRUE(doc->GetNewReferences().Empty());
    EXPECT_TRUE(Exists(kFicLink)) << "shown in the text";
}

TEST_F(DocTest, ARefusedLockKeepsEveryReference)
{
    std::string fresh;
    Write([&] {
        COidHandle<CpoSTReference> original;
        original.DeStringify(kFicLink);
        fresh = original->Copy(Handle(kFicCode)).Stringify();
    });
    int otherEditor = 0;
    // The lock has to be taken before Open, since the load would otherwise delete the copy that
    // the text does not name. The owner is otherEditor, so the document's own attempt is refused.
    Write([&] { CVersionSystem::GetInstance()->LockObject(Handle(fresh), &otherEditor, 1, 0, 0); });
    CQuillDoc* doc = Open(kFicCode);
    EXPECT_TRUE(Exists(fresh)) << "locked by another editor";
    doc->GetNewReferences().Append("COPY", fresh, true);
    doc->DeleteNewReferences();
    EXPECT_TRUE(Exists(fresh));
    // A link that cannot be locked is left alone without a message, both at load and in
    // DeleteNewReferences.
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(DocTest, ALinkNameLongerThanABannerLineSurvives)
{
    const std::string name(100, 'N');
    std::string link;
    Write([&] {
        COidHandle<CpoSTReference> original;
        original.DeStringify(kFicLink);
        auto copy = original->Copy(Handle(kFicCode));
        copy->SetName(name);
        link = copy.Stringify();
    });
    SetStored(kFicCode, "A\r\n" + StoredLink(link, true) + "\r\nB\r\n");
    CQuillDoc* doc = Open(kFicCode);
    // The closing "|" follows the name directly, so the line grows beyond the banner's width and
    // the name is neither cut nor wrapped. A shortened name could not be matched to its link at
    // the save.
    EXPECT_TRUE(Has(Shown(*doc), "-> Reference Link Name: " + name + "|\r\n"));
    ASSERT_EQ(doc->OnFileSave(), S_OK);
    EXPECT_EQ(Stored(kFicCode), "A\r\n" + StoredLink(link, true) + "\r\nB\r\n");
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(DocTest, AReadOnlyOpenRemovesNothing)
{
    // The code names no link, so an open with write access would delete kFicLink. The last lines
    // of the test repeat the open as a writer and show just that.
    SetStored(kFicCode, "(* no links *)\r\n");
    // Set before Open, because the removal happens during the load.
    objsvc::SetSetting("USER", "viewer");
    CQuillDoc* doc = Open(kFicCode);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsReadOnly());
    EXPECT_TRUE(Exists(kFicLink)) << "a user who may not write does not delete";
    objsvc::ClearSetting("USER");
    CloseQuietly(doc);
    Open(kFicCode);
    EXPECT_FALSE(Exists(kFicLink));
}

}  // namespace
}  // namespace quill::document::test
