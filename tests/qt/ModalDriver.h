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

// Runs act on the first modal widget of type T that comes up (polling the
// event loop); after about two seconds without one the test fails.
template <class T>
void WhenModal(std::function<void(T*)> act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(widget);
            return;
        }
        if (triesLeft > 0) {
            WhenModal<T>(act, triesLeft - 1);
            return;
        }
        ADD_FAILURE() << "the expected modal window did not come up";
        CloseModalWindows();
    });
}

}  // namespace vedratest
