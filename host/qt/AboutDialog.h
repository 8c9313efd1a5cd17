// Help > About: the host's name and version and, for each loaded editor, its
// name and the version its component reports.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

namespace vedra {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    struct Editor {
        std::string name;
        std::string version;  // empty when the component reports none
    };

    AboutDialog(const std::string& hostVersion, const std::vector<Editor>& editors, QWidget* parent = nullptr);
};

}  // namespace vedra
