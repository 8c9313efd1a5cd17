// vedra [--editor LIBRARY] [DB [PATH...]]: the desktop configurator. Loads the
// editors registered for the user (or, with --editor, the "Quill Editor" of the
// component LIBRARY instead), opens the configuration database DB when one is
// given, shows the main window and opens each object PATH (a host path or an
// identifier) in an editor; without PATH the editor windows open when DB was
// last closed open again. What vedra remembers (RememberedState.h) is kept in
// the user's XDG state folder.
// vedra --register LIBRARY: registers the editor component LIBRARY for the user.
// vedra --help: prints the usage.
#include "host/qt/DisplayCheck.h"
#include "host/qt/MainWindow.h"
#include "host/qt/PaletteScheme.h"
#include "host/qt/QtHostUi.h"
#include "host/qt/RegisterEditor.h"
#include "host/ui/HostUiErrorSink.h"
#include "host/ui/TempEnvironment.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr const char* kEditorName = "Quill Editor";
constexpr const char* kUsage =
    "usage: vedra [--editor LIBRARY] [DB [PATH...]]\n       vedra --register LIBRARY\n       vedra --help\n";

std::optional<std::string> ReadEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

struct Arguments {
    std::string registerLibrary;
    std::string editorLibrary;
    std::string database;
    std::vector<std::string> objects;  // opened at start, in this order
};

// The command line, or the one-line reason (naming the argument) why it is
// not one vedra takes.
std::variant<Arguments, std::string> ParseArguments(int argc, char** argv)
{
    Arguments args;
    if (argc == 3 && std::strcmp(argv[1], "--register") == 0) {
        args.registerLibrary = argv[2];
        return args;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--editor" && i + 1 < argc && args.editorLibrary.empty())
            args.editorLibrary = argv[++i];
        else if (argument == "--editor" || argument == "--register")
            return "\"" + argument + "\" needs a LIBRARY and may be given once";
        else if (argument[0] != '-' && args.database.empty())
            args.database = argument;
        else if (argument[0] != '-')
            args.objects.push_back(argument);
        else
            return "unknown option \"" + argument + "\"";
    }
    return args;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf("%s", kUsage);
        return 0;
    }
    std::variant<Arguments, std::string> parsed = ParseArguments(argc, argv);
    if (const std::string* fault = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "vedra: %s (vedra --help tells how vedra is run)\n", fault->c_str());
        return 2;
    }
    Arguments* args = &std::get<Arguments>(parsed);
    if (!args->registerLibrary.empty())
        return vedra::RegisterEditorLibrary(args->registerLibrary);
    if (!vedra::HasDisplay(ReadEnvironment)) {
        std::fprintf(stderr, "%s\n", vedra::NoDisplayMessage().c_str());
        return vedra::kNoDisplayStatus;
    }
    hostui::ProvideTempDirectory();  // the editors' temporary files go there
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vedra");
    vedra::FollowPalette(app);
    // Installed before any editor library is opened: what a library shows while
    // it starts (a missing resource module) reaches the user through it.
    vedra::QtHostUi hostUi;
    hostui::HostUiErrorSink errors;  // the error manager's reports reach the user through hostUi
    vedra::MainWindow window(hostUi);
    window.RememberAcrossRuns();
    window.show();
    // What stops the start is told on standard error too, after its message box.
    auto fail = [&window] {
        std::fprintf(stderr, "vedra: %s\n", window.LastRefusal().c_str());
        return 1;
    };
    if (!args->editorLibrary.empty()) {
        if (!window.LoadEditorLibrary(args->editorLibrary, kEditorName))
            return fail();
    } else {
        window.LoadRegisteredEditors();
    }
    if (!args->database.empty() && !window.OpenDatabase(args->database))
        return fail();
    // Objects named on the command line open instead of the windows of the
    // last run; one that does not open is named in the status line.
    if (args->objects.empty())
        window.RestoreWindows();
    for (const std::string& object : args->objects)
        window.OpenObject(object);
    return QApplication::exec();
}
