// Hears a database file change without waking while nothing happens: an
// inotify watch (QFileSystemWatcher) of the write-ahead log, into which every
// commit of every process writes, with a slow poll only as a fallback.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace vedra {

class DatabaseWatch : public QObject {
public:
    // Calls `look` soon after each change to the database at `path` (and
    // once in a while anyway); `look` answers cheaply when nothing changed.
    DatabaseWatch(const std::string& path, std::function<void()> look, QObject* parent);

    // How long the fallback poll waits between looks, and how long after a
    // write to the log the second look comes (the commit's index follows
    // the log's bytes).
    static constexpr int kFallbackMs = 1000;
    static constexpr int kSettleMs = 30;

private:
    void Watch();
    void Changed();

    QString m_log;
    QString m_folder;
    std::function<void()> m_look;
    QFileSystemWatcher m_watcher;
    QTimer m_fallback;
    QTimer m_settle;
};

}  // namespace vedra
