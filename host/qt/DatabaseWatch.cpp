#include "host/qt/DatabaseWatch.h"

#include <QFileInfo>

namespace vedra {

DatabaseWatch::DatabaseWatch(const std::string& path, std::function<void()> look, QObject* parent)
    : QObject(parent),
      m_log(QString::fromStdString(path) + "-wal"),
      m_folder(QFileInfo(QString::fromStdString(path)).absolutePath()),
      m_look(std::move(look))
{
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { Changed(); });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { Changed(); });
    connect(&m_fallback, &QTimer::timeout, this, [this] { m_look(); });
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, [this] { m_look(); });
    m_fallback.start(kFallbackMs);
    Watch();
}

// The log is watched while it exists; until it does, its folder is, so that
// its creation is heard. A log that was removed and made again is watched anew.
void DatabaseWatch::Watch()
{
    const bool exists = QFileInfo::exists(m_log);
    const bool watched = m_watcher.files().contains(m_log);
    if (exists && !watched)
        m_watcher.addPath(m_log);
    const bool folderWatched = m_watcher.directories().contains(m_folder);
    if (exists && folderWatched)
        m_watcher.removePath(m_folder);
    if (!exists && !folderWatched)
        m_watcher.addPath(m_folder);
}

void DatabaseWatch::Changed()
{
    Watch();
    m_look();
    m_settle.start(kSettleMs);
}

}  // namespace vedra
