// The main of the test programs whose tests make widgets: one QApplication for the whole
// program, on Qt's offscreen platform, so that windows are shown, painted and sent input
// without a display and alike on every machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleHints>
#include <cstdlib>

#include "tests/support/qt/PlvPrivateHome.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlvPrivateHome home;
    QApplication application(argc, argv);
    // A text caret that keeps still, as a person may set the platform: a picture of a
    // window with an editor open is then the same from one moment to the next.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    return RUN_ALL_TESTS();
}
