// The base of the program-level tests: the test program's X server (see
// PlvXServerTestMain.cpp) with a window manager on it for the whole suite, as on a
// desktop. Without a manager the tests still run on the bare server and say so.
#pragma once

#include <memory>

#include "tests/support/qt/CPlvWindowManager.h"
#include "tests/support/qt/PlvXServerTest.h"

class PlvProgramTest : public PlvXServerTest {
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    // Whether a window manager runs: windows are then activated through it.
    static bool Managed();

private:
    static std::unique_ptr<CPlvWindowManager>& Manager();
};
