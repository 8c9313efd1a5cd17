// Replace in Configuration's preview: every change each object's save will
// make (the line as it is and as it will be) and what the save marks, an
// object to a row that can be left out; the hits in protected text, which
// are left as they are, listed apart below.
#pragma once

#include "platform/corvo/ConfigurationSearch.h"

#include <QDialog>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace vedra {

class ReplacePreviewDialog : public QDialog {
    Q_OBJECT
public:
    ReplacePreviewDialog(const std::vector<corvo::ObjectReplacePreview>& objects, QWidget* parent = nullptr);

    // The objects (indices into the preview) still ticked, in order.
    std::vector<std::size_t> Chosen() const;
    QTreeWidget& Tree() const { return *m_tree; }

private:
    QTreeWidget* m_tree;
    std::vector<std::pair<QTreeWidgetItem*, std::size_t>> m_objects;  // the ticked rows and their objects
};

}  // namespace vedra
