// The main of the test programs whose tests make widgets: one QApplication for the whole
// program, on Qt's offscreen platform, so that windows are shown, painted and sent input
// without a display and alike on every machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/support/qt/PlvPrivateHome.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    PlvPrivateHome home;
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
