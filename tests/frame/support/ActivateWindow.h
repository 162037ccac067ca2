// Makes a top-level window the active one, as a click on it would; false when the
// platform did not activate it in time.
#pragma once

#include <QTest>
#include <QWidget>

inline bool ActivateWindow(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}
