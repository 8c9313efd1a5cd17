// The Project Navigator: the configuration database's objects in a tree, by
// kind and then by enclosing object. Activating an object (double click or
// Enter) hands its identifier and class to the open callback.
#pragma once

#include "host/qt/NavigatorListing.h"

#include <QTreeWidget>

#include <functional>

namespace vedra {

class ProjectNavigator : public QTreeWidget {
    Q_OBJECT
public:
    using OpenObject = std::function<void(const std::string& oid, const std::string& objectClass)>;

    explicit ProjectNavigator(QWidget* parent = nullptr);

    void SetOpenObject(OpenObject open) { m_open = std::move(open); }
    // Lists the entries in place of what was shown.
    void Show(const std::vector<NavigatorEntry>& entries);
    QSize sizeHint() const override;
    // Lists the current database again.
    void Reload();
    // The item of an object, or null.
    QTreeWidgetItem* FindObject(const std::string& oid) const;

    static constexpr int kOidRole = Qt::UserRole;
    static constexpr int kClassRole = Qt::UserRole + 1;
    static constexpr int kOpenRole = Qt::UserRole + 2;  // the object an open shows (NavigatorEntry::openOid)

private:
    OpenObject m_open;
};

}  // namespace vedra
