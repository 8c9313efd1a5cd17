// The Output Window: one tab of lines per name. Every line keeps what it
// came with (number, message target, editor name), and activating a line
// (double click or Enter) hands it to the line callback.
#pragma once

#include "platform/afx/HostUi.h"

#include <QTabWidget>

#include <functional>
#include <map>
#include <vector>

class QListWidget;

namespace vedra {

class OutputWindow : public QTabWidget {
    Q_OBJECT
public:
    using LineActivated = std::function<void(const afx::OutputLine& line)>;

    explicit OutputWindow(QWidget* parent = nullptr);

    void SetLineActivated(LineActivated callback) { m_activated = std::move(callback); }
    // Adds the tab when it is not there yet; answers its list.
    QListWidget* AddTab(const std::string& tab);
    void ClearTab(const std::string& tab);
    void SelectTab(const std::string& tab);
    void AddLine(const afx::OutputLine& line);
    // The lines of a tab, as they were added.
    const std::vector<afx::OutputLine>& Lines(const std::string& tab) const;
    QListWidget* TabList(const std::string& tab) const;

private:
    struct Tab {
        QListWidget* list = nullptr;
        std::vector<afx::OutputLine> lines;  // invariant: lines[i] is row i of list
    };
    std::map<std::string, Tab> m_tabs;
    LineActivated m_activated;
};

}  // namespace vedra
