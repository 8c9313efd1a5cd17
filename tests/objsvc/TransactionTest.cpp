/*
 * Runs transactions through RunTransaction and CTransToken against a real database and checks what
 * a caller can see: the result, how often the body ran, the reports in the recording sink and the
 * stored names. Failures come from a fault hook that throws before the body, from the body itself,
 * or from a real conflict with another connection. Deadlocks lead to further attempts with a level
 * 8 notice each, while a final failure is reported once, with level 5 if the caller gave a message
 * and otherwise level 2. Some tests need a database file and others a server; they skip themselves
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/objsvc/ObjectServices.h"
#include "TestDb.h"

namespace {

namespace snap = objsvc::snapshot;
using objsvc::RunTransaction;
using objsvc::TransMode;

// Adds to the database fixture the settings, fault hook and helpers that the transaction tests
// share.
class TransactionTest : public objsvc::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Several tests go through nine or more retries, so the pause between attempts is set to
        // zero.
        objsvc::SetSetting("RETRY_BACKOFF_MS", "0");
    }
    void TearDown() override
    {
        // Some tests install a hook that captures their local variables by reference. Those are
        // gone by now, so the hook must go before another transaction can call it.
        objsvc::SetTransactionFaultHook(nullptr);
        objsvc::ClearSetting("DEBUG");
        objsvc::ClearSetting("RETRY_BACKOFF_MS");
        DbTest::TearDown();
    }

    // Fails the first `count` attempts with `Failure`.
    template <class Failure>
    void FailFirstAttempts(int count)
    {
        // Attempts are numbered from 1: with a count of 3, attempts 1, 2 and 3 throw and attempt 4
        // reaches the body.
        objsvc::SetTransactionFaultHook([count](const std::string&, int attempt) {
            if (attempt <= count)
                throw Failure("injected failure");
        });
    }

    int Reports(int level) const
    {
        return static_cast<int>(std::count_if(sink.reports.begin(), sink.reports.end(),
                                              [&](const objsvc::ErrorReport& r) { return r.level == level; }));
    }

    // Tests call this before the transaction they examine, so the object itself outlives a
    // rollback and only the changes made inside are undone.
    COidHandle<CpoPObject> MakeObject(const std::string& name)
    {
        return objsvc::CreateObject(snap::kClassPObject, "", name, 0, {});
    }

    // With DEBUG set, this location shows up in report texts as the prefix "QuillDoc (123): ".
    const objsvc::SourceLocation here{"QuillDoc", 123};
};

TEST_F(TransactionTest, DeadlocksAreRetriedThenTheBodySucceeds)
{
    FailFirstAttempts<CDeadlockException>(3);
    int runs = 0;
    EXPECT_TRUE(RunTransaction("OnFileSave", TransMode::Write, std::nullopt, here, [&](CTransToken&) { ++runs; }));
    // The hook throws ahead of the body, so the three failed attempts do not count as runs.
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(sink.reports.size(), 3u);
    for (const objsvc::ErrorReport& r : sink.reports) {
        EXPECT_EQ(r.level, 8);
        EXPECT_EQ(r.text, "");
        EXPECT_EQ(r.mode, 2);
        EXPECT_FALSE(r.wantsAnswer);
    }
}

TEST_F(TransactionTest, TheDeadlockNoticeCarriesTheDebuggingPrefix)
{
    objsvc::SetSetting("DEBUG", "1");
    FailFirstAttempts<CDeadlockException>(1);
    EXPECT_TRUE(RunTransaction("X", TransMode::Read, std::nullopt, here, [](CTransToken&) {}));
    ASSERT_EQ(sink.reports.size(), 1u);
    // The notice has no text of its own, so the prefix stands alone, trailing space included.
    EXPECT_EQ(sink.reports[0].text, "QuillDoc (123): ");
}

TEST_F(TransactionTest, TenDeadlocksEndAsAFailureWithTheOperationsMessageNotTheDatabasesText)
{
    const std::string message = "Database Abort Exception:  Unable to open the document";
    for (const std::optional<std::string>& failureMessage : {std::optional(message), std::optional<std::string>()}) {
        SCOPED_TRACE(failureMessage.value_or("no failure message"));
        sink.reports.clear();
        int attempts = 0;
        // Throws on every attempt, so only the retry limit can end the transaction.
        objsvc::SetTransactionFaultHook([&](const std::string&, int) {
            ++attempts;
            throw CDeadlockException("could not serialize access due to concurrent update");
        });
        EXPECT_FALSE(RunTransaction("CastCpoSEQ", TransMode::Read, failureMessage, here, [](CTransToken&) {}));
        EXPECT_EQ(attempts, 10);
        // Attempts 1 to 9 each give a notice because another attempt follows; the tenth gives the
        // final report instead.
        EXPECT_EQ(Reports(8), 9);
        ASSERT_EQ(Reports(failureMessage ? 5 : 2), 1);
        const objsvc::ErrorReport& last = sink.reports.back();
        // The text of a deadlock stays out of the report even when there is no failure message to
        // show in its place.
        EXPECT_EQ(last.text.find("serialize"), std::string::npos) << last.text;
        if (failureMessage) {
            EXPECT_EQ(last.text, message);
            EXPECT_TRUE(last.wantsAnswer);
        }
    }
}

TEST_F(TransactionTest, AFailureWithoutMessageIsReportedWithLevelTwoAndItsCause)
{
    // One failure is enough: if this exception were retried like a deadlock, attempt 2 would get
    // through and the result would be true.
    FailFirstAttempts<CObjectStoreException>(1);
    int runs = 0;
    EXPECT_FALSE(RunTransaction("GetReadOnly", TransMode::Read, std::nullopt, here, [&](CTransToken&) { ++runs; }));
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].level, 2);
    EXPECT_EQ(sink.reports[0].text, "injected failure");
}

TEST_F(TransactionTest, AFailureCarriesTheLocationOnlyWhileDebugging)
{
    // The pass without DEBUG has to come first, because the setting stays on until TearDown clears
    // it.
    for (const bool debugging : {false, true}) {
        SCOPED_TRACE(debugging);
        sink.reports.clear();
        if (debugging)
            objsvc::SetSetting("DEBUG", "1");
        FailFirstAttempts<CObjectStoreException>(1);
        EXPECT_FALSE(RunTransaction("OnFileSave", TransMode::Write, std::string("could not save"), here,
                                    [](CTransToken&) {}));
        ASSERT_EQ(sink.reports.size(), 1u);
        EXPECT_EQ(sink.reports[0].text, std::string(debugging ? "QuillDoc (123): " : "") + "could not save");
    }
}

TEST_F(TransactionTest, AnswerFourStartsAgainWithAFreshRetryCount)
{
    // Nine deadlocks, a store failure answered with 4, then nine deadlocks
    // more: the retry count went back to 0, so the last attempt still runs.
    int attempt = 0;
    // Counts calls itself, across the restart: 1 to 9 deadlock, 10 fails, 11 to 19 deadlock and 20
    // passes. Had the retry count carried on from before the answer, the deadlock in call 11 would
    // already have hit the limit of ten.
    objsvc::SetTransactionFaultHook([&](const std::string&, int) {
        ++attempt;
        if (attempt == 10)
            throw CObjectStoreException("broken");
        if (attempt < 20 && attempt != 10)
            throw CDeadlockException("busy");
    });
    int answered = 0;
    // The counter moves only on level 5 reports, so the first gets 4 and a later one would get 0;
    // a repeated failure therefore cannot restart the transaction forever.
    sink.answer = [&](const objsvc::ErrorReport& r) { return r.level == 5 && answered++ == 0 ? 4 : 0; };
    int runs = 0;
    EXPECT_TRUE(RunTransaction("OnFileSave", TransMode::Write, std::string("failed"), here,
                               [&](CTransToken&) { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(attempt, 20);
    EXPECT_EQ(Reports(5), 1);
    EXPECT_EQ(Reports(8), 18);
}

TEST_F(TransactionTest, AFailedAttemptLeavesNoChangeBehind)
{
    const COidHandle<CpoPObject> object = MakeObject("before");
    int attempt = 0;
    EXPECT_TRUE(RunTransaction("Rename", TransMode::Write, std::nullopt, here, [&](CTransToken&) {
        // The body runs again as a whole, so the counter names the attempt that wrote the value:
        // the first writes "attempt 1" and is rolled back, the second writes "attempt 2" and
        // stays.
        object->SetName("attempt " + std::to_string(++attempt));
        if (attempt == 1)
            throw CDeadlockException("busy");
        EXPECT_EQ(object->GetName(), "attempt 2");
    }));
    EXPECT_EQ(object->GetName(), "attempt 2");

    EXPECT_FALSE(RunTransaction("Rename", TransMode::Write, std::nullopt, here, [&](CTransToken&) {
        object->SetName("lost");
        throw CObjectStoreException("broken");
    }));
    // Reading through the same handle also shows that it does not hold on to a name from the
    // rolled back attempt.
    EXPECT_EQ(object->GetName(), "attempt 2");
}

TEST_F(TransactionTest, NestedFailuresGoToTheEnclosingTransaction)
{
    const COidHandle<CpoPObject> object = MakeObject("before");
    bool innerResult = true;
    EXPECT_FALSE(RunTransaction("OnFileSave", TransMode::Write, std::string("outer failed"), here,
                                [&](CTransToken& outer) {
                                    object->SetName("outer");
                                    innerResult = RunTransaction("WriteFile", TransMode::Write, std::nullopt, here,
                                                                 [&](CTransToken& inner) {
                                                                     EXPECT_FALSE(inner.IsTopLevel());
                                                                     object->SetName("inner");
                                                                     throw CObjectStoreException("inner broke");
                                                                 });
                                    EXPECT_TRUE(outer.IsTopLevel());
                                }));
    // The inner failure makes no report of its own; without a message it would have appeared here
    // as an additional level 2 report.
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].level, 5);
    EXPECT_EQ(sink.reports[0].text, "outer failed");
    // The name set by the outer body before the nested call is undone as well, not just the inner
    // one.
    EXPECT_EQ(object->GetName(), "before");

    // A nested deadlock starts the outermost transaction again.
    sink.reports.clear();
    int outerRuns = 0;
    EXPECT_TRUE(RunTransaction("OnFileSave", TransMode::Write, std::string("outer failed"), here, [&](CTransToken&) {
        ++outerRuns;
        object->SetName("outer " + std::to_string(outerRuns));
        // Fails only during the first outer run. Retrying the inner transaction alone would leave
        // outerRuns at 1 and deadlock every time.
        RunTransaction("WriteFile", TransMode::Write, std::nullopt, here, [&](CTransToken&) {
            if (outerRuns == 1)
                throw CDeadlockException("deadlock detected");
        });
    }));
    EXPECT_EQ(outerRuns, 2);
    EXPECT_EQ(Reports(8), 1);
    EXPECT_EQ(Reports(5), 0);
    EXPECT_EQ(object->GetName(), "outer 2");
}

TEST_F(TransactionTest, AnInnerCommitIsUndoneWhenTheOuterAborts)
{
    const COidHandle<CpoPObject> object = MakeObject("before");
    EXPECT_FALSE(RunTransaction("Outer", TransMode::Write, std::nullopt, here, [&](CTransToken& outer) {
        EXPECT_TRUE(RunTransaction("Inner", TransMode::Write, std::nullopt, here,
                                   [&](CTransToken&) { object->SetName("inner"); }));
        // The committed inner change is visible to the enclosing transaction, though it becomes
        // lasting only when that one commits.
        EXPECT_EQ(object->GetName(), "inner");
        outer.Abort();
    }));
    EXPECT_EQ(object->GetName(), "before");
    // Abort makes the result false but is no failure, so nothing is reported.
    EXPECT_TRUE(sink.reports.empty());
}

// On a server a transaction's BEGIN, and a nested one's savepoint, go with
// its first statement: a transaction that sends none costs no round trip,
// one read costs the read and the COMMIT, nested or not; a failing statement
// still fails the transaction, and the next one starts clean.
TEST_F(TransactionTest, ABeginGoesWithTheFirstStatement)
{
    if (!testsupport::OnServer())
        GTEST_SKIP() << "a database file answers without round trips";
    const COidHandle<CpoPObject> object = MakeObject("named");
    objsvc::Backend& db = store->Db();
    // Measures around the whole bracket, so the COMMIT is part of the cost, not just what the body
    // sends.
    const auto cost = [&](const std::function<void()>& body) {
        const std::int64_t before = db.RoundTrips();
        EXPECT_TRUE(RunTransaction("Read", TransMode::Read, std::nullopt, here, [&](CTransToken&) { body(); }));
        return db.RoundTrips() - before;
    };
    cost([&] { object->GetName(); });  // the statement is prepared once
    EXPECT_EQ(cost([] {}), 0);
    EXPECT_EQ(cost([&] { EXPECT_EQ(object->GetName(), "named"); }), 2);
    EXPECT_EQ(cost([&] {
                  // The empty nested transaction must add nothing: the total of 3 is the read with
                  // its savepoint, the release and the outer COMMIT.
                  RunTransaction("Inner", TransMode::Read, std::nullopt, here, [](CTransToken&) {});
                  RunTransaction("Inner", TransMode::Read, std::nullopt, here,
                                 [&](CTransToken&) { EXPECT_EQ(object->GetName(), "named"); });
              }),
              3);  // the savepoint goes with the read, its release on its own

    // A statement that fails (a connection that exists already) fails its
    // transaction; nothing of it stays and the next transaction starts clean.
    const COidHandle<CpoPObject> other = MakeObject("other");
    objsvc::ConnectionRow row{0, object.GetOid().Value(), "A", other.GetOid().Value(), "B", "", ""};
    EXPECT_FALSE(RunTransaction("Write", TransMode::Write, std::nullopt, here, [&](CTransToken&) {
        // Keeps the oid of the new connection in the row, so that adding the same row again
        // collides with it.
        row.oid = db.AddConnection(row);
        db.AddConnection(row);
        object->SetName("renamed");
    }));
    EXPECT_EQ(object->GetName(), "named");
    // The cost is still 2, so the failed transaction leaves no cleanup for the next one to pay
    // for.
    EXPECT_EQ(cost([&] { EXPECT_EQ(object->GetName(), "named"); }), 2);
    // Restores the value the first insert started from, so the same connection is added again now
    // that the earlier one has been rolled back.
    row.oid = 0;
    EXPECT_TRUE(RunTransaction("Write", TransMode::Write, std::nullopt, here,
                               [&](CTransToken&) { db.AddConnection(row); }));
}

TEST_F(TransactionTest, ASecondConnectionHoldingTheWriteLockIsADeadlock)
{
    if (testsupport::OnServer())
        GTEST_SKIP() << "a server transaction takes no write lock when it begins";
    // Set before both connections open and cleared afterwards; a short wait matters because the
    // first transaction below meets the lock on all ten attempts.
    objsvc::SetSetting("BUSY_TIMEOUT_MS", "5");
    auto other = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    // The assignment destroys the fixture's store, which was the current one, so the replacement
    // has to be made current before any object is used.
    store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    store->MakeCurrent();
    objsvc::ClearSetting("BUSY_TIMEOUT_MS");
    const COidHandle<CpoPObject> object = MakeObject("before");

    other->BeginLevel(true);  // holds the write lock
    EXPECT_FALSE(RunTransaction("OnFileSave", TransMode::Write, std::nullopt, here,
                                [&](CTransToken&) { object->SetName("never"); }));
    EXPECT_EQ(Reports(8), 9);
    EXPECT_EQ(Reports(2), 1);

    // The other writer finishes while we retry: the next attempt succeeds.
    sink.reports.clear();
    // The sink is called between two attempts, which makes it the place to let the other writer
    // finish. The depth check keeps a further notice from committing a level that is no longer
    // open.
    sink.answer = [&](const objsvc::ErrorReport& r) {
        if (r.level == 8 && other->Depth() > 0)
            other->CommitLevel();
        return 0;
    };
    EXPECT_TRUE(RunTransaction("OnFileSave", TransMode::Write, std::nullopt, here,
                               [&](CTransToken&) { object->SetName("after"); }));
    EXPECT_EQ(Reports(8), 1);
    EXPECT_EQ(Reports(2), 0);
    EXPECT_EQ(object->GetName(), "after");
}

TEST_F(TransactionTest, AServerConflictStartsTheOutermostTransactionAgainEvenWhenCaughtBelow)
{
    if (!testsupport::OnServer())
        GTEST_SKIP() << "a database file lets one writer in at a time";
    const COidHandle<CpoPObject> object = MakeObject("before");
    // Changes the same row but a different column, so the final name can come only from the
    // transaction under test.
    const std::string changeBehind = "UPDATE objects SET flags = flags + 1 WHERE oid = " +
                                     std::to_string(object.GetOid().Value());
    for (const bool caughtBelow : {false, true}) {
        SCOPED_TRACE(caughtBelow);
        sink.reports.clear();
        int runs = 0;
        EXPECT_TRUE(RunTransaction("OnFileSave", TransMode::Write, std::string("could not save"), here,
                                   [&](CTransToken&) {
                                       ++runs;
                                       // This read must come before the other client's update.
                                       // BEGIN travels with the first statement, so without it the
                                       // transaction's view would start after the change and there
                                       // would be no conflict.
                                       EXPECT_FALSE(object->GetName().empty());
                                       // Another client changes the row after this transaction's view began.
                                       if (runs == 1)
                                           testsupport::RunOnServer(path, changeBehind);
                                       RunTransaction("Rename", TransMode::Write, std::nullopt, here, [&](CTransToken&) {
                                           if (!caughtBelow) {
                                               object->SetName("mine");
                                               return;
                                           }
                                           // Here the inner body ends normally despite the
                                           // conflict, yet the outermost transaction must still
                                           // run again rather than commit without the rename.
                                           try {
                                               object->SetName("mine");
                                           } catch (const CObjectStoreException&) {
                                           }
                                       });
                                   }));
        // This is the telling check in the second pass, where the name is already "mine" from the
        // first.
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(Reports(5), 0);
        EXPECT_EQ(object->GetName(), "mine");
    }
}

TEST_F(TransactionTest, TokensStartOnceAndKnowTheirLevel)
{
    CTransToken outer;
    EXPECT_TRUE(outer.IsTopLevel());
    outer.Commit();  // not started: nothing to do
    ASSERT_EQ(outer.Write("Outer", true, true), 0);
    // A second start is refused with a nonzero result and opens no further level, as the single
    // commit and the depth of 0 at the end confirm.
    EXPECT_NE(outer.Read("Again", true, false), 0);
    {
        CTransToken inner;
        // The token knows its level from the open outer transaction even before it is started.
        EXPECT_FALSE(inner.IsTopLevel());
        ASSERT_EQ(inner.Read("Inner", true, false), 0);
        EXPECT_FALSE(inner.IsTopLevel());
        // Levels close from the inside out. The refused commit leaves the outer transaction open,
        // so it can still commit once the inner one is done.
        EXPECT_THROW(outer.Commit(), CObjectStoreException);  // the inner one is still open
        inner.Commit();
    }
    outer.Commit();
    EXPECT_FALSE(outer.IsOpen());
    EXPECT_EQ(store->Depth(), 0);
}

TEST_F(TransactionTest, WithoutADatabaseTheBracketReportsThatItCouldNotStart)
{
    objsvc::Store::SetCurrent(nullptr);
    int runs = 0;
    EXPECT_FALSE(RunTransaction("OnFileSave", TransMode::Write, std::nullopt, here, [&](CTransToken&) { ++runs; }));
    // Made current again before the checks, so that a failing ASSERT, which leaves the test at
    // once, cannot skip it.
    store->MakeCurrent();
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(sink.reports.size(), 1u);
    EXPECT_EQ(sink.reports[0].text, "the transaction OnFileSave could not be started");
}

}  // namespace
