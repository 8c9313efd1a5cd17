// What the desktop host's benchmarks share: the generated text they type in
// (46 bytes a line, CR LF) and one application on Qt's offscreen platform.
#pragma once

#include <QApplication>

#include <cstdlib>
#include <string>

namespace qtbench {

// 44 characters and CR LF.
inline constexpr char kLine[] = "    Valve_17 := Tank_Level_123 > 50.0; (* *)\r\n";
static_assert(sizeof kLine - 1 == 46);

inline std::string Sample(int lines)
{
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * (sizeof kLine - 1));
    for (int i = 0; i < lines; ++i)
        text += kLine;
    return text;
}

// The process's application, made on first use on the offscreen platform
// (unless the environment names another).
inline QApplication& Application()
{
    static int argc = 1;
    static char name[] = "quill_qt_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace qtbench
