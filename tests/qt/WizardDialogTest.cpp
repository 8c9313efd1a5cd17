// The Qt instance wizard, worked as a person would on the offscreen platform.
#include "host/qt/QtWizardUi.h"

#include "tests/qt/ModalDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using vedratest::WhenModal;

// The templates differ in their number of questions, so the count of fields shows which one is
// chosen. In each question the fifth text is the key its answer comes back under, and the last is
// the answer it starts with.
hostsvc::WizardRequest TwoTemplates()
{
    hostsvc::WizardRequest request;
    request.templates = {
        {"1-000-0000-00000010", "RAMP_TMPL", {{"q1", "RATE", "ST Substitution Question", "", "RATE", ""}}},
        {"1-000-0000-00000020", "PID_TMPL",
         {{"q2", "TAG", "ST Substitution Question", "", "TAG", ""},
          {"q1", "RATE", "ST Substitution Question", "r", "RAMP_TMPL\\RATE", "2.5"}}},
    };
    return request;
}

TEST(QtWizard, AnswersTheChosenTemplateAndItsAnswers)
{
    vedra::QtWizardUi wizard;
    WhenModal<QDialog>([](QDialog* dialog) {
        // The template is chosen before the fields are collected, because they depend on it.
        dialog->findChild<QComboBox*>()->setCurrentIndex(1);
        QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 3); // the link name and two answers
        fields[0]->setText("MY_PID");
        // The third field is left alone, so its answer stays the 2.5 from the request.
        fields[1]->setText("FIC7");
        // Choosing the second button is what makes asLink false.
        dialog->findChildren<QRadioButton*>()[1]->setChecked(true);
        dialog->accept();
    });
    std::optional<hostsvc::WizardChoice> choice = hostsvc::GetWizardUi().RunWizard(TwoTemplates());
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->templateName, "PID_TMPL");
    EXPECT_FALSE(choice->asLink);
    EXPECT_EQ(choice->linkName, "MY_PID");
    std::map<std::string, std::string> answers{{"TAG", "FIC7"}, {"RAMP_TMPL\\RATE", "2.5"}};
    EXPECT_EQ(choice->answers, answers);
}

TEST(QtWizard, CancelAnswersNothing)
{
    vedra::QtWizardUi wizard;
    WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(wizard.RunWizard(TwoTemplates()).has_value());
    // A request without templates is answered with nothing, and no handler is set up for a dialog
    // here.
    hostsvc::WizardRequest none;
    EXPECT_FALSE(wizard.RunWizard(none).has_value());
}

} // namespace
