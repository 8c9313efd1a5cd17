/*
 * Checks who is told of changes to stored objects: the connection that makes them, a second
 * connection to the same database, and a connection whose database another process has changed.
 * The subscriber Record adds what it hears to one shared log, which the tests compare with the
 * expected entries. The changing connection hears without asking, while the others hear when
 * PollChanges runs with their store as the current one. Events are bits, 1 for created, 2 for
 * modified and 4 for deleted, and a subscription's mask of 7 takes all three. The log must be
 * cleared before a step whose events are to be judged alone.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/objsvc/ObjectServices.h"
#include "platform/os/Descriptor.h"
#include "TestDb.h"

namespace {

namespace snap = objsvc::snapshot;

// One call of a subscriber. The store is kept as a plain address and serves just for comparison:
// it tells which of the two connections heard the change.
struct Heard {
    const objsvc::Store* store;
    int category;
    int event;
    std::string oid;
    friend bool operator==(const Heard&, const Heard&) = default;
};

// The log is static because a plain function such as Record has no other way to reach a test's
// data. It outlives a test, so SetUp has to empty it.
std::vector<Heard>& Log()
{
    static std::vector<Heard> log;
    return log;
}

int Record(objsvc::Store& store, std::uint16_t category, std::uint16_t event, const std::string& oid)
{
    Log().push_back({&store, category, event, oid});
    return 0;
}

class NotificationTest : public objsvc::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The second connection opens the database that DbTest::SetUp has made, and does so before
        // a test changes anything, so it can hear all that the test does.
        other = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
        Log().clear();
        GetNotificationManager()->Subscribe(&Record, 1, 7);
        GetNotificationManager()->Subscribe(&Record, 2, 7);
    }
    // Ends the subscriptions before the second connection goes, and that before the base class
    // takes down the database. One test has already ended category 2 by then, so ending a
    // subscription twice must do no harm.
    void TearDown() override
    {
        GetNotificationManager()->Unsubscribe(&Record, 2);
        GetNotificationManager()->Unsubscribe(&Record, 1);
        other.reset();
        DbTest::TearDown();
    }

    // What the other connection hears when it next looks.
    std::vector<Heard> OtherHears()
    {
        // Emptied first, so the result holds what this one look brings. The scope then makes the
        // other store current, which is the one PollChanges looks at.
        Log().clear();
        objsvc::StoreScope scope(*other);
        GetNotificationManager()->PollChanges();
        return Log();
    }

    std::unique_ptr<objsvc::Store> other;
};

TEST_F(NotificationTest, ChangesReachThisConnectionAndTheOther)
{
    const auto block = objsvc::CreateObject(snap::kClassSEQ, "MON", "S1", kFlagInstance, {});
    const std::string oid = block.Stringify();
    EXPECT_EQ(Log(), (std::vector<Heard>{{store.get(), 1, 1, oid}}));
    EXPECT_EQ(OtherHears(), (std::vector<Heard>{{other.get(), 1, 1, oid}}));
    EXPECT_TRUE(OtherHears().empty());  // each change is heard once

    // One transaction, several changes of one object: one modified event.
    ASSERT_TRUE(objsvc::RunTransaction("Rename", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Test"),
                                       [&](CTransToken&) {
                                           block->SetName("S1_NEW");
                                           block->SetParameter("SourceCodeCompiled", "0");
                                       }));
    EXPECT_EQ(OtherHears(), (std::vector<Heard>{{other.get(), 1, 2, oid}}));

    // Questions and links are of the second category.
    const auto question = objsvc::CreateObject(snap::kClassQuestion, "ST Control Question", "Q", 0, {});
    // The question is created and renamed outside a common transaction, so two events come, 1 and
    // then 2, unlike the two changes above that were joined into one.
    question->SetName("Q2");
    EXPECT_EQ(OtherHears(), (std::vector<Heard>{{other.get(), 2, 1, question.Stringify()},
                                                {other.get(), 2, 2, question.Stringify()}}));

    ASSERT_EQ(block->Delete(), S_OK);
    EXPECT_EQ(OtherHears(), (std::vector<Heard>{{other.get(), 1, 4, oid}}));
}

TEST_F(NotificationTest, AnAbortedTransactionTellsNothing)
{
    const auto block = objsvc::CreateObject(snap::kClassSEQ, "MON", "S1", kFlagInstance, {});
    // Takes in word of the creation, so that nothing but the aborted rename could be heard later.
    // The look itself leaves that creation in the log, hence the clearing after it.
    OtherHears();
    Log().clear();
    EXPECT_FALSE(objsvc::RunTransaction("Rename", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Test"),
                                        [&](CTransToken& token) {
                                            block->SetName("lost");
                                            token.Abort();
                                        }));
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(OtherHears().empty());
}

TEST_F(NotificationTest, TheMaskAndTheCategoryChooseWhatIsHeard)
{
    // Subscribing the same function to the same category again replaces the mask of 7 instead of
    // adding a second subscription: the creation and the rename go unheard, and the deletion is
    // heard once.
    GetNotificationManager()->Subscribe(&Record, 1, 4);  // only deletions now
    GetNotificationManager()->Unsubscribe(&Record, 2);
    const auto block = objsvc::CreateObject(snap::kClassSEQ, "MON", "S1", kFlagInstance, {});
    const auto question = objsvc::CreateObject(snap::kClassQuestion, "", "Q", 0, {});
    block->SetName("S2");
    EXPECT_TRUE(Log().empty());
    ASSERT_EQ(question->Delete(), S_OK);
    ASSERT_EQ(block->Delete(), S_OK);
    EXPECT_EQ(Log(), (std::vector<Heard>{{store.get(), 1, 4, block.Stringify()}}));
}

// A subscriber that writes in answer to a change, then fails.
int RenameThenFail(objsvc::Store&, std::uint16_t, std::uint16_t event, const std::string& oid)
{
    // Answers creations only. The rename below is itself a change, with event 2, and would
    // otherwise call this function again without end.
    if (event != 1)
        return 0;
    COidHandle<CpoPObject> object;
    object.DeStringify(oid);
    objsvc::RunTransaction("Answer", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Test"),
                           [&](CTransToken&) { object->SetName("renamed by a subscriber"); });
    throw CObjectStoreException("subscriber broke");
}

TEST_F(NotificationTest, SubscribersMayWriteAndTheirFailuresUndoNothing)
{
    GetNotificationManager()->Subscribe(&RenameThenFail, 1, 7);
    COidHandle<CpoPObject> block;
    int runs = 0;
    EXPECT_TRUE(objsvc::RunTransaction("Create", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Test"),
                                       [&](CTransToken&) {
                                           ++runs;
                                           block = objsvc::CreateObject(snap::kClassSEQ, "MON", "S1", kFlagInstance,
                                                                        {});
                                       }));
    // Done ahead of the checks, since a failing ASSERT leaves the test at once and the
    // subscription would remain.
    GetNotificationManager()->Unsubscribe(&RenameThenFail, 1);
    // The failure came from the subscriber, so the creating transaction must neither fail nor run
    // a second time; the exception ends up as a report instead.
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(block.NotNull());
    EXPECT_EQ(block->GetName(), "renamed by a subscriber");
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].text, "A change notification failed: subscriber broke");
}

TEST_F(NotificationTest, ChangesOfAnotherProcessAreHeardWhenThisOneLooks)
{
    const auto block = objsvc::CreateObject(snap::kClassSEQ, "MON", "S1", kFlagInstance, {});
    Log().clear();
    const pid_t child = fork();
    if (child == 0) {
        int status = 1;
        // An exception must not leave this block, or the child would go on as a second copy of the
        // test program. It ends with status 1 instead, which the parent checks.
        try {
            // The child works through a connection of its own and builds its handle from the bare
            // id, so the rename does not go through the parent's store.
            auto own = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
            own->MakeCurrent();
            COidHandle<CpoPObject>(COidHandleBase(block.GetOid()))->SetName("renamed elsewhere");
            status = 0;
        } catch (...) {
        }
        // Ends the child without the exit handlers and buffered output it inherited from the
        // parent.
        _exit(status);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(Log().empty());
    GetNotificationManager()->PollChanges();
    EXPECT_EQ(Log(), (std::vector<Heard>{{store.get(), 1, 2, block.Stringify()}}));
    EXPECT_EQ(block->GetName(), "renamed elsewhere");
}

// Word of a change that comes in with the answer to this connection's own
// statement leaves the socket quiet; the connection keeps it for the next look.
TEST_F(NotificationTest, WordThatComesWithOwnStatementsWaitsForTheNextLook)
{
    if (other->WaitHandle() < 0)
        GTEST_SKIP() << "a database file tells of changes through its file, not a socket";
    const auto block = objsvc::CreateObject(snap::kClassSEQ, "MON", "S1", kFlagInstance, {});
    // The word has to have arrived before the next statement on this connection, so that reading
    // the statement's answer takes it off the socket too.
    ASSERT_TRUE(os::WaitReadable(other->WaitHandle(), 5000));
    {
        objsvc::StoreScope scope(*other);
        EXPECT_EQ(block->GetName(), "S1");
    }
    // Whether more word reaches the socket meanwhile depends on the server's
    // timing; the word read with the answer must be kept either way.
    EXPECT_TRUE(other->HasWaitingChanges());
    EXPECT_EQ(OtherHears(), (std::vector<Heard>{{other.get(), 1, 1, block.Stringify()}}));
    EXPECT_FALSE(other->HasWaitingChanges());
}

}  // namespace
