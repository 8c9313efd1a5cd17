// The Qt instance wizard dialog.
#include "host/qt/QtWizardUi.h"

#include "host/qt/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace vedra {
namespace {

// The dialog of one wizard run.
class WizardDialog : public QDialog {
public:
    // Builds the fixed fields first and the question fields last, through ShowQuestions. The
    // widgets belong to the dialog as their Qt parent, so the member pointers need no deletion.
    explicit WizardDialog(const hostsvc::WizardRequest& request)
        : QDialog(QApplication::activeWindow()), m_request(request)
    {
        const bool modify = request.kind == hostsvc::WizardRequest::Kind::Modify;
        setWindowTitle(modify ? "Modify Template Reference" : "Instance Wizard");
        auto* layout = new QVBoxLayout(this);
        auto* top = new QFormLayout;
        m_templates = new QComboBox(this);
        // Items are added in the order of the request, so an index in the combo box is also an
        // index into request.templates.
        for (const hostsvc::WizardTemplate& templ : request.templates)
            m_templates->addItem(FromBytes(templ.name));
        top->addRow("Template:", m_templates);
        m_name = new QLineEdit(FromBytes(request.linkName), this);
        m_name->setPlaceholderText("the template's name");
        top->addRow("Link name:", m_name);
        m_asLink = new QRadioButton("Insert a reference link", this);
        m_asCode = new QRadioButton("Insert the generated code", this);
        // The two radio buttons share a parent and so exclude each other. With the code button
        // disabled for Modify, this initial choice cannot be changed and Choice() reports a link.
        m_asLink->setChecked(true);
        m_asCode->setEnabled(!modify);
        top->addRow(m_asLink);
        top->addRow(m_asCode);
        layout->addLayout(top);
        // An empty form between the fixed fields and the buttons, refilled by ShowQuestions for
        // each template.
        m_questions = new QFormLayout;
        layout->addLayout(m_questions);
        m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(m_buttons);
        connect(m_templates, &QComboBox::currentIndexChanged, this, [this](int index) { ShowQuestions(index); });
        // Adding the first item already selected it, before the signal was connected, so the first
        // template's questions are shown by hand. This has to come after m_questions and m_buttons
        // are made, as ShowQuestions uses both.
        ShowQuestions(m_templates->currentIndex());
    }

    hostsvc::WizardChoice Choice() const
    {
        hostsvc::WizardChoice choice;
        choice.templateName = ToBytes(m_templates->currentText());
        choice.asLink = m_asLink->isChecked();
        choice.linkName = ToBytes(m_name->text().trimmed());
        const int index = m_templates->currentIndex();
        if (index < 0)
            return choice;
        const std::vector<hostsvc::WizardQuestion>& questions = m_request.templates[index].questions;
        // Fields and questions are paired by position, which holds because ShowQuestions makes one
        // field per question in the same order. Answers are stored under the question's label, so
        // questions with equal labels share one entry and the last one's answer stays.
        for (std::size_t i = 0; i < questions.size() && i < m_answers.size(); ++i)
            choice.answers[questions[i].label] = ToBytes(m_answers[i]->text());
        return choice;
    }

private:
    // One answer field per question of the template at `index`.
    void ShowQuestions(int index)
    {
        // removeRow deletes the row's widgets too, so the pointers in m_answers dangle until the
        // clear below.
        while (m_questions->rowCount() > 0)
            m_questions->removeRow(0);
        m_answers.clear();
        if (index < 0 || index >= static_cast<int>(m_request.templates.size()))
            return;
        for (const hostsvc::WizardQuestion& question : m_request.templates[index].questions) {
            auto* answer = new QLineEdit(FromBytes(question.answer), this);
            answer->setToolTip(FromBytes(question.type));
            m_questions->addRow(FromBytes(question.label) + ":", answer);
            m_answers.push_back(answer);
        }
        FollowTheForm();
    }

    // Tab goes down the form: the answer fields, made after the buttons, come before them.
    void FollowTheForm()
    {
        // setTabOrder places its second widget right after its first, so the chain is linked from
        // front to back. With two questions there are eight widgets and seven calls. It is done
        // again for each template because its answer fields are new widgets.
        std::vector<QWidget*> order{m_templates, m_name, m_asLink, m_asCode};
        order.insert(order.end(), m_answers.begin(), m_answers.end());
        order.push_back(m_buttons->button(QDialogButtonBox::Ok));
        order.push_back(m_buttons->button(QDialogButtonBox::Cancel));
        for (std::size_t i = 1; i < order.size(); ++i)
            QWidget::setTabOrder(order[i - 1], order[i]);
    }

    // A reference, not a copy: the request has to outlive the dialog, as it does in RunWizard,
    // where the dialog is a local.
    const hostsvc::WizardRequest& m_request;
    QComboBox* m_templates = nullptr;
    QLineEdit* m_name = nullptr;
    QRadioButton* m_asLink = nullptr;
    QRadioButton* m_asCode = nullptr;
    QFormLayout* m_questions = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    std::vector<QLineEdit*> m_answers;  // in the order of the shown template's questions
};

}  // namespace

// The destructor puts back whatever was installed here, so nested instances have to be destroyed
// in the reverse order of their construction.
QtWizardUi::QtWizardUi() : m_previous(hostsvc::SetWizardUi(this)) {}

QtWizardUi::~QtWizardUi()
{
    hostsvc::SetWizardUi(m_previous);
}

// Runs the dialog modally and reads the choice while its widgets still exist. An empty result
// means either that there was no template to offer, in which case no dialog appears, or that the
// user cancelled.
std::optional<hostsvc::WizardChoice> QtWizardUi::RunWizard(const hostsvc::WizardRequest& request)
{
    if (request.templates.empty())
        return std::nullopt;
    WizardDialog dialog(request);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

}  // namespace vedra
