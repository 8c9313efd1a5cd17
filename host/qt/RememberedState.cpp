/*
 * Reads and writes the host's remembered state as keys in one INI file. Nothing is cached in the
 * class: a call opens its own QSettings on FilePath(), and changes are written out at the latest
 * when that object is destroyed. Absent keys fall back to false, zero or empty values, so a first
 * run without a file needs no special case. The session part holds the windows of a single
 * database, and saving another database's windows replaces them.
 */
#include "host/qt/RememberedState.h"

#include "host/qt/QtText.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

namespace vedra {
namespace {

QSettings Settings() { return QSettings(RememberedState::FilePath(), QSettings::IniFormat); }

}  // namespace

QString RememberedState::FilePath()
{
    // An empty variable counts as unset. With XDG_STATE_HOME=/tmp/s the path is
    // /tmp/s/vedra/vedra.ini.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + "/.local/state";
    return base + "/vedra/vedra.ini";
}

QStringList RememberedState::RecentDatabases() { return Settings().value("recent/databases").toStringList(); }

void RememberedState::AddRecentDatabase(const QString& path)
{
    QSettings settings = Settings();
    QStringList recent = settings.value("recent/databases").toStringList();
    // Removing before prepending moves a known path to the front instead of listing it twice: A,
    // B, C with C added becomes C, A, B. Paths are compared as exact strings, so two spellings of
    // one file are two entries.
    recent.removeAll(path);
    recent.prepend(path);
    // A loop, since a list already in the file may be longer than the limit by more than one.
    while (recent.size() > kRecentDatabases)
        recent.removeLast();
    settings.setValue("recent/databases", recent);
}

bool RememberedState::LiveCheck() { return Settings().value("editor/liveCheck", false).toBool(); }
void RememberedState::SetLiveCheck(bool enabled) { Settings().setValue("editor/liveCheck", enabled); }
bool RememberedState::AutoClose() { return Settings().value("editor/autoClose", false).toBool(); }
void RememberedState::SetAutoClose(bool enabled) { Settings().setValue("editor/autoClose", enabled); }

afx::CompileWarnings RememberedState::CompileWarnings()
{
    QSettings settings = Settings();
    afx::CompileWarnings warnings;
    warnings.asErrors = settings.value("compile/warningsAsErrors", false).toBool();
    // The list may be written with commas, blanks or both.
    for (const QString& item : settings.value("compile/disabledWarnings").toStringList())
        for (const QString& code : item.split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts))
            warnings.off.push_back(ToBytes(code.toUpper()));
    return warnings;
}

bool RememberedState::TabbedWindows() { return Settings().value("window/tabbed", false).toBool(); }
void RememberedState::SetTabbedWindows(bool tabbed) { Settings().setValue("window/tabbed", tabbed); }

QByteArray RememberedState::WindowGeometry() { return Settings().value("window/geometry").toByteArray(); }
QByteArray RememberedState::WindowState() { return Settings().value("window/state").toByteArray(); }

void RememberedState::SetWindow(const QByteArray& geometry, const QByteArray& state)
{
    QSettings settings = Settings();
    settings.setValue("window/geometry", geometry);
    settings.setValue("window/state", state);
}

std::vector<RememberedWindow> RememberedState::OpenWindows(const QString& database)
{
    QSettings settings = Settings();
    std::vector<RememberedWindow> windows;
    // The name has to match exactly as it was saved; otherwise the stored windows belong to
    // another database and are not returned.
    if (settings.value("session/database").toString() != database)
        return windows;
    const int count = settings.beginReadArray("session/windows");
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        // The values are given by position and have to follow the order of RememberedWindow's
        // members.
        windows.push_back({ToBytes(settings.value("path").toString()), settings.value("line").toInt(),
                           settings.value("column").toInt(), settings.value("geometry").toRect(),
                           settings.value("maximized").toBool(), settings.value("zoom").toInt(),
                           settings.value("viewMode").toUInt()});
    }
    settings.endArray();
    return windows;
}

void RememberedState::SetOpenWindows(const QString& database, const std::vector<RememberedWindow>& windows)
{
    QSettings settings = Settings();
    settings.setValue("session/database", database);
    // The old array goes first, or a shorter list would leave stale entries behind: after five
    // windows, saving two would overwrite the first two and keep the other three in the file.
    settings.remove("session/windows");
    settings.beginWriteArray("session/windows", static_cast<int>(windows.size()));
    for (int i = 0; i < static_cast<int>(windows.size()); ++i) {
        settings.setArrayIndex(i);
        settings.setValue("path", FromBytes(windows[i].path));
        settings.setValue("line", windows[i].line);
        settings.setValue("column", windows[i].column);
        settings.setValue("geometry", windows[i].geometry);
        settings.setValue("maximized", windows[i].maximized);
        settings.setValue("zoom", windows[i].zoom);
        settings.setValue("viewMode", windows[i].viewMode);
    }
    settings.endArray();
}

}  // namespace vedra
