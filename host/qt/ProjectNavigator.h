// The Project Navigator: the configuration database's objects in a tree, by
// kind and then by enclosing object. Activating an object (double click or
// Enter) hands its identifier and class to the open callback.
#pragma once

#include "host/qt/NavigatorListing.h"

#include <QTreeWidget>

#include <cstdint>
#include <functional>
#include <string>

namespace objsvc {
class Store;
}

namespace vedra {

class ProjectNavigator : public QTreeWidget {
    Q_OBJECT
public:
    using OpenObject = std::function<void(const std::string& oid, const std::string& objectClass)>;

    explicit ProjectNavigator(QWidget* parent = nullptr);
    ~ProjectNavigator() override;

    void SetOpenObject(OpenObject open) { m_open = std::move(open); }
    // Where Used on a template or substitution question: its context menu
    // item and Ctrl+W hand its identifier to the callback.
    using WhereUsed = std::function<void(const std::string& oid)>;
    void SetWhereUsed(WhereUsed whereUsed) { m_whereUsed = std::move(whereUsed); }
    // The identifier string and name of the selected object; empty when none is.
    std::pair<std::string, std::string> SelectedObject() const;
    // Lists the entries in place of what was shown.
    void Show(const std::vector<NavigatorEntry>& entries);
    QSize sizeHint() const override;
    // Lists the current database again, keeping the open groups, the current
    // object and the scroll position. The navigator does so by itself, once,
    // soon after objects are created, renamed or deleted (here or by another
    // process: the change notifications).
    void Reload();
    // The item of an object, or null.
    QTreeWidgetItem* FindObject(const std::string& oid) const;

    static constexpr int kOidRole = Qt::UserRole;
    static constexpr int kClassRole = Qt::UserRole + 1;
    static constexpr int kOpenRole = Qt::UserRole + 2;  // the object an open shows (NavigatorEntry::openOid)

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReloadSoon();
    // The notification manager's callback: every navigator lists again soon.
    static int ObjectsChanged(objsvc::Store& store, std::uint16_t category, std::uint16_t event, const std::string& oid);
    // The selected object's identifier string when Where Used applies to it.
    std::string WhereUsedTarget() const;

    OpenObject m_open;
    WhereUsed m_whereUsed;
    bool m_reloadPending = false;
};

}  // namespace vedra
