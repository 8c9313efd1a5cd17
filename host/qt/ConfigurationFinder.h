// Find in Configuration in the desktop host: the editor's search runs an
// object at a time between the window's events, its lines stream onto the
// Output Window's Find tab, and the status bar shows how far it has got and
// the number found, with a button that stops it.
#pragma once

#include "platform/corvo/ConfigurationSearch.h"

#include <QObject>

#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vedra {

class OutputWindow;

class ConfigurationFinder : public QObject {
    Q_OBJECT
public:
    ConfigurationFinder(OutputWindow& output, QStatusBar& statusBar, QObject* parent = nullptr);

    // Starts `search` for `request`, its lines leading to objects opened by
    // `editorName`; a search still running stops first. False, with the
    // reason in `error`, when the search cannot start.
    bool Start(std::unique_ptr<corvo::ConfigurationSearch> search, const corvo::FindRequest& request,
               const std::string& editorName, std::string& error);
    void Cancel();
    bool Running() const { return m_search != nullptr; }
    std::size_t Found() const { return m_found; }

signals:
    void Finished();

private:
    void Step();
    // Ends the search with its summary; `stopped` when the user stopped it.
    void Finish(bool stopped);

    OutputWindow& m_output;
    QProgressBar* m_progress;
    QLabel* m_count;
    QPushButton* m_cancel;
    std::unique_ptr<corvo::ConfigurationSearch> m_search;
    std::string m_editorName;
    std::string m_pattern;
    std::size_t m_found = 0;
    std::size_t m_objectsWithHits = 0;
};

}  // namespace vedra
