/*
 * Shares one failure text program-wide; while it is non-empty, SetUp skips each test.
 */
#include "tests/support/qt/PlvXServerTest.h"

namespace {

std::string& Failure()
{
    // Built on first call, whatever the static initialisation order.
    static std::string failure;
    return failure;
}

}  // namespace

void PlvXServerTest::SetFailure(const std::string& why)
{
    Failure() = why;
}

void PlvXServerTest::SetUp()
{
    if (!Failure().empty()) {
        GTEST_SKIP() << "No X server could be started: " << Failure();
    }
}
