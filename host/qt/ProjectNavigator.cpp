#include "host/qt/ProjectNavigator.h"

#include "host/qt/QtText.h"

#include <QHeaderView>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <map>

namespace vedra {
namespace {

QString EnclosingText(const NavigatorEntry& e)
{
    QString name = FromBytes(e.parentName.empty() ? e.parentOid : e.parentName);
    return e.parentType.empty() ? name : name + " (" + FromBytes(e.parentType) + ")";
}

QTreeWidgetItem* ObjectItem(const NavigatorEntry& e)
{
    auto* item = new QTreeWidgetItem(QStringList{FromBytes(e.name), FromBytes(e.typeName), FromBytes(e.oid)});
    item->setData(0, ProjectNavigator::kOidRole, FromBytes(e.oid));
    item->setData(0, ProjectNavigator::kClassRole, FromBytes(e.objectClass));
    return item;
}

}  // namespace

ProjectNavigator::ProjectNavigator(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderLabels({"Name", "Type", "Identifier"});
    header()->setSectionResizeMode(QHeaderView::Interactive);
    setColumnWidth(0, 220);
    setColumnWidth(1, 110);
    auto open = [this](QTreeWidgetItem* item) {
        QString oid = item != nullptr ? item->data(0, kOidRole).toString() : QString();
        if (!oid.isEmpty() && m_open)
            m_open(ToBytes(oid), ToBytes(item->data(0, kClassRole).toString()));
    };
    connect(this, &QTreeWidget::itemActivated, this, [open](QTreeWidgetItem* item, int) { open(item); });
}

void ProjectNavigator::Show(const std::vector<NavigatorEntry>& entries)
{
    clear();
    std::vector<const NavigatorEntry*> sorted;
    for (const NavigatorEntry& e : entries)
        sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(), [](const NavigatorEntry* a, const NavigatorEntry* b) {
        return KindOrder(a->objectClass) < KindOrder(b->objectClass);
    });
    std::map<std::string, QTreeWidgetItem*> kinds;
    std::map<std::pair<std::string, std::string>, QTreeWidgetItem*> enclosing;  // (class, parent) to group
    for (const NavigatorEntry* e : sorted) {
        QTreeWidgetItem*& kind = kinds[e->objectClass];
        if (kind == nullptr) {
            kind = new QTreeWidgetItem(this, QStringList{FromBytes(KindHeading(e->objectClass))});
            kind->setExpanded(true);
        }
        if (e->parentOid.empty()) {
            kind->addChild(ObjectItem(*e));
            continue;
        }
        QTreeWidgetItem*& group = enclosing[{e->objectClass, e->parentOid}];
        if (group == nullptr)
            group = new QTreeWidgetItem(kind, QStringList{EnclosingText(*e)});
        group->addChild(ObjectItem(*e));
    }
}

void ProjectNavigator::Reload()
{
    if (std::optional<std::vector<NavigatorEntry>> entries = ListNavigatorEntries())
        Show(*entries);
}

QTreeWidgetItem* ProjectNavigator::FindObject(const std::string& oid) const
{
    for (QTreeWidgetItemIterator it(const_cast<ProjectNavigator*>(this)); *it; ++it) {
        if ((*it)->data(0, kOidRole).toString() == FromBytes(oid))
            return *it;
    }
    return nullptr;
}

}  // namespace vedra
