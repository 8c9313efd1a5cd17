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

private:
    void ReloadSoon();
    // The notification manager's callback: every navigator lists again soon.
    static int ObjectsChanged(objsvc::Store& store, std::uint16_t category, std::uint16_t event, const std::string& oid);

    OpenObject m_open;
    bool m_reloadPending = false;
};

}  // namespace vedra
