// The Qt question picker and question manager.
#include "host/qt/QtSubstitutionUi.h"

#include "host/qt/QtText.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vedra {
namespace {

using hostsvc::SubstitutionEdit;
using hostsvc::SubstitutionEntry;

// The list of questions: a row per question, its name and its type.
QTreeWidget* QuestionList(QWidget* parent, const std::vector<SubstitutionEntry>& questions)
{
    // Rows are added in the order of the questions and must stay unsorted, since PickSubstitute
    // answers a row's position as the question's index.
    auto* list = new QTreeWidget(parent);
    list->setObjectName("questions");
    list->setColumnCount(2);
    list->setHeaderLabels({"Name", "Type"});
    list->setRootIsDecorated(false);
    list->header()->setStretchLastSection(true);
    for (const SubstitutionEntry& question : questions)
        new QTreeWidgetItem(list, {FromBytes(question.name), FromBytes(question.type)});
    // Starts with a question selected, so OK has an answer at once. An empty list has no current
    // item.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    list->resizeColumnToContents(0);
    return list;
}

// The dialog owns the box. Its two signals set the result that callers check after exec.
QDialogButtonBox* OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// The manager: the questions as the changes so far leave them, and the changes.
class ManagerDialog : public QDialog {
public:
    // Nothing is changed in the request: each action records an edit and updates the list to
    // match, and the caller receives the edits once the dialog is accepted.
    explicit ManagerDialog(const hostsvc::SubstitutionRequest& request) : QDialog(QApplication::activeWindow())
    {
        setWindowTitle("Substitution Question Manager - " + FromBytes(request.templateName));
        auto* layout = new QVBoxLayout(this);
        m_list = QuestionList(this, request.questions);
        layout->addWidget(m_list);
        auto* fields = new QHBoxLayout;
        m_name = new QLineEdit(this);
        m_name->setObjectName("name");
        m_name->setPlaceholderText("question name");
        m_type = new QComboBox(this);
        m_type->setObjectName("type");
        m_type->addItems({hostsvc::kSubstitutionQuestionType, hostsvc::kControlQuestionType});
        fields->addWidget(m_name);
        fields->addWidget(m_type);
        layout->addLayout(fields);
        auto* actions = new QHBoxLayout;
        // Each label is button text, object name and the action Act compares against, so changing
        // one here means changing Act too. The lambda may keep the pointer because the labels are
        // string literals.
        for (const char* label : {"Add", "Rename", "Delete"}) {
            auto* button = new QPushButton(label, this);
            button->setObjectName(label);
            actions->addWidget(button);
            connect(button, &QPushButton::clicked, this, [this, label] { Act(label); });
        }
        layout->addLayout(actions);
        layout->addWidget(OkCancel(this));
        connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { ShowSelected(); });
        connect(m_type, &QComboBox::currentTextChanged, this, [this] { Retype(); });
        // The first question was selected before the signal was connected, so the fields have to
        // be filled once by hand.
        ShowSelected();
    }

    // The edits in the order they were made. Each names a question as the edits before it left it,
    // so they have to be applied in this order: adding X, renaming it to Y and deleting it gives
    // Add X, Rename X to Y, Delete Y.
    const std::vector<SubstitutionEdit>& Edits() const { return m_edits; }

private:
    QTreeWidgetItem* Selected() const { return m_list->currentItem(); }

    void ShowSelected()
    {
        QTreeWidgetItem* item = Selected();
        if (item == nullptr)
            return;
        // Setting the type box fires currentTextChanged and so calls Retype; the flag keeps a mere
        // change of selection from being recorded as an edit.
        m_showing = true;
        m_name->setText(item->text(0));
        m_type->setCurrentText(item->text(1));
        m_showing = false;
    }

    // A type chosen while a question is selected is that question's new type.
    void Retype()
    {
        // Choosing the type the question already has records nothing. With no question selected,
        // the choice only sets the type for the next Add.
        QTreeWidgetItem* item = Selected();
        if (m_showing || item == nullptr || item->text(1) == m_type->currentText())
            return;
        m_edits.push_back({SubstitutionEdit::Kind::Type, ToBytes(item->text(0)), ToBytes(m_type->currentText())});
        item->setText(1, m_type->currentText());
    }

    void Act(const std::string& action)
    {
        const QString name = m_name->text().trimmed();
        QTreeWidgetItem* item = Selected();
        if (action == "Add" && !name.isEmpty()) {
            // The edit is recorded before the new row is selected, because selecting it runs
            // ShowSelected, which sets both fields again.
            m_edits.push_back({SubstitutionEdit::Kind::Add, ToBytes(name), ToBytes(m_type->currentText())});
            m_list->setCurrentItem(new QTreeWidgetItem(m_list, {name, m_type->currentText()}));
        } else if (action == "Rename" && item != nullptr && !name.isEmpty() && name != item->text(0)) {
            // Recorded before the row's text changes, as the edit needs the old name as well as
            // the new one.
            m_edits.push_back({SubstitutionEdit::Kind::Rename, ToBytes(item->text(0)), ToBytes(name)});
            item->setText(0, name);
        } else if (action == "Delete" && item != nullptr) {
            // The name is read before the item goes. Deleting the item also takes its row out of
            // the list.
            m_edits.push_back({SubstitutionEdit::Kind::Delete, ToBytes(item->text(0)), {}});
            delete item;
        }
    }

    QTreeWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_type = nullptr;
    bool m_showing = false;  // the fields are being set from the selected question
    std::vector<SubstitutionEdit> m_edits;
};

}  // namespace

// Installs this object and keeps the one it replaces for the destructor to put back. Objects that
// overlap must therefore be destroyed in reverse order of construction.
QtSubstitutionUi::QtSubstitutionUi() : m_previous(hostsvc::SetSubstitutionUi(this)) {}

QtSubstitutionUi::~QtSubstitutionUi()
{
    hostsvc::SetSubstitutionUi(m_previous);
}

std::optional<std::size_t> QtSubstitutionUi::PickSubstitute(const hostsvc::SubstitutionRequest& request)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle("Substitution Questions - " + FromBytes(request.templateName));
    auto* layout = new QVBoxLayout(&dialog);
    QTreeWidget* list = QuestionList(&dialog, request.questions);
    layout->addWidget(list);
    layout->addWidget(OkCancel(&dialog));
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    // OK on an empty list has no current item and counts as no choice, just like Cancel.
    if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr)
        return std::nullopt;
    return static_cast<std::size_t>(list->indexOfTopLevelItem(list->currentItem()));
}

std::optional<std::vector<SubstitutionEdit>> QtSubstitutionUi::ManageSubstitutes(const hostsvc::SubstitutionRequest& request)
{
    ManagerDialog dialog(request);
    // Cancel drops the recorded edits and answers nullopt, while OK without any change answers an
    // empty list.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Edits();
}

}  // namespace vedra
