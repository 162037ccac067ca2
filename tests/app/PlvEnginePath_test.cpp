// Paths cross to the engine as their Unicode characters, one wide character each, never
// as bytes widened one by one; bytes that are no UTF-8 name no path.
#include "app/bridge/PlvEnginePath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(PlvEnginePathTest, APathCrossesAsItsCharacters)
{
    EXPECT_EQ(PlvEnginePath(QString::fromUtf8("/maps/Straße é.qdm")), L"/maps/Stra\u00DFe \u00E9.qdm");
    EXPECT_EQ(PlvEnginePath(QString::fromUtf8("/maps/\U0001F333.qdm")), L"/maps/\U0001F333.qdm")
        << "one wide character beyond the basic plane";
    EXPECT_EQ(PlvPlatformString(L"/maps/\u00E9.qdm", 11), QString::fromUtf8("/maps/é.qdm"));
    EXPECT_TRUE(PlvPlatformString(nullptr, 4).isEmpty());
}

TEST(PlvEnginePathTest, CommandLineBytesMustBeUtf8)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::wstring> path;
    };
    const Case cases[] = {
        {"ASCII", "/maps/plan.qdm", L"/maps/plan.qdm"},
        {"UTF-8", "/maps/\xC3\xA9.qdm", L"/maps/\u00E9.qdm"},
        {"a lone byte", "/maps/\xE9.qdm", std::nullopt},
        {"a cut sequence", "/maps/\xC3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlvEnginePathFromBytes(c.bytes), c.path) << c.name;
}

}  // namespace
