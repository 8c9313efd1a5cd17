// vedra [--editor LIBRARY] [DB]: the desktop configurator. Loads the editor
// component LIBRARY (the "Quill Editor") when one is given, opens the
// configuration database DB when one is given and shows the main window.
#include "host/qt/DisplayCheck.h"
#include "host/qt/MainWindow.h"
#include "host/qt/QtHostUi.h"
#include "host/ui/HostUiErrorSink.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kEditorName = "Quill Editor";

std::optional<std::string> ReadEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

struct Arguments {
    std::string editorLibrary;
    std::string database;
};

// The command line, or nothing when it is not one vedra takes.
std::optional<Arguments> ParseArguments(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--editor") == 0 && i + 1 < argc && args.editorLibrary.empty())
            args.editorLibrary = argv[++i];
        else if (argv[i][0] != '-' && args.database.empty())
            args.database = argv[i];
        else
            return std::nullopt;
    }
    return args;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!vedra::HasDisplay(ReadEnvironment)) {
        std::fprintf(stderr, "%s\n", vedra::NoDisplayMessage().c_str());
        return 1;
    }
    std::optional<Arguments> args = ParseArguments(argc, argv);
    if (!args) {
        std::fprintf(stderr, "usage: vedra [--editor LIBRARY] [DB]\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vedra");
    vedra::QtHostUi hostUi;
    hostui::HostUiErrorSink errors;  // the error manager's reports reach the user through hostUi
    vedra::MainWindow window(hostUi);
    window.show();
    if (!args->editorLibrary.empty() && !window.LoadEditorLibrary(args->editorLibrary, kEditorName))
        return 1;
    if (!args->database.empty() && !window.OpenDatabase(args->database))
        return 1;
    return QApplication::exec();
}
