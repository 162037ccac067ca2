/*
 * Starts a window manager on the test display for the suite and drops it at the end; one that
 * failed to start stays held, so Managed() checks for null and for IsRunning().
 */
#include "tests/app/e2e/program/support/PlvProgramTest.h"

#include <QGuiApplication>
#include <cstdlib>
#include <iostream>

void PlvProgramTest::SetUpTestSuite()
{
    // The program's main made the application only on the X server it started.
    const char* display = std::getenv("DISPLAY");
    if (QGuiApplication::instance() == nullptr || display == nullptr || Manager() != nullptr)
        return;
    Manager() = std::make_unique<CPlvWindowManager>(display);
    if (!Manager()->IsRunning())
        std::cout << "note: the programs run without a window manager: " << Manager()->Failure() << std::endl;
}

void PlvProgramTest::TearDownTestSuite()
{
    // Leaves null behind, so a later suite's set-up starts a manager anew.
    Manager().reset();
}

bool PlvProgramTest::Managed()
{
    return Manager() != nullptr && Manager()->IsRunning();
}

std::unique_ptr<CPlvWindowManager>& PlvProgramTest::Manager()
{
    static std::unique_ptr<CPlvWindowManager> manager;
    return manager;
}
