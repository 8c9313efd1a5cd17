/*
 * Shows database objects in a tree, under a heading per object class and, where needed, a group
 * per enclosing object, and keeps that listing current. Show builds the tree; Reload fetches the
 * entries, notes what was open, current and scrolled to, calls Show and puts those back. A change
 * notification arrives at the static ObjectsChanged, which has every live navigator schedule a
 * Reload. Activation, Where Used and the path matching read the data roles that ObjectItem stores
 * in column 0; headings and groups carry none, so an empty identifier tells them from objects.
 */
#include "host/qt/ProjectNavigator.h"

#include "host/qt/QtText.h"
#include "platform/objsvc/NotificationMgr.h"

#include "host/qt/HostResources.h"
#include "platform/afx/Shortcuts.h"
#include "platform/objsvc/snapshot/Snapshot.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <map>
#include <set>

namespace vedra {
namespace {

// An enclosing object named P1 of type Unit gives "P1 (Unit)"; without a name its identifier
// stands in, and without a type the brackets go.
QString EnclosingText(const NavigatorEntry& e)
{
    QString name = FromBytes(e.parentName.empty() ? e.parentOid : e.parentName);
    return e.parentType.empty() ? name : name + " (" + FromBytes(e.parentType) + ")";
}

// Objects created, changed (a name) or deleted.
constexpr std::uint16_t kObjectCategory = 1;
constexpr std::uint16_t kEveryEvent = 7;

// The live navigators, not owned: the constructor adds each one and the destructor removes it, so
// a notification never reaches a deleted widget.
std::set<ProjectNavigator*>& Navigators()
{
    static std::set<ProjectNavigator*> navigators;
    return navigators;
}

// The path down to an item, objects by identifier and headings by text: it
// names the item again after a reload, also when its name changed.
QStringList PathOf(const QTreeWidgetItem* item)
{
    QStringList path;
    // Climbs from the item to the root and prepends, so the heading comes first: object 42
    // directly under a heading "Templates" gives {"Templates", "42"}. A null item gives an empty
    // path.
    for (; item != nullptr; item = item->parent()) {
        const QString oid = item->data(0, ProjectNavigator::kOidRole).toString();
        path.prepend(oid.isEmpty() ? item->text(0) : oid);
    }
    return path;
}

QTreeWidgetItem* ObjectItem(const NavigatorEntry& e)
{
    // The item has no parent yet; the addChild call in Show hands it to the tree.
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
    // Headings and groups have no open identifier, so activating one does not reach the callback.
    auto open = [this](QTreeWidgetItem* item) {
        QString oid = item != nullptr ? item->data(0, kOpenRole).toString() : QString();
        if (!oid.isEmpty() && m_open)
            m_open(ToBytes(oid), ToBytes(item->data(0, kClassRole).toString()));
    };
    connect(this, &QTreeWidget::itemActivated, this, [open](QTreeWidgetItem* item, int) { open(item); });
    // Tested before the insert below, so that the first navigator alone subscribes; its one
    // subscription serves all of them.
    if (Navigators().empty())
        GetNotificationManager()->Subscribe(&ProjectNavigator::ObjectsChanged, kObjectCategory, kEveryEvent);
    Navigators().insert(this);
}

ProjectNavigator::~ProjectNavigator()
{
    // Erased before the test, so that the last navigator to go ends the shared subscription.
    Navigators().erase(this);
    if (Navigators().empty())
        GetNotificationManager()->Unsubscribe(&ProjectNavigator::ObjectsChanged, kObjectCategory);
}

int ProjectNavigator::ObjectsChanged(objsvc::Store&, std::uint16_t, std::uint16_t, const std::string&)
{
    for (ProjectNavigator* navigator : Navigators())
        navigator->ReloadSoon();
    return 0;
}

// Many changes arrive at once (a save, an import): one listing for all of them,
// after the transaction that made them.
void ProjectNavigator::ReloadSoon()
{
    if (m_reloadPending)
        return;
    m_reloadPending = true;
    // A zero timer runs once control is back in the event loop. With this as its context, the call
    // is dropped if the navigator is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the listing, so that a change arriving during Reload schedules another
        // one.
        m_reloadPending = false;
        Reload();
    });
}

