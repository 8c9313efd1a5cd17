/*
 * Shows lines of output in named tabs, each pairing a list widget with the vector of original
 * lines behind it. Row n of the list must stay line n of the vector, because activating a row
 * finds its line by number; adding and clearing therefore change both. Adding to or selecting an
 * unknown tab creates it, while clearing or querying one does not.
 */
#include "host/qt/OutputWindow.h"

#include "host/qt/QtText.h"

#include <QFontDatabase>
#include <QListWidget>

namespace vedra {

OutputWindow::OutputWindow(QWidget* parent) : QTabWidget(parent) {}

QListWidget* OutputWindow::AddTab(const std::string& tab)
{
    auto found = m_tabs.find(tab);
    if (found != m_tabs.end())
        return found->second.list;
    auto* list = new QListWidget(this);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_tabs[tab].list = list;
    addTab(list, FromBytes(tab));
    // The handler keeps its own copy of the tab name, as the caller's string may be gone when a
    // row is activated.
    connect(list, &QListWidget::itemActivated, this, [this, tab, list](QListWidgetItem* item) {
        const std::vector<afx::OutputLine>& lines = m_tabs[tab].lines;
        int row = list->row(item);
        if (m_activated && row >= 0 && row < static_cast<int>(lines.size()))
            m_activated(lines[static_cast<size_t>(row)]);
    });
    return list;
}

void OutputWindow::ClearTab(const std::string& tab)
{
    auto found = m_tabs.find(tab);
    if (found == m_tabs.end())
        return;
    found->second.list->clear();
    found->second.lines.clear();
}

void OutputWindow::SelectTab(const std::string& tab)
{
    setCurrentWidget(AddTab(tab));
}

void OutputWindow::AddLine(const afx::OutputLine& line)
{
    QListWidget* list = AddTab(line.tab);
    m_tabs[line.tab].lines.push_back(line);
    // A line keeps its CR LF for the editor; the list shows it without.
    std::string shown = line.text;
    // Strips the whole run of trailing breaks, so a line ending in CR LF loses both characters;
    // the stored line above stays unchanged.
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
        shown.pop_back();
    list->addItem(FromBytes(shown));
    list->scrollToBottom();
}

const std::vector<afx::OutputLine>& OutputWindow::Lines(const std::string& tab) const
{
    // Static, so that the reference returned for an unknown tab stays valid after the call.
    static const std::vector<afx::OutputLine> kNone;
    auto found = m_tabs.find(tab);
    return found != m_tabs.end() ? found->second.lines : kNone;
}

QListWidget* OutputWindow::TabList(const std::string& tab) const
{
    auto found = m_tabs.find(tab);
    return found != m_tabs.end() ? found->second.list : nullptr;
}

}  // namespace vedra
