#include "host/qt/ProjectNavigator.h"

#include "host/qt/QtText.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <map>
#include <set>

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
    item->setData(0, ProjectNavigator::kOpenRole, FromBytes(e.openOid));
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
        QString oid = item != nullptr ? item->data(0, kOpenRole).toString() : QString();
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
    // When one top-level object (the plant's area) encloses everything that is
    // enclosed at the top, a group of it under every kind would say nothing.
    std::set<std::string> topLevel;
    for (const NavigatorEntry& e : entries) {
        if (e.parentOid.empty())
            topLevel.insert(e.oid);
    }
    std::set<std::string> enclosingAtTop;
    for (const NavigatorEntry& e : entries) {
        if (topLevel.count(e.parentOid) != 0)
            enclosingAtTop.insert(e.parentOid);
    }
    const std::string soleArea = enclosingAtTop.size() == 1 ? *enclosingAtTop.begin() : std::string();
    std::map<std::string, QTreeWidgetItem*> kinds;
    std::map<std::pair<std::string, std::string>, QTreeWidgetItem*> enclosing;  // (class, parent) to group
    for (const NavigatorEntry* e : sorted) {
        QTreeWidgetItem*& kind = kinds[e->objectClass];
        if (kind == nullptr) {
            kind = new QTreeWidgetItem(this, QStringList{FromBytes(KindHeading(e->objectClass))});
            kind->setExpanded(true);
        }
        if (e->parentOid.empty() || e->parentOid == soleArea) {
            kind->addChild(ObjectItem(*e));
            continue;
        }
        QTreeWidgetItem*& group = enclosing[{e->objectClass, e->parentOid}];
        if (group == nullptr)
            group = new QTreeWidgetItem(kind, QStringList{EnclosingText(*e)});
        group->addChild(ObjectItem(*e));
    }
    for (int column = 0; column < columnCount(); ++column)
        resizeColumnToContents(column);
}

// Wide enough for every column, the identifiers too.
QSize ProjectNavigator::sizeHint() const
{
    int width = frameWidth() * 2 + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < columnCount(); ++column)
        width += std::max(columnWidth(column), header()->sectionSizeHint(column));
    return QSize(width, QTreeWidget::sizeHint().height());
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