void ProjectNavigator::Show(const std::vector<NavigatorEntry>& entries)
{
    // Deletes every item, so item pointers obtained earlier, from FindObject for instance, are
    // invalid from here on.
    clear();
    // Each entry's kind order is worked out once, not in every comparison.
    std::vector<std::pair<int, const NavigatorEntry*>> ordered;
    ordered.reserve(entries.size());
    for (const NavigatorEntry& e : entries)
        ordered.emplace_back(KindOrder(e.objectClass), &e);
    // Stable, so entries of equal kind order keep the order they came in: A, B, C with orders 2,
    // 1, 2 become B, A, C.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const NavigatorEntry*> sorted;
    sorted.reserve(ordered.size());
    for (const auto& entry : ordered)
        sorted.push_back(entry.second);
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
    // With A at the top, B in A and C in B, A is the sole area: B goes straight under its kind and
    // C into a group for B. If a second top-level object encloses something too, this stays empty
    // and every enclosed object gets a group.
    const std::string soleArea = enclosingAtTop.size() == 1 ? *enclosingAtTop.begin() : std::string();
    std::map<std::string, QTreeWidgetItem*> kinds;
    std::map<std::pair<std::string, std::string>, QTreeWidgetItem*> enclosing;  // (class, parent) to group
    for (const NavigatorEntry* e : sorted) {
        // A reference into the map: null on a kind's first entry, and the heading made then is
        // stored through it. As the entries are sorted, headings appear in kind order.
        QTreeWidgetItem*& kind = kinds[e->objectClass];
        if (kind == nullptr) {
            kind = new QTreeWidgetItem(this, QStringList{FromBytes(KindHeading(e->objectClass))});
            kind->setExpanded(true);
        }
        if (e->parentOid.empty() || e->parentOid == soleArea) {
            kind->addChild(ObjectItem(*e));
            continue;
        }
        // The key holds the class as well, because one object can enclose objects of several kinds
        // and needs a group under each heading.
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
    std::optional<std::vector<NavigatorEntry>> entries = ListNavigatorEntries();
    // A failed listing leaves the old tree standing, whereas an empty one clears it.
    if (!entries)
        return;
    // Kept by path and not by item pointer, since Show deletes the items.
    std::map<QStringList, bool> shown;  // every item shown now, and whether it is open
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        shown[PathOf(*it)] = (*it)->isExpanded();
    const QStringList current = PathOf(currentItem());
    const int scrolled = verticalScrollBar()->value();
    Show(*entries);
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
        const QStringList path = PathOf(*it);
        // Items that were not shown before keep the state Show gave them: headings open, groups
        // closed.
        if (auto found = shown.find(path); found != shown.end())
            (*it)->setExpanded(found->second);
        if (!current.isEmpty() && path == current)
            setCurrentItem(*it);
    }
    // Done last, because expanding items changes the scroll range and setting the current item can
    // scroll the view.
    verticalScrollBar()->setValue(scrolled);
}

QTreeWidgetItem* ProjectNavigator::FindObject(const std::string& oid) const
{
    for (QTreeWidgetItemIterator it(const_cast<ProjectNavigator*>(this)); *it; ++it) {
        if ((*it)->data(0, kOidRole).toString() == FromBytes(oid))
            return *it;
    }
    return nullptr;
}

std::pair<std::string, std::string> ProjectNavigator::SelectedObject() const
{
    QTreeWidgetItem* item = currentItem();
    if (item == nullptr || item->data(0, kOidRole).toString().isEmpty())
        return {};
    return {ToBytes(item->data(0, kOidRole).toString()), ToBytes(item->text(0))};
}

std::string ProjectNavigator::WhereUsedTarget() const
{
    QTreeWidgetItem* item = currentItem();
    if (item == nullptr)
        return {};
    const std::string objectClass = ToBytes(item->data(0, kClassRole).toString());
    // Both callers take the empty string as not applicable: no context menu appears, and the key
    // goes on to the tree.
    if (objectClass != objsvc::snapshot::kClassSTTemplate && objectClass != objsvc::snapshot::kClassQuestion)
        return {};
    return ToBytes(item->data(0, kOidRole).toString());
}

void ProjectNavigator::contextMenuEvent(QContextMenuEvent* event)
{
    // Copied before the menu opens: its event loop can run a pending Reload, which replaces the
    // items.
    const std::string target = WhereUsedTarget();
    if (target.empty() || !m_whereUsed)
        return;
    QMenu menu(this);
    // The text after the tab only displays the shortcut; keyPressEvent is what acts on it.
    QAction* whereUsed =
        menu.addAction(QString("&Where Used...\t") + QString::fromLatin1(afx::ShortcutKeys(ID_VEDRA_WHERE_USED).data()));
    if (menu.exec(event->globalPos()) == whereUsed)
        m_whereUsed(target);
}

void ProjectNavigator::keyPressEvent(QKeyEvent* event)
{
    // Portable text spells a key the same in every interface language, such as "Ctrl+W", so it can
    // be looked up in the shortcut table.
    const std::string keys =
        QKeySequence(event->keyCombination()).toString(QKeySequence::PortableText).toStdString();
    const std::string target = WhereUsedTarget();
    if (afx::ShortcutCommand(keys) == ID_VEDRA_WHERE_USED && !target.empty() && m_whereUsed) {
        m_whereUsed(target);
        return;
    }
    // Other keys keep the tree's own handling, such as moving with the arrows.
    QTreeWidget::keyPressEvent(event);
}

}  // namespace vedra
