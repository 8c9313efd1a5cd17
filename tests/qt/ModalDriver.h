// Drives modal windows from a test: a check runs as soon as a modal widget of
// the wanted type is up, from inside its event loop.
#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

namespace vedratest {

// Runs act on the first modal widget of type T that comes up (polling the
// event loop); gives up after about two seconds.
template <class T>
void WhenModal(std::function<void(T*)> act, int triesLeft = 200)
{
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            act(widget);
            return;
        }
        if (triesLeft > 0)
            WhenModal<T>(act, triesLeft - 1);
    });
}

}  // namespace vedratest
