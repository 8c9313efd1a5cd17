// Message boxes, file dialogs and popup menus of the Qt host UI: what they
// show for a request and what they answer.
#include "host/qt/QtFileDialog.h"
#include "host/qt/QtHostUi.h"
#include "host/qt/QtMessageBox.h"
#include "platform/afx/FileDialog.h"
#include "platform/afx/Menu.h"
#include "platform/afx/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/objsvc/Transaction.h"
#include "tests/objsvc/TestDb.h"
#include "tests/qt/ModalDriver.h"
#include "tests/qt/QStringPrinter.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>

#include <fstream>

namespace {

using vedratest::WhenModal;

// The host's dialogs are tested in two ways. The Build functions return a dialog that is inspected
// without being run, while calls such as AfxMessageBox, DoModal, TrackPopupMenu and ReportError
// run the real widget and return its answer. Those calls block in an event loop of their own, so
// the click or key that ends them is queued beforehand as a timer and fires inside that loop. The
// tests that make them keep a QtHostUi alive meanwhile.
TEST(QtMessageBox, ButtonsIconAndDefaultFollowTheType)
{
    struct Case {
        UINT type;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
    };
    // The type combines bits for buttons, icon and default button. MB_DEFBUTTON2 with Yes, No and
    // Cancel makes No the default; without such a bit it is the first button, as with Ok in the
    // MB_OKCANCEL row.
    const Case cases[] = {
        {MB_OK, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Question, QMessageBox::No},
        {MB_OKCANCEL | MB_ICONEXCLAMATION, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning, QMessageBox::Ok},
        {MB_RETRYCANCEL | MB_ICONHAND, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Critical,
         QMessageBox::Retry},
        {MB_ABORTRETRYIGNORE | MB_ICONASTERISK | MB_DEFBUTTON3,
         QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Information, QMessageBox::Ignore},
    };
    for (const Case& c : cases) {
        auto box = vedra::BuildMessageBox({"Save changes to \xAB" "S1\xBB?", "Vedra", c.type}, nullptr);
        // The type is added to the failure text, because all rows share these checks and the line
        // alone would not tell which one failed.
        EXPECT_EQ(box->standardButtons(), c.buttons) << c.type;
        EXPECT_EQ(box->icon(), c.icon) << c.type;
        // defaultButton() returns a widget; standardButton() turns it back into the enum value the
        // table holds.
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton) << c.type;
        // The request's bytes are read as Latin-1, so 0xAB and 0xBB must come out as the angle
        // quotes.
        EXPECT_EQ(box->text(), QString::fromLatin1("Save changes to \xAB" "S1\xBB?"));
        EXPECT_EQ(box->windowTitle(), "Vedra");
    }
}

TEST(QtMessageBox, AnswersTheButtonPressedAndCancelOnEscape)
{
    vedra::QtHostUi host;
    WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);

    WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL), IDCANCEL);

    // There is no Cancel button here; Qt lets Escape press the button of a box that has just one.
    WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(AfxMessageBox("Done.", MB_OK), IDOK) << "a one-button box answers its button";
}

