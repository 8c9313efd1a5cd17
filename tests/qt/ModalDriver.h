// Drives modal windows from a test: a check runs as soon as a modal widget of
// the wanted type is up, from inside its event loop.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace vedratest {

// Closes every modal window still up, so that a test that went wrong fails
// instead of waiting for a user.
inline void CloseModalWindows()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return;
    modal->close();
    QTimer::singleShot(10, [] { CloseModalWindows(); });
}

// Runs act on the first widget of type T that `shown` answers (polling the
// event loop, the first time after `firstDelayMs`); after about two seconds
// without one the test fails.
template <class T>
void WhenShown(QWidget* (*shown)(), std::function<void(T*)> act, int firstDelayMs = 10, int triesLeft = 200)
{
    QTimer::singleShot(firstDelayMs, [shown, act, triesLeft] {
        if (auto* widget = qobject_cast<T*>(shown())) {
            act(widget);
            return;
        }
        if (triesLeft > 0) {
            WhenShown<T>(shown, act, 10, triesLeft - 1);
            return;
        }
        ADD_FAILURE() << "the expected window did not come up";
        CloseModalWindows();
    });
}

// Runs act on the first modal widget of type T that comes up.
template <class T>
void WhenModal(std::function<void(T*)> act)
{
    WhenShown<T>(&QApplication::activeModalWidget, act);
}

// Runs act on the first popup widget of type T that comes up, looking as
// soon as the event loop runs: an offscreen popup opened by a mouse release
// closes within a few milliseconds.
template <class T>
void WhenPopup(std::function<void(T*)> act)
{
    WhenShown<T>(&QApplication::activePopupWidget, act, 0);
}

}  // namespace vedratest
