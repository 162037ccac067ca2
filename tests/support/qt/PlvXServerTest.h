// The base of the tests that put windows on the X server their program started (see
// PlvXServerTestMain.cpp): each is skipped, saying why, when no X server could start.
#pragma once

#include <gtest/gtest.h>

#include <string>

class PlvXServerTest : public testing::Test {
public:
    // Set once by the program's main, before any test runs; empty when the server runs.
    static void SetFailure(const std::string& why);

protected:
    void SetUp() override;
};