TEST(QtFileDialog, FiltersTitleAndExtensionComeFromTheRequest)
{
    // The description already ends with its pattern, so it is not added a second time.
    EXPECT_EQ(vedra::NameFilter("Text Files (*.txt)", "*.txt"), "Text Files (*.txt)");
    // Here the pattern is missing and gets appended, with the semicolon changed to the space that
    // Qt expects between patterns.
    EXPECT_EQ(vedra::NameFilter("ST Files", "*.st;*.txt"), "ST Files (*.st *.txt)");

    afx::FileDialogRequest request;
    request.open = false;
    request.title = "Save As ASCII File";
    request.defaultExt = "txt";
    // Pairs of description and pattern split by bars, with a double bar at the end: two filters
    // here.
    request.filters = afx::ParseFileFilter("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
    // Filter indexes count from 1, so 2 selects "All Files (*.*)", as checked below.
    request.filterIndex = 2;
    request.flags = OFN_OVERWRITEPROMPT;
    auto dialog = vedra::BuildFileDialog(request, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Save As ASCII File");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"Text Files (*.txt)", "All Files (*.*)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), "All Files (*.*)");
    EXPECT_EQ(dialog->defaultSuffix(), "txt");
    // Qt's option is the negative of the flag: asking for the overwrite prompt means that this
    // option stays off.
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(QtFileDialog, AnswersTheChosenFileOrNothingOnCancel)
{
    testsupport::TempFolder dir;
    std::string path = dir.File("code.txt");
    // The temporary stream closes at the end of the statement, so the file is there when the
    // dialog, opened with OFN_FILEMUSTEXIST, checks for it.
    std::ofstream(path) << "x";
    vedra::QtHostUi host;

    CFileDialog open(TRUE, "txt", nullptr, OFN_FILEMUSTEXIST, "Text Files (*.txt)|*.txt||");
    WhenModal<QFileDialog>([&](QFileDialog* dialog) {
        // Typed as the user would: selectFile leaves a focused name field alone.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (name == nullptr) {
            ADD_FAILURE() << "no file name field";
            // Ends the dialog after the failure; otherwise DoModal would go on waiting.
            dialog->reject();
            return;
        }
        name->setText(QString::fromStdString(path));
        // accept() is protected in QFileDialog, but as a slot it can be called by name.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), path);

    CFileDialog cancelled(TRUE);
    WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST(QtPopupMenu, AnswersThePickedCommandAndNothingWhenDismissed)
{
    vedra::QtHostUi host;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING | MF_GRAYED, 100, "Modify Reference");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 101, "Instance Wizard...");

    auto pickSecond = [] {
        QTimer::singleShot(20, [] {
            auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(shown, nullptr);
            EXPECT_FALSE(shown->actions()[0]->isEnabled());
            // Index 2 and not 1, because the separator counts as an action: 0 is the greyed entry,
            // 1 the separator, 2 command 101.
            shown->setActiveAction(shown->actions()[2]);
            QTest::keyClick(shown, Qt::Key_Return);
        });
    };
    pickSecond();
    // With TPM_RETURNCMD the result is the id of the picked command, or 0 when the menu closes
    // without a choice.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 101u);

    QTimer::singleShot(20, [] {
        if (auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            shown->close();
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 10, nullptr), 0u);
}

TEST(QtWaitCursor, ShownWhileAWaitCursorLives)
{
    vedra::QtHostUi host;
    {
        // Two cursors live at once and both end with the block. Qt stacks override cursors, so one
        // left over from the nesting would show in the check after it.
        CWaitCursor outer;
        CWaitCursor inner;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "restored once, however deeply nested";
}

TEST(QtErrorReports, AFailedTransactionMayBeRetriedAndRetryNotesStayInTheStatusLine)
{
    vedra::QtHostUi host;
    afx::HostUi& ui = host;
    WhenModal<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->standardButtons(), QMessageBox::Retry | QMessageBox::Cancel);
        box->button(QMessageBox::Retry)->click();
    });
    // With 5 as the second argument the box offers Retry and Cancel: Retry answers kAnswerRetry,
    // Cancel answers 0.
    EXPECT_EQ(ui.ReportError("QuillDoc (120): The object could not be saved.", 5), objsvc::kAnswerRetry);

    WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
    EXPECT_EQ(ui.ReportError("QuillDoc (120): The object could not be saved.", 5), 0);

    WhenModal<QMessageBox>([](QMessageBox* box) {
        // With 4 there is nothing to retry: the box has just Ok and the answer is 0.
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ui.ReportError("The template is not valid.", 4), 0);

    // No answer is queued for this call, so a box would keep it from returning.
    EXPECT_EQ(ui.ReportError("QuillDoc (88): ", 8), 0) << "no window: nothing modal comes up";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
