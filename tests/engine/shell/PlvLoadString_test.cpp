#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>

#include "engine/shell/PlvLoadString.h"

namespace {

// Knows "LONG" (a text longer than the callers' buffers), "EMPTY" and nothing else;
// writes without regard to the capacity it is given, as a careless host might.
bool Host(const char*, const char* key, wchar_t* buffer, int capacity)
{
    if (std::strcmp(key, "LONG") == 0) {
        std::wcsncpy(buffer, L"abcdefgh", static_cast<size_t>(capacity));
        return true;
    }
    if (std::strcmp(key, "EMPTY") == 0) {
        buffer[0] = L'\0';
        return true;
    }
    return false;
}

}  // namespace

TEST(PlvLoadString, HostTextsAreCutToTheBuffer)
{
    const PLVLOADSTRINGPROC previous = PlvLoadStringProc::Install(Host);
    wchar_t buffer[4] = {L'?', L'?', L'?', L'?'};
    EXPECT_TRUE(PlvLoadString("engine", "LONG", buffer, 4));
    EXPECT_STREQ(buffer, L"abc");
    EXPECT_FALSE(PlvLoadString("engine", "EMPTY", buffer, 4));
    EXPECT_STREQ(buffer, L"");
    buffer[0] = L'?';
    EXPECT_FALSE(PlvLoadString("engine", "MISSING", buffer, 4));
    EXPECT_STREQ(buffer, L"");
    EXPECT_FALSE(PlvLoadString("engine", nullptr, buffer, 4));
    EXPECT_FALSE(PlvLoadString("engine", "LONG", buffer, 0));
    EXPECT_FALSE(PlvLoadString("engine", "LONG", nullptr, 4));

    EXPECT_EQ(PlvLoadStringProc::Install(nullptr), Host);
    buffer[0] = L'?';
    EXPECT_FALSE(PlvLoadString("engine", "LONG", buffer, 4));
    EXPECT_STREQ(buffer, L"");
    PlvLoadStringProc::Install(previous);
}
