// The theme colour sets and their strip pictures: the colours in order, one picture per
// set kept, no picture for a set holding a colour that is not plain RGB, the engine asked
// for the sets, and the real engine's sets.
#include "frame/properties/colour/RVThemeColorImageManager.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"

namespace {

QVariantMap Set(const QString& name, const QList<uint64_t>& colors)
{
    QVariantList numbers;
    for (const uint64_t raw : colors)
        numbers.append(QVariant::fromValue<quint64>(raw));
    return {{QStringLiteral("NAME"), name}, {QStringLiteral("COLORS"), numbers}};
}

TEST(RVThemeColorImageManagerTest, AStripShowsTheSetsColoursInOrderAndIsKept)
{
    RVThemeColorImageManager manager;
    QList<uint64_t> colors;
    for (uint64_t i = 0; i < 8; ++i)
        colors.append(0xFF000000u | (i * 0x20) << 16 | 0x80);
    manager.setThemeColors(
        {Set(QStringLiteral("Office"), colors), Set(QStringLiteral("Scheme"), {0xFF102030u, 0x05000000000000FFull})});
    ASSERT_EQ(manager.numberOfThemeColors(), 2);
    EXPECT_EQ(manager.themeColorTitleAtIndex(0), QStringLiteral("Office"));

    const std::optional<QImage> strip = manager.themeColorImageAtIndex(0);
    ASSERT_TRUE(strip.has_value());
    EXPECT_EQ(strip->size(), QSize(115, 18));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(strip->pixelColor(14 * i + 6, 9), QColor(i * 0x20, 0, 0x80)) << "colour " << i;
    EXPECT_EQ(strip->pixelColor(14 * 2 + 6, 2).alpha(), 0) << "above the swatches";
    EXPECT_EQ(strip->pixelColor(112, 9).alpha(), 0) << "eight colours end at 110";
    EXPECT_EQ(manager.themeColorImageAtIndex(0)->cacheKey(), strip->cacheKey()) << "drawn once";

    EXPECT_FALSE(manager.themeColorImageAtIndex(1).has_value()) << "a scheme colour draws no strip";
    EXPECT_FALSE(manager.themeColorImageAtIndex(2).has_value());
    EXPECT_FALSE(manager.themeColorImageAtIndex(-1).has_value());
    EXPECT_TRUE(manager.themeColorTitleAtIndex(2).isEmpty());

    manager.setThemeColors({Set(QStringLiteral("Other"), {0xFFFFFFFFu})});
    EXPECT_NE(manager.themeColorImageAtIndex(0)->cacheKey(), strip->cacheKey()) << "new sets, new strips";
}

TEST(RVThemeColorImageManagerTest, TheSetsComeFromTheEngineAndARefusalLeavesNone)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RecordingPortal portal;
    RVThemeColorImageManager manager;
    manager.setThemeColors({Set(QStringLiteral("Old"), {})});
    manager.reloadThemes();
    const std::vector<RecordingPortal::Call> asked = portal.CallsOf(RecordingPortal::Kind::Notify);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].id, 0x22025u);
    EXPECT_EQ(manager.numberOfThemeColors(), 0) << "the engine wrote no list";
}

// The same service on the real engine: it hands out the theme colour sets of the built
// contents, named, and sets of plain colours draw their strips.
TEST(RVThemeColorImageManagerTest, TheRealEngineHandsOutNamedSetsThatDrawStrips)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVThemeColorImageManager manager;
    manager.reloadThemes();
    ASSERT_GT(manager.numberOfThemeColors(), 0) << "the engine listed its theme colour sets";
    bool named = false;
    bool drawn = false;
    for (int index = 0; index < manager.numberOfThemeColors(); ++index) {
        named = named || !manager.themeColorTitleAtIndex(index).isEmpty();
        drawn = drawn || manager.themeColorImageAtIndex(index).has_value();
    }
    EXPECT_TRUE(named);
    EXPECT_TRUE(drawn);
}

}  // namespace
