// What the desktop host remembers from one run to the next, in the user's
// XDG state folder ($XDG_STATE_HOME/vedra/vedra.ini, else
// ~/.local/state/vedra/vedra.ini) through QSettings: the last ten databases
// opened, the Live Check and auto-close settings, the main window's size and
// its docks, whether the windows are shown as tabs, and the editor windows
// open at exit with their carets, zooms, sizes and view modes. It also holds
// the user's setting for the compile's warnings:
//
//   [compile]
//   warningsAsErrors=true
//   disabledWarnings=W3002, W3004
#pragma once

#include "platform/afx/HostUi.h"

#include <QByteArray>
#include <QRect>
#include <QStringList>

#include <string>
#include <vector>

namespace vedra {

struct RememberedWindow {
    std::string path;  // the host path that opens it
    int line = 0;      // the caret, zero-based
    int column = 0;
    QRect geometry;    // the child window's place in the MDI area
    bool maximized = false;
    int zoom = 0;      // points added to the font's size
    // The view mode: the normal view, the expanded view or the last clean
    // compile, by the command that shows it (0 for the normal view).
    unsigned viewMode = 0;
};

class RememberedState {
public:
    static constexpr int kRecentDatabases = 10;

    // The settings file itself.
    static QString FilePath();

    // The databases opened last, the latest first.
    static QStringList RecentDatabases();
    // Puts `path` first in the list (once), keeping the ten latest.
    static void AddRecentDatabase(const QString& path);

    static bool LiveCheck();
    static void SetLiveCheck(bool enabled);
    // Edit > Auto-Close Brackets and Quotes.
    static bool AutoClose();
    static void SetAutoClose(bool enabled);

    // Warnings raised to errors, codes not reported: read at every compile
    // and live check, so that a change to the file applies at once.
    static afx::CompileWarnings CompileWarnings();

    // View > Tabbed Windows.
    static bool TabbedWindows();
    static void SetTabbedWindows(bool tabbed);

    static QByteArray WindowGeometry();
    static QByteArray WindowState();
    static void SetWindow(const QByteArray& geometry, const QByteArray& state);

    // The editor windows open when `database` was last closed; nothing for
    // another database.
    static std::vector<RememberedWindow> OpenWindows(const QString& database);
    static void SetOpenWindows(const QString& database, const std::vector<RememberedWindow>& windows);
};

}  // namespace vedra
