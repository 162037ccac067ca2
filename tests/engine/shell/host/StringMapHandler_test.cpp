/*
 * Checks a store that hands out a numbered handle for each text and keeps the text readable until
 * that handle is released.
 */
#include "engine/shell/host/StringMapHandler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

TEST(StringMapHandler, IssuesHandlesFromOneAndKeepsTheTextUntilReleased)
{
    StringMapHandler store;
    const wchar_t* first = nullptr;
    const wchar_t* second = nullptr;
    EXPECT_EQ(store.Insert(L"first", &first), 1u);
    EXPECT_EQ(store.Insert(std::wstring(100, L'x'), &second), 2u);
    // The first pointer is read only after the second insert, so adding a text must not move one
    // already handed out.
    EXPECT_EQ(std::wstring(first), L"first");
    EXPECT_EQ(std::wstring(second), std::wstring(100, L'x'));
    EXPECT_TRUE(store.Release(1));
    EXPECT_FALSE(store.Release(1));
    EXPECT_FALSE(store.Release(0));
    EXPECT_EQ(store.GetCount(), 1u);
}

TEST(StringMapHandler, NeverIssuesZeroWhenTheCounterWraps)
{
    const uint32_t last = std::numeric_limits<uint32_t>::max();
    const wchar_t* text = nullptr;
    StringMapHandler wrapping(last);
    EXPECT_EQ(wrapping.Insert(L"x", &text), last);
    // The step after 4294967295 would give 0, which is skipped, so the next handle is 1.
    EXPECT_EQ(wrapping.Insert(L"y", &text), 1u);
    EXPECT_EQ(std::wstring(text), L"y");
    StringMapHandler fromZero(0);
    EXPECT_EQ(fromZero.Insert(L"z", &text), 1u);
}

TEST(StringMapHandler, ReleaseThroughTheFlatInterface)
{
    const wchar_t* text = nullptr;
    // This store is shared by the process, so the test relies on no particular handle value.
    const uint32_t handle = PlvGetStringMapHandler().Insert(L"host text", &text);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(PlvReleaseStringHandle(handle), KWZ_S_OK);
    EXPECT_EQ(PlvReleaseStringHandle(handle), KWZ_E_ABORT);
}

}  // namespace
