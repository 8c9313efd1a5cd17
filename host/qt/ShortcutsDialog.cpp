/*
 * Builds a read-only list of the shortcut table in a dialog, with a bold heading for each group
 * and its shortcuts beneath. The constructor does all the work; closing the dialog has no other
 * effect.
 */
#include "host/qt/ShortcutsDialog.h"

#include "platform/afx/Shortcuts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>
#include <string>

namespace vedra {

ShortcutsDialog::ShortcutsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Keyboard Shortcuts");
    auto* layout = new QVBoxLayout(this);
    auto* list = new QTreeWidget(this);
    list->setObjectName("shortcuts");
    list->setHeaderLabels({"Keys", "Action"});
    list->setRootIsDecorated(false);
    std::map<std::string, QTreeWidgetItem*> groups;
    for (const afx::Shortcut& shortcut : afx::ShortcutTable()) {
        // A reference into the map, so the assignment below registers the new heading. Headings
        // appear in the order the table first names them, and a group's rows need not be adjacent.
        QTreeWidgetItem*& group = groups[shortcut.group];
        if (group == nullptr) {
            group = new QTreeWidgetItem(list, {QString::fromUtf8(shortcut.group)});
            group->setFirstColumnSpanned(true);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
        }
        new QTreeWidgetItem(group, {QString::fromUtf8(shortcut.keys), QString::fromUtf8(shortcut.action)});
    }
    // Expanded before the column is sized, because rows in collapsed groups are not measured.
    list->expandAll();
    list->resizeColumnToContents(0);
    list->header()->setStretchLastSection(true);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it emits rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 560);
}

}  // namespace vedra
