// The program as a person runs it: started with no file, it shows a new map's window;
// Ctrl+Q sent to that window through the X server ends it with status 0 and leaves no
// temporary folder behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/app/e2e/program/BuiltProgram.h"
#include "tests/app/e2e/program/support/PlvProgramTest.h"
#include "tests/app/e2e/program/support/ProgramWindows.h"
#include "tests/support/PlvTempFolder.h"

namespace {

using namespace ProgramWindows;

constexpr auto kQuitWait = std::chrono::milliseconds(10000);

class ProgramRun : public PlvProgramTest {};

TEST_F(ProgramRun, CtrlQEndsTheProgramWithStatusZeroAndNoTemporaryFolder)
{
    PlvTempFolder runtime;
    PlvTempFolder home;
    CPlvBuiltProgram program(home.Path(), runtime.Path());
    ASSERT_TRUE(program.Started());
    // A version's first launch opens the introduction map in place of a new one.
    const std::optional<Window> introduction = Find(program.Pid(), QStringLiteral("Introduction"));
    ASSERT_TRUE(introduction) << "the introduction's window shows; the program said: " << program.Log();
    bool madeItsFolder = false;
    for (const auto& entry : std::filesystem::directory_iterator(runtime.Path()))
        madeItsFolder = madeItsFolder || entry.path().filename().string().rfind("PloraVine-", 0) == 0;
    EXPECT_TRUE(madeItsFolder);
    ASSERT_TRUE(Activate(*introduction, Managed()));
    ASSERT_TRUE(Keys({"ctrl+q"}));
    EXPECT_EQ(program.WaitForEnd(kQuitWait), 0) << program.Log();
    for (const auto& entry : std::filesystem::directory_iterator(runtime.Path()))
        EXPECT_NE(entry.path().filename().string().rfind("PloraVine-", 0), 0u) << entry.path();
}

}  // namespace
