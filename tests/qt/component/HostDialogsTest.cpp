// The host services' dialogs in the desktop host, opened from the editor's
// menus as a person opens them: the instance wizard from the context menu of SEQ code, the
// question manager from the View menu and the question picker from the
// context menu of template code.
#include "tests/qt/component/ComponentHost.h"

#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Transaction.h"
#include "tests/qt/ModalDriver.h"
#include "tests/qt/QStringPrinter.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace vedratest {
namespace {

struct HostDialogs : ComponentHost {
    // The item of the main menu `menuTitle` whose text starts with `text`,
    // after the menu was made ready to show; null when there is none.
    QAction* MenuItem(const QString& menuTitle, const QString& text)
    {
        for (QAction* top : window->menuBar()->actions()) {
            QMenu* menu = top->menu();
            if (menu == nullptr || top->text().remove('&') != menuTitle)
                continue;
            emit menu->aboutToShow();
            for (QAction* item : menu->actions()) {
                if (item->text().remove('&').startsWith(text))
                    return item;
            }
        }
        return nullptr;
    }

    // The rows of a question list: name and type of each.
    static QStringList Rows(QTreeWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + " " + list->topLevelItem(i)->text(1);
        return rows;
    }

    // Lets the event loop run until `done` holds, for about two seconds at most.
    static void WaitFor(const std::function<bool()>& done)
    {
        for (int i = 0; i < 200 && !done(); ++i)
            QTest::qWait(10);
    }

    // Opens the context menu at `at` and picks its item `text`.
    static void PickFromContextMenu(vedra::EditSurface* surface, QPoint at, const QString& text)
    {
        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
        WhenPopup<QMenu>([text](QMenu* popup) {
            for (QAction* action : popup->actions()) {
                if (action->text().remove('&') == text)
                    popup->setActiveAction(action);
            }
            QTest::keyClick(popup, Qt::Key_Return);
        });
        QTest::mousePress(surface, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(surface, Qt::RightButton, Qt::NoModifier, at);
    }

    std::string QuestionName(const std::string& oid)
    {
        COidHandle<CpoPObject> question;
        question.DeStringify(oid);
        std::string name;
        objsvc::RunTransaction("TestQuestionName", objsvc::TransMode::Read, std::nullopt,
                               OBJSVC_HERE("HostDialogsTest"), [&](CTransToken&) { name = question->GetName(); });
        return name;
    }
};

TEST_F(HostDialogs, TheInstanceWizardOpensFromTheContextMenu)
{
    vedra::EditSurface* surface = Open(kSeqS1);
    ASSERT_NE(surface, nullptr);
    QString title;
    WhenModal<QDialog>([&](QDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    PickFromContextMenu(surface, QPoint(30, 20), "Instance Wizard...");  // line 1, below the header
    WaitFor([&] { return !title.isEmpty(); });
    EXPECT_EQ(title, "Instance Wizard");
}

TEST_F(HostDialogs, TheQuestionManagerOpensFromTheViewMenuAndRenames)
{
    ASSERT_NE(Open(kRampCode), nullptr);
    QAction* item = MenuItem("View", "Substitution Question Manager...");
    ASSERT_NE(item, nullptr);
    QStringList rows;
    WhenModal<QDialog>([&](QDialog* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>("questions");
        ASSERT_NE(list, nullptr);
        rows = Rows(list);
        list->setCurrentItem(list->topLevelItem(0));
        dialog->findChild<QLineEdit*>("name")->setText("SPEED");
        dialog->findChild<QPushButton*>("Rename")->click();
        dialog->accept();
    });
    item->trigger();
    WaitFor([&] { return !rows.isEmpty(); });
    EXPECT_EQ(rows, (QStringList{"RATE ST Substitution Question", "ENABLE ST Control Question"}));
    EXPECT_EQ(QuestionName("1-000-0000-00000012"), "SPEED");
}

TEST_F(HostDialogs, TheQuestionPickerOpensFromTheContextMenu)
{
    vedra::EditSurface* surface = Open(kRampCode);
    ASSERT_NE(surface, nullptr);
    QStringList rows;
    WhenModal<QDialog>([&](QDialog* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>("questions");
        if (list == nullptr) {
            ADD_FAILURE() << "not the picker: " << dialog->windowTitle().toStdString();
            dialog->reject();
            return;
        }
        rows = Rows(list);
        list->setCurrentItem(list->topLevelItem(1));
        dialog->accept();
    });
    PickFromContextMenu(surface, QPoint(4, 5), "Substitution Question...");
    WaitFor([&] { return !rows.isEmpty(); });
    EXPECT_EQ(rows, (QStringList{"RATE ST Substitution Question", "ENABLE ST Control Question"}));
    // The picked question's marker changed the code: closing asks to save it.
    WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
}

// Help > About names the host's version and the loaded editor's, as its
// component reports it, with or without an open object.
TEST_F(HostDialogs, AboutShowsTheHostsAndTheEditorsVersions)
{
    for (bool withObject : {false, true}) {
        if (withObject) {
            ASSERT_NE(Open(kFicCode), nullptr);
        }
        QAction* about = MenuItem("Help", "About");
        ASSERT_NE(about, nullptr);
        QString host, editor;
        WhenModal<QDialog>([&](QDialog* dialog) {
            if (auto* label = dialog->findChild<QLabel*>("hostVersion"))
                host = label->text();
            if (auto* label = dialog->findChild<QLabel*>("editorVersion"))
                editor = label->text();
            dialog->accept();
        });
        about->trigger();
        WaitFor([&] { return !host.isEmpty(); });
        EXPECT_EQ(host, "Vedra, version " VEDRA_TEST_VERSION);
        EXPECT_EQ(editor, "Quill Editor, version " VEDRA_TEST_VERSION);
    }
}

}  // namespace
}  // namespace vedratest
