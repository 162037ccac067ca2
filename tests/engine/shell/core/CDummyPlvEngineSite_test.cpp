/*
 * Exercises CDummyPlvEngineSite as a store of numbered options and as a link to the host. The
 * tests read integer and text options, first untouched and then after a set, and try numbers that
 * the site refuses. The last test covers its fixed reference count and HostDispatch, whose calls
 * FakeHostTable records. Each test makes its own site, so a value set in one is not seen in
 * another.
 */
#include "engine/shell/core/CDummyPlvEngineSite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/engine/support/FakeHostTable.h"

namespace {

struct IntegerDefault {
    uint32_t id;
    int32_t value;
};

TEST(EngineSite, AnswersTheDefaultsOfEveryReachableOption)
{
    CDummyPlvEngineSite site;
    const IntegerDefault defaults[] = {{15, 2}, {2, 0},  {16, 5}, {5, 0},  {7, 15}, {8, 0},  {9, 0},   {10, 0},
                                       {11, 1}, {12, 0}, {32, 1}, {33, 0}, {14, 1}, {19, 0}, {31, -1}, {37, -1}};
    for (const IntegerDefault& option : defaults) {
        // The start value is none of the expected defaults, so a call that returned true without
        // writing would fail the comparison.
        int32_t value = 12345;
        EXPECT_TRUE(site.GetOption(option.id, &value)) << option.id;
        EXPECT_EQ(value, option.value) << option.id;
    }
    for (uint32_t id : {6u, 18u, 20u, 21u, 22u, 23u, 24u, 29u, 30u}) {
        std::wstring text = L"x";
        EXPECT_TRUE(site.GetStringOption(id, &text)) << id;
        EXPECT_EQ(text, L"") << id;
    }
    std::wstring picture;
    EXPECT_TRUE(site.GetStringOption(25, &picture));
    EXPECT_EQ(picture, L"${UserData}\\UserPic.bmp");
}

TEST(EngineSite, RefusesOptionsItDoesNotKeepAndLeavesTheValue)
{
    CDummyPlvEngineSite site;
    for (uint32_t id : {0u, 1u, 3u, 4u, 13u, 17u, 26u, 27u, 28u, 34u, 0xFFFFFFFFu}) {
        int32_t value = 77;
        EXPECT_FALSE(site.GetOption(id, &value)) << id;
        EXPECT_FALSE(site.SetOption(id, 1)) << id;
        EXPECT_EQ(value, 77) << id;
    }
    // Integer and text options are kept apart.
    std::wstring text = L"kept";
    EXPECT_FALSE(site.GetStringOption(15, &text));
    EXPECT_FALSE(site.SetStringOption(15, L"x"));
    EXPECT_EQ(text, L"kept");
    int32_t value = 77;
    EXPECT_FALSE(site.GetOption(25, &value));
    EXPECT_EQ(value, 77);
    // A null text or a null result pointer is refused even for a number the site keeps: 18 is a
    // text option and 15 an integer one.
    EXPECT_FALSE(site.SetStringOption(18, nullptr));
    EXPECT_FALSE(site.GetOption(15, nullptr));
}

TEST(EngineSite, KeepsWhatTheHostSets)
{
    CDummyPlvEngineSite site;
    EXPECT_TRUE(site.SetOption(16, 30));
    EXPECT_TRUE(site.SetOption(2, 2));
    // A flag keeps its low byte.
    EXPECT_TRUE(site.SetOption(32, 0x100));
    EXPECT_TRUE(site.SetStringOption(18, L"/Users/someone/Maps"));
    int32_t value = 0;
    EXPECT_TRUE(site.GetOption(16, &value));
    EXPECT_EQ(value, 30);
    EXPECT_TRUE(site.GetOption(2, &value));
    EXPECT_EQ(value, 2);
    // The low byte of 0x100 is 0x00, so the set succeeds but reads back as 0, no longer the
    // default of 1.
    EXPECT_TRUE(site.GetOption(32, &value));
    EXPECT_EQ(value, 0);
    std::wstring folder;
    EXPECT_TRUE(site.GetStringOption(18, &folder));
    EXPECT_EQ(folder, L"/Users/someone/Maps");
}

TEST(EngineSite, IsNotCountedAndAsksTheHostThroughItsDispatcher)
{
    CDummyPlvEngineSite site;
    void* object = &site;
    EXPECT_EQ(site.QueryInterface(_GUID{}, &object), KWZ_E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(site.AddRef(), 1u);
    EXPECT_EQ(site.Release(), 1u);
    EXPECT_EQ(site.GetEngine(), nullptr);

    FakeHostTable host;
    int data = 0;
    EXPECT_TRUE(site.HostDispatch(0x40004, &data, 3));
    // An answer of 1 from the host makes HostDispatch return false. The request is still recorded,
    // so both calls are in the list.
    host.dispatchAnswer = 1;
    EXPECT_FALSE(site.HostDispatch(0x40004, &data, 3));
    ASSERT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(host.requests[1].code, 0x40004u);
    EXPECT_EQ(host.requests[1].word, 3u);
}

}  // namespace
