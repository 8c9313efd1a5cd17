// vedra [DB]: the desktop configurator. Opens the configuration database DB
// when one is given and shows the main window.
#include "host/qt/DisplayCheck.h"
#include "host/qt/MainWindow.h"
#include "host/qt/QtHostUi.h"
#include "host/qt/QtWizardUi.h"
#include "host/ui/HostUiErrorSink.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

std::optional<std::string> ReadEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0')
        return std::nullopt;
    return std::string(value);
}

}  // namespace

int main(int argc, char** argv)
{
    if (!vedra::HasDisplay(ReadEnvironment)) {
        std::fprintf(stderr, "%s\n", vedra::NoDisplayMessage().c_str());
        return 1;
    }
    if (argc > 2) {
        std::fprintf(stderr, "usage: vedra [DB]\n");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vedra");
    vedra::QtHostUi hostUi;
    hostui::HostUiErrorSink errors;  // the error manager's reports reach the user through hostUi
    vedra::QtWizardUi wizardUi;
    vedra::MainWindow window(hostUi);
    window.show();
    if (argc == 2 && !window.OpenDatabase(argv[1]))
        return 1;
    return QApplication::exec();
}
