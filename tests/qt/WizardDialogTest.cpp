// The Qt instance wizard, worked as a person would on the offscreen platform.
#include "host/qt/QtWizardUi.h"

#include "tests/qt/ModalDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using vedratest::WhenModal;

// The templates differ in their number of questions, one against two, so a change of template
// changes the fields. In PID_TMPL the RATE question has the key RAMP_TMPL\RATE and the preset
// answer 2.5; its TAG question has no preset.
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
    // The wizard is not named again in this test: GetWizardUi() has to answer this object, so it
    // must live until RunWizard returns.
    vedra::QtWizardUi wizard;
    WhenModal<QDialog>([](QDialog* dialog) {
        // Choosing PID_TMPL comes first, because it brings the fields that are collected next;
        // fields looked up earlier would belong to RAMP_TMPL.
        dialog->findChild<QComboBox*>()->setCurrentIndex(1);
        QList<QLineEdit*> fields = dialog->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 3); // the link name and two answers
        fields[0]->setText("MY_PID");
        fields[1]->setText("FIC7");
        // The second radio button is the choice that makes asLink false.
        dialog->findChildren<QRadioButton*>()[1]->setChecked(true);
        dialog->accept();
    });
    std::optional<hostsvc::WizardChoice> choice = hostsvc::GetWizardUi().RunWizard(TwoTemplates());
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->templateName, "PID_TMPL");
    EXPECT_FALSE(choice->asLink);
    EXPECT_EQ(choice->linkName, "MY_PID");
    // The third field was not touched, so its preset 2.5 comes back. The answers go by the full
    // key, RAMP_TMPL\RATE, and not by the label RATE.
    std::map<std::string, std::string> answers{{"TAG", "FIC7"}, {"RAMP_TMPL\\RATE", "2.5"}};
    EXPECT_EQ(choice->answers, answers);
}

// Tab goes down the form: every answer field before OK and Cancel, also
// after another template brought its own fields.
TEST(QtWizard, TabFollowsTheForm)
{
    vedra::QtWizardUi wizard;
    WhenModal<QDialog>([](QDialog* dialog) {
        auto order = [dialog] {
            std::vector<QString> seen;
            QWidget* first = dialog->findChild<QComboBox*>();
            // The focus chain is a ring. The test for an empty list lets the walk start at the
            // combo box, and the walk ends on coming back to it.
            for (QWidget* w = first; seen.empty() || w != first; w = w->nextInFocusChain()) {
                if (auto* field = qobject_cast<QLineEdit*>(w))
                    seen.push_back("field " + field->text());
                else if (auto* button = qobject_cast<QPushButton*>(w))
                    seen.push_back(button->text().remove('&'));
                else
                    seen.push_back(w->metaObject()->className());
            }
            return seen;
        };
        auto at = [](const std::vector<QString>& seen, const QString& what) {
            // A text that is not found gives the size of the list, one past the last position.
            return std::find(seen.begin(), seen.end(), what) - seen.begin();
        };
        auto lastField = [](const std::vector<QString>& seen) {
            std::ptrdiff_t last = -1;
            for (std::size_t i = 0; i < seen.size(); ++i)
                last = seen[i].startsWith("field") ? static_cast<std::ptrdiff_t>(i) : last;
            return last;
        };
        const std::vector<QString> ramp = order();
        EXPECT_LT(lastField(ramp), at(ramp, "OK"));
        dialog->findChild<QComboBox*>()->setCurrentIndex(1);
        const std::vector<QString> pid = order();
        // The preset 2.5 belongs to PID_TMPL alone, so this shows that the fields of the new
        // template took their place ahead of OK, not at the end of the chain.
        EXPECT_LT(at(pid, "field 2.5"), at(pid, "OK"));
        EXPECT_LT(lastField(pid), at(pid, "OK"));
        EXPECT_LT(at(pid, "OK"), at(pid, "Cancel"));
        // A missing button would be at pid.size(), so this proves that Cancel was found and, with
        // the line above, OK as well.
        EXPECT_LT(at(pid, "Cancel"), static_cast<std::ptrdiff_t>(pid.size()));
        dialog->reject();
    });
    wizard.RunWizard(TwoTemplates());
}

TEST(QtWizard, CancelAnswersNothing)
{
    vedra::QtWizardUi wizard;
    WhenModal<QDialog>([](QDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(wizard.RunWizard(TwoTemplates()).has_value());
    hostsvc::WizardRequest none;
    // No dialog driver is armed for this call: a request without templates has to return at once,
    // without a dialog.
    EXPECT_FALSE(wizard.RunWizard(none).has_value());
}

} // namespace
