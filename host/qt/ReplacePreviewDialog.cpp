/*
 * Shows the planned replacements as a tree and lets the user leave out whole objects before
 * accepting. The constructor fills the tree, gives each object that has changes a ticked row, and
 * stores that row with the object's index in m_objects. Chosen() reads the ticks back from those
 * rows, both to enable the Replace button and to tell the caller which objects to save. The object
 * list itself is not kept, so the indices have meaning only against the list the caller passed in.
 */
#include "host/qt/ReplacePreviewDialog.h"

#include "host/qt/QtText.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vedra {
namespace {

// The singular is used for exactly one: "1 change", but "0 changes" and "2 changes".
QString Counted(std::size_t count, const char* one, const char* many)
{
    return QString("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// Lines are counted from zero in the search result and from one on screen.
QString LineLabel(const corvo::FoundLine& line) { return QString("Line %1").arg(line.line + 1); }

QString ObjectLabel(const corvo::ObjectReplacePreview& object)
{
    return FromBytes(object.name + " (" + object.kind + ")");
}

}  // namespace

ReplacePreviewDialog::ReplacePreviewDialog(const std::vector<corvo::ObjectReplacePreview>& objects, QWidget* parent)
    : QDialog(parent), m_tree(new QTreeWidget(this))
{
    setWindowTitle("Replace in Configuration: Preview");
    m_tree->setObjectName("preview");
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({"Object and line", "Code now", "Code after the replace"});
    m_tree->setRootIsDecorated(true);
    // Lets the view measure one row instead of each, which is right only while the rows are
    // equally high.
    m_tree->setUniformRowHeights(true);
    std::size_t changes = 0;
    std::size_t protectedHits = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const corvo::ObjectReplacePreview& object = objects[i];
        // Counted before the check below, so that an object with protected hits and no changes
        // still adds to the total.
        protectedHits += object.protectedHits.size();
        if (object.changes.empty())
            continue;
        changes += object.changes.size();
        auto* row = new QTreeWidgetItem(m_tree, {ObjectLabel(object), Counted(object.changes.size(), "change", "changes")});
        row->setCheckState(0, Qt::Checked);
        // The index is the position in the list, not in the tree: with three objects of which the
        // middle one has no changes, the rows stand for 0 and 2.
        m_objects.emplace_back(row, i);
        for (const corvo::ReplaceChange& change : object.changes)
            new QTreeWidgetItem(row, {LineLabel(change.before), FromBytes(change.before.text), FromBytes(change.after)});
        for (const std::string& mark : object.marks)
            new QTreeWidgetItem(row, {"The save", FromBytes(mark)});
        row->setExpanded(true);
    }
    if (protectedHits > 0) {
        // This row gets no check box and is not entered in m_objects, so it cannot be chosen.
        auto* apart = new QTreeWidgetItem(m_tree, {"Protected text: left as it is",
                                                   Counted(protectedHits, "hit in a link or question marker",
                                                           "hits in links or question markers")});
        // Goes through the whole list again, including objects that got no row of their own above.
        for (const corvo::ObjectReplacePreview& object : objects) {
            for (const corvo::FoundLine& hit : object.protectedHits)
                new QTreeWidgetItem(apart, {ObjectLabel(object) + " " + LineLabel(hit), FromBytes(hit.text)});
        }
        apart->setExpanded(true);
    }
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(2, QHeaderView::Stretch);

    auto* layout = new QVBoxLayout(this);
    // m_objects counts the objects with a row, which may be fewer than the objects passed in.
    QString summary = Counted(changes, "change", "changes") + " in " + Counted(m_objects.size(), "object", "objects")
                      + ", each object saved on its own; an object that cannot be changed is listed with the reason.";
    if (protectedHits > 0)
        summary += "\n" + Counted(protectedHits, "hit in protected text is", "hits in protected text are")
                   + " left as they are.";
    auto* heading = new QLabel(summary, this);
    heading->setObjectName("summary");
    layout->addWidget(heading);
    layout->addWidget(m_tree);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    QPushButton* replace = buttons->addButton("&Replace", QDialogButtonBox::AcceptRole);
    replace->setDefault(true);
    replace->setEnabled(!m_objects.empty());
    // Connected after the tree is filled, so that building the rows does not trigger it. Unticking
    // the last object disables Replace, and ticking one again enables it.
    connect(m_tree, &QTreeWidget::itemChanged, replace, [this, replace] { replace->setEnabled(!Chosen().empty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(1000, 480);
}

// The result follows the order of the list, as the rows were stored in that order. The row
// pointers belong to the tree, so a row must not be removed from it while the dialog is in use.
std::vector<std::size_t> ReplacePreviewDialog::Chosen() const
{
    std::vector<std::size_t> chosen;
    for (const auto& [row, index] : m_objects) {
        if (row->checkState(0) == Qt::Checked)
            chosen.push_back(index);
    }
    return chosen;
}

}  // namespace vedra
