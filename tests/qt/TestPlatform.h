// The Qt platform the desktop host's tests run on: offscreen unless
// QUILL_TEST_QT_PLATFORM names another (the test suite runs them once more on
// X11 under a virtual display, where focus and windows behave as for users).
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace qttest {

inline void ChooseTestPlatform()
{
    const QByteArray chosen = qgetenv("QUILL_TEST_QT_PLATFORM");
    qputenv("QT_QPA_PLATFORM", chosen.isEmpty() ? QByteArray("offscreen") : chosen);
}

}  // namespace qttest
