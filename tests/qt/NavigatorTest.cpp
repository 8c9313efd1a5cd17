// The Project Navigator lists a configuration database by kind and enclosing
// object, and hands an activated object to the open callback.
#include "host/qt/MainWindow.h"
#include "host/qt/ProjectNavigator.h"
#include "host/qt/QtHostUi.h"
#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/Transaction.h"
#include "tests/qt/ModalDriver.h"
#include "tests/qt/QStringPrinter.h"
#include "tests/objsvc/TestDb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <QFontMetrics>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

namespace snap = objsvc::snapshot;

// Identifiers are kept as text because the store and its scope end with MakeDatabase, while the
// tests look the objects up later. MakeDatabase fills the members by position, so their order here
// has to match its return list.
struct Made {
    std::string unit, seq, seqCode, templ, text, templCode, block, blockCode;
};

// Unit1 (a plain object) encloses SEQ block S1, whose code object is its
// child, and the ST block B1 with its code; the template PID_T has its code in
// an ST code object connected to it.
Made MakeDatabase(const std::string& path)
{
    std::unique_ptr<objsvc::Store> store = objsvc::Store::Open(path, objsvc::OpenMode::Create);
    // CreateObject is given no store and works on the one in scope. The scope is declared after
    // the store, so it ends before the store is closed.
    objsvc::StoreScope scope(*store);
    Made made;
    auto unit = objsvc::CreateObject(snap::kClassPObject, "UNIT", "Unit1", kFlagInstance, {});
    auto seq = objsvc::CreateObject(snap::kClassSEQ, "MON", "S1", kFlagInstance, unit);
    auto code = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "S1_CODE", kFlagInstance, seq);
    auto templ = objsvc::CreateObject(snap::kClassSTTemplate, "ST_TEMPLATE", "PID_T", 0, {});
    auto text = objsvc::CreateObject(snap::kClassTextObject, "TEXT", "Notes", kFlagInstance, unit);
    auto templCode = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "PID_T_CODE", kFlagInstance, {});
    // PID_T_CODE has no enclosing object. This connection is its only tie to the template, unlike
    // the code of S1 and B1, which are children.
    templCode->GetConnectionParam(kCnxTemplate).Connect(templ->GetConnectionParam(kCnxCode));
    auto block = objsvc::CreateObject(snap::kClassPObject, kTypeSTBlock, "B1", kFlagInstance, unit);
    auto blockCode = objsvc::CreateObject(snap::kClassSTCode, "ST_CODE", "B1_CODE", kFlagInstance, block);
    return {unit.Stringify(), seq.Stringify(), code.Stringify(), templ.Stringify(), text.Stringify(),
            templCode.Stringify(), block.Stringify(), blockCode.Stringify()};
}

// Gives the first column of the direct children only, in the order shown; deeper levels are not
// visited.
QStringList Children(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// A main window with the small database open.
struct ProjectNavigator : ::testing::Test {
    // The order of the members matters: the folder must exist before the database is made in it,
    // and the host before the window that refers to it.
    testsupport::TempFolder dir;
    Made made = MakeDatabase(dir.File("config.db"));
    vedra::QtHostUi host;
    vedra::MainWindow window{host};
    // The database is opened here and not in a constructor, because ASSERT_TRUE returns from its
    // function and a constructor does not allow that.
    void SetUp() override { ASSERT_TRUE(window.OpenDatabase(dir.File("config.db"))); }
};

TEST_F(ProjectNavigator, ListsObjectsByKindAndEnclosingObject)
{
    const vedra::ProjectNavigator& nav = window.Navigator();
    QStringList kinds;
    for (int i = 0; i < nav.topLevelItemCount(); ++i)
        kinds << nav.topLevelItem(i)->text(0);
    EXPECT_EQ(kinds, (QStringList{"SEQ Blocks", "ST Code", "ST Templates", "Text Objects", "Configuration Objects"}));

    EXPECT_EQ(Children(nav.topLevelItem(0)), QStringList{"S1"}) << "the one top object is not repeated under every kind";
    // A code object with an enclosing object appears under that object's name and type, so S1_CODE
    // reads "S1 (MON)". PID_T_CODE stands alone and keeps its own name.
    EXPECT_EQ(Children(nav.topLevelItem(1)), (QStringList{"S1 (MON)", "PID_T_CODE", "B1 (STBlock)"}));
    EXPECT_EQ(Children(nav.topLevelItem(2)), QStringList{"PID_T"}) << "a top-level object sits under its kind";
    // Unit1 and B1 are both of class kClassPObject and are listed side by side here, although
    // Unit1 encloses B1.
    EXPECT_EQ(Children(nav.topLevelItem(4)), (QStringList{"Unit1", "B1"}));

    QTreeWidgetItem* seq = nav.FindObject(made.seq);
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->text(1), "MON");
    EXPECT_EQ(seq->text(2).toStdString(), made.seq);
    EXPECT_GE(nav.columnWidth(2), nav.header()->sectionSizeHint(2)) << "the identifier column is not cut";
    EXPECT_GE(nav.columnWidth(2), QFontMetrics(nav.font()).horizontalAdvance(seq->text(2)));
}

