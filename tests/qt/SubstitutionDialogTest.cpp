// The Qt question picker and manager, worked as a person would on the
// offscreen platform.
#include "host/qt/QtSubstitutionUi.h"

#include "tests/qt/ModalDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using hostsvc::SubstitutionEdit;
using vedratest::WhenModal;

// Row 0 is RATE, a substitution question, and row 1 is ENABLE, a control question. Both tests pick
// rows by index, so this order must stay.
hostsvc::SubstitutionRequest RampQuestions()
{
    return {"1-000-0000-00000010", "RAMP_TMPL",
            {{"q1", "RATE", hostsvc::kSubstitutionQuestionType}, {"q2", "ENABLE", hostsvc::kControlQuestionType}}};
}

TEST(QtSubstitution, ThePickerAnswersTheSelectedQuestion)
{
    vedra::QtSubstitutionUi questions;
    // The handler is set up before the call that opens the dialog, because that call returns only
    // once the dialog is closed.
    WhenModal<QDialog>([](QDialog* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>("questions");
        list->setCurrentItem(list->topLevelItem(1));
        dialog->accept();
    });
    // Asks through the global accessor, so this also checks that constructing the local object
    // made it the one in use. The answer is a zero-based index: the second row gives 1.
    EXPECT_EQ(hostsvc::GetSubstitutionUi().PickSubstitute(RampQuestions()), std::optional<std::size_t>(1));
    WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(questions.PickSubstitute(RampQuestions()).has_value());
}

TEST(QtSubstitution, TheManagerAnswersTheChangesInTheirOrder)
{
    vedra::QtSubstitutionUi questions;
    WhenModal<QDialog>([](QDialog* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>("questions");
        auto* name = dialog->findChild<QLineEdit*>("name");
        auto* type = dialog->findChild<QComboBox*>("type");
        list->setCurrentItem(list->topLevelItem(1));
        // ENABLE was a control question, so choosing the other type records the first edit.
        // Selecting a row or filling in the name records none, which is why three edits come out.
        type->setCurrentText(hostsvc::kSubstitutionQuestionType);
        name->setText("LIMIT");
        // Add takes the name LIMIT together with the type still chosen in the box.
        dialog->findChild<QPushButton*>("Add")->click();
        list->setCurrentItem(list->topLevelItem(0));
        dialog->findChild<QPushButton*>("Delete")->click();
        dialog->accept();
    });
    std::optional<std::vector<SubstitutionEdit>> edits = questions.ManageSubstitutes(RampQuestions());
    ASSERT_TRUE(edits.has_value());
    ASSERT_EQ(edits->size(), 3u);
    EXPECT_EQ((*edits)[0].kind, SubstitutionEdit::Kind::Type);
    EXPECT_EQ((*edits)[0].name, "ENABLE");
    EXPECT_EQ((*edits)[1].kind, SubstitutionEdit::Kind::Add);
    EXPECT_EQ((*edits)[1].name, "LIMIT");
    EXPECT_EQ((*edits)[1].value, hostsvc::kSubstitutionQuestionType);
    EXPECT_EQ((*edits)[2].kind, SubstitutionEdit::Kind::Delete);
    EXPECT_EQ((*edits)[2].name, "RATE");
    WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(questions.ManageSubstitutes(RampQuestions()).has_value());
}

} // namespace
