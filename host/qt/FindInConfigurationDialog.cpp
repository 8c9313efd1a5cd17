/*
 * Builds the search form that serves both finding and replacing, and turns its state into a search
 * request. The constructor lays the widgets out, and its `replacing` argument decides whether the
 * replacement row is shown and how the accept button reads. The caller runs the dialog and, once
 * it is accepted, reads the answer with Request() and, for a replace, Replacement().
 */
#include "host/qt/FindInConfigurationDialog.h"

#include "host/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vedra {
namespace {

// The code object kinds by number, as the navigator heads them.
const char* const kKinds[] = {"ST Code", "ST Templates", "SEQ Blocks", "Text Objects"};

}  // namespace

// An empty `area` still gets its radio button, but greyed and with a hint on how to obtain one;
// the whole configuration is the scope chosen at the start.
FindInConfigurationDialog::FindInConfigurationDialog(const std::string& area, const std::string& areaName,
                                                     bool replacing, QWidget* parent)
    : QDialog(parent),
      m_area(area),
      m_pattern(new QComboBox(this)),
      m_replacement(new QComboBox(this)),  // made next so that Tab moves to it from the pattern
      m_wholeWord(new QCheckBox("Match &whole word only", this)),
      m_matchCase(new QCheckBox("Match &case", this)),
      m_regex(new QCheckBox("Regular &expression", this)),
      m_everything(new QRadioButton("The whole &configuration", this)),
      m_inArea(new QRadioButton(area.empty() ? QString("The selected &area (select one in the Project Navigator)")
                                             : "The &area " + FromBytes(areaName), this)),
      m_ofKind(new QRadioButton("The objects of &one kind:", this)),
      m_kind(new QComboBox(this))
{
    setWindowTitle(replacing ? "Replace in Configuration" : "Find in Configuration");
    m_pattern->setEditable(true);
    m_pattern->setObjectName("pattern");
    m_pattern->setMinimumWidth(320);
    // The items go in by kKinds' order because Request() sends the item's index as the kind: "SEQ
    // Blocks" is index 2. Reordering the table changes what a request means.
    for (const char* kind : kKinds)
        m_kind->addItem(kind);
    m_inArea->setEnabled(!area.empty());
    m_everything->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow("Fi&nd what:", m_pattern);
    m_replacement->setEditable(true);
    m_replacement->setObjectName("replacement");
    // The box exists in both forms. When only finding it is hidden, since as a child of the dialog
    // outside the layout it would otherwise appear over the other widgets.
    if (replacing)
        form->addRow("Re&place with:", m_replacement);
    else
        m_replacement->hide();
    layout->addLayout(form);
    for (QCheckBox* option : {m_wholeWord, m_matchCase, m_regex})
        layout->addWidget(option);
    auto* scope = new QGroupBox("Look in", this);
    auto* scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(m_everything);
    scopeLayout->addWidget(m_inArea);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_ofKind);
    kindRow->addWidget(m_kind);
    scopeLayout->addLayout(kindRow);
    layout->addWidget(scope);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* find = buttons->addButton(replacing ? "&Preview..." : "&Find", QDialogButtonBox::AcceptRole);
    find->setDefault(true);
    // The pattern starts empty and editTextChanged comes only with a change, so the button must
    // start disabled by hand.
    find->setEnabled(false);
    connect(m_pattern, &QComboBox::editTextChanged, find, [find](const QString& text) { find->setEnabled(!text.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

corvo::FindRequest FindInConfigurationDialog::Request() const
{
    corvo::FindRequest request;
    request.pattern = ToBytes(m_pattern->currentText());
    request.matchCase = m_matchCase->isChecked();
    request.wholeWord = m_wholeWord->isChecked();
    request.regex = m_regex->isChecked();
    // The radio buttons exclude one another, so at most one of `within` and `kind` is set; with
    // neither set the request keeps its defaults.
    if (m_inArea->isChecked())
        request.within = m_area;
    if (m_ofKind->isChecked())
        request.kind = m_kind->currentIndex();
    return request;
}

std::string FindInConfigurationDialog::Replacement() const
{
    return ToBytes(m_replacement->currentText());
}

}  // namespace vedra
