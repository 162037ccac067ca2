// The main of the end-to-end test programs: starts an X server of the program's own,
// makes the program's one QApplication on it and runs every test. When no server can
// start, the tests still run and each is skipped with the reason.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleHints>
#include <cstdlib>

#include "tests/support/qt/CPlvXServer.h"
#include "tests/support/qt/PlvPrivateHome.h"
#include "tests/support/qt/PlvXServerTest.h"

// Qt's X platform opens a session bus connection through libdbus, which keeps a buffer
// for the life of the process; the leak checker would report it at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    PlvPrivateHome home;
    // Made before the application, so that it stops only after the application has let go
    // of its connection.
    CPlvXServer server;
    PlvXServerTest::SetFailure(server.Failure());
    if (!server.IsRunning())
        return RUN_ALL_TESTS();
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    // A text caret that keeps still, as a person may set the platform: a picture of a
    // window with an editor open is then the same from one moment to the next.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    return RUN_ALL_TESTS();
}