TEST_F(ProjectNavigator, ActivatingAnObjectHandsItToTheOpenCallback)
{
    std::vector<std::pair<std::string, std::string>> opened;
    window.Navigator().SetOpenObject(
        [&](const std::string& oid, const std::string& objectClass) { opened.emplace_back(oid, objectClass); });
    window.show();

    vedra::ProjectNavigator& nav = window.Navigator();
    QTreeWidgetItem* text = nav.FindObject(made.text);
    ASSERT_NE(text, nullptr);
    nav.setCurrentItem(text);
    QTest::keyClick(&nav, Qt::Key_Return);
    nav.setCurrentItem(nav.topLevelItem(0));  // a heading opens nothing
    QTest::keyClick(&nav, Qt::Key_Return);

    // Two Return keys were sent, but the one on the heading must add nothing, so a single entry is
    // left.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, made.text);
    EXPECT_EQ(opened[0].second, snap::kClassTextObject);

    // What opens is the code the entry stands for.
    for (auto [entry, code] : {std::pair{made.templ, made.templCode}, {made.block, made.blockCode}, {made.seq, made.seq},
                               {made.templCode, made.templCode}}) {
        // Cleared for each entry, so the count of one holds per key press. PID_T leads over its
        // connection to PID_T_CODE and B1 to its child B1_CODE. S1 opens as itself although it has
        // a code child too, and a code object opens as itself.
        opened.clear();
        nav.setCurrentItem(nav.FindObject(entry));
        QTest::keyClick(&nav, Qt::Key_Return);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].first, code) << entry;
    }
}

// The navigator follows the change notifications: a name changed here or by
// another connection (another process) is shown, the open groups and the
// current object stay.
TEST_F(ProjectNavigator, FollowsObjectsChangedHereAndElsewhere)
{
    vedra::ProjectNavigator& nav = window.Navigator();
    // The parent of a listed object is its group heading, here "ST Code".
    QTreeWidgetItem* group = nav.FindObject(made.seqCode)->parent();
    group->setExpanded(true);
    nav.setCurrentItem(nav.FindObject(made.text));
    // Writes through whichever store is in scope, so the same lambda serves the window's database
    // and, further down, the second connection. The handle is resolved inside the transaction that
    // uses it.
    auto rename = [](const std::string& oid, const std::string& name) {
        objsvc::RunTransaction("Rename", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("NavigatorTest"),
                               [&](CTransToken&) {
                                   COidHandle<CpoPObject> object;
                                   object.DeStringify(oid);
                                   object->SetName(name);
                               });
    };
    rename(made.text, "Logbook");
    // The navigator takes up the change from the event loop. The items are then looked up afresh,
    // since pointers from before the change may no longer be valid.
    QApplication::processEvents();
    EXPECT_EQ(nav.FindObject(made.text)->text(0), "Logbook");
    EXPECT_EQ(nav.currentItem(), nav.FindObject(made.text));
    EXPECT_TRUE(nav.FindObject(made.seqCode)->parent()->isExpanded());

    // A second store on the same file stands in for another process.
    std::unique_ptr<objsvc::Store> other = objsvc::Store::Open(dir.File("config.db"), objsvc::OpenMode::Existing);
    {
        // Only the renaming of S1 to S9 runs against the second store; when the block ends, the
        // former store is in scope again.
        objsvc::StoreScope scope(*other);
        rename(made.seq, "S9");
    }
    // A change made by another connection is not there at once, so the event loop runs until the
    // name appears, for five seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return nav.FindObject(made.seq)->text(0) == "S9"; }, 5000));
}

TEST(MainWindow, AFileThatIsNoDatabaseIsRefusedWithAMessage)
{
    testsupport::TempFolder dir;
    vedra::QtHostUi host;
    vedra::MainWindow window(host);
    std::string message;
    // Armed before OpenDatabase, which returns only after the message box has been answered.
    vedratest::WhenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text().toStdString();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(window.OpenDatabase(dir.File("missing.db")));
    EXPECT_NE(message.find("missing.db"), std::string::npos) << message;
    // The refusal leaves the window without a database, and the navigator shows not even its group
    // headings.
    EXPECT_EQ(window.Database(), nullptr);
    EXPECT_EQ(window.Navigator().topLevelItemCount(), 0);
}

}  // namespace
