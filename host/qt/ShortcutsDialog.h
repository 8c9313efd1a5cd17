// Help > Keyboard Shortcuts: every row of the shortcut table, by group, with
// its keys and what they do.
#pragma once

#include <QDialog>

namespace vedra {

class ShortcutsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutsDialog(QWidget* parent = nullptr);
};

}  // namespace vedra
