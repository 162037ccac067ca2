// The colour value between the platform's colours and the engine's raw colours: both
// conversions, the one-entry cache that spares the engine a round trip, transparency as
// alpha, and the engine's answer on a real map window.
#include "frame/properties/colour/RVColor.h"

#include <gtest/gtest.h>

#include "engine/shell/host/PlvFastCall.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/frame/support/MapWindowTest.h"

namespace {

// Held in 64 bits this value is positive: the top bit of its lower half is not extended as a sign.
constexpr int64_t kNoView = 0x80004004;

TEST(RVColorTest, APlatformColourPacksAsAnOpaqueSolidWithItsAlphaAsTransparency)
{
    const RVColor red(QColor::fromRgbF(1, 0, 0, 0.25f), RVColor::kSolid);
    // The low half is 0xFFFF0000, with an alpha byte of FF although the colour's alpha is 0.25.
    // The alpha lives in the transparency instead: (1 - 0.25) × 1000 = 750.
    EXPECT_EQ(red.rawcolor(), 0x00FF0000FFFF0000u);
    EXPECT_EQ(red.transparency(), 750u);
    EXPECT_EQ(red.colortype(), RVColor::kSolid);
    const RVColor half(QColor::fromRgbF(0.5f, 0.2f, 1), RVColor::kAutomatic);
    // Channel by channel: 0.5 × 255 = 127.5 is cut to 7F, 0.2 × 255 = 51 is 33, and 1 gives FF.
    EXPECT_EQ(half.rawcolor() & 0xFFFFFF, 0x7F33FFu) << "channels truncate: 0.5 gives 127";
    EXPECT_EQ(half.transparency(), 0u);
    EXPECT_TRUE(half.isAuto()) << "the kind is the one passed";
}

TEST(RVColorTest, AFreshColourIsSolidWithoutAValueAndNoneAndAutoAreAskedFor)
{
    const RVColor fresh;
    // A solid kind does not promise a colour that can be shown: here the platform colour is
    // invalid, so callers have to check isValid().
    EXPECT_EQ(fresh.colortype(), RVColor::kSolid);
    EXPECT_FALSE(fresh.isNone());
    EXPECT_EQ(fresh.rawcolor(), 0u);
    EXPECT_FALSE(fresh.nscolor().isValid());
    EXPECT_TRUE(RVColor::noneColor().isNone());
    EXPECT_TRUE(RVColor::autoColor().isAuto());
}

TEST(RVColorTest, ConvertingBackTakesTheCacheAndAnUnresolvedColourShowsNothing)
{
    RecordingPortal portal;
    // Building this colour fills the cache, so it must come right before the conversion back;
    // another colour built in between would take the one entry.
    const RVColor chosen(QColor::fromRgbF(0, 0.5f, 1), RVColor::kSolid);
    const RVColor back = RVColor::fromRawColor(chosen.rawcolor(), 0, RVColor::kSolid, 77);
    EXPECT_TRUE(portal.calls.empty()) << "the cache answers without the engine";
    EXPECT_EQ(back.nscolor().rgb(), chosen.nscolor().rgb());

    portal.fastAnswers[PLVFAST_PACKED_COLOR] = kNoView;
    // This raw value is not the cached one, so the engine is asked exactly once, for the window
    // passed in, and its failure leaves no platform colour.
    const RVColor unresolved = RVColor::fromRawColor(0x00FF00000000FF00, 300, RVColor::kSolid, 78);
    ASSERT_EQ(portal.calls.size(), 1u);
    EXPECT_EQ(portal.calls[0].id, static_cast<uint64_t>(PLVFAST_PACKED_COLOR));
    EXPECT_EQ(portal.calls[0].windowID, 78u);
    EXPECT_FALSE(unresolved.nscolor().isValid());
    EXPECT_EQ(unresolved.rawcolor(), 0x00FF00000000FF00u) << "its values still travel to commands";
    EXPECT_EQ(unresolved.transparency(), 300u);

    // The failing answer has to go first, or the filled record below would not count.
    portal.fastAnswers.clear();
    portal.filling = [](uint64_t id, uint64_t, void* record) {
        // Read from the low byte up, 10 is red, 20 green and 40 blue, which gives 0x102040 in the
        // platform's order.
        if (id == PLVFAST_PACKED_COLOR)
            static_cast<PLVPACKEDCOLOR*>(record)->color = 0x00402010;
    };
    const RVColor scheme = RVColor::fromRawColor(0x05FF000000000003, 500, RVColor::kSolid, 79);
    EXPECT_EQ(scheme.nscolor().rgb() & 0xFFFFFF, 0x102040u) << "the engine's answer is red in its low byte";
    EXPECT_NEAR(scheme.nscolor().alphaF(), 0.5, 0.001);
}

TEST(RVColorTest, TransparencyIsAlphaAndACopyIsIndependent)
{
    RVColor colour(QColor(Qt::blue), RVColor::kSolid);
    colour.setTransparency(1000);
    EXPECT_EQ(colour.nscolor().alphaF(), 0);
    colour.setTransparency(0);
    EXPECT_EQ(colour.nscolor().alphaF(), 1);
    RVColor copy = colour;
    // If the two shared their state, the original would now show an alpha of 0.6.
    copy.setTransparency(400);
    EXPECT_EQ(colour.transparency(), 0u);
    EXPECT_EQ(colour.nscolor().alphaF(), 1);

    EXPECT_TRUE(RVColor::noneColor().isNone());
    EXPECT_EQ(RVColor::noneColor().rawcolor(), 0u);
    EXPECT_FALSE(RVColor::noneColor().nscolor().isValid());
    EXPECT_TRUE(RVColor::autoColor().isAuto());
}

// The same conversion answered by a real map window's engine: a plain colour comes back as
// itself and a colour of the sheet's theme resolves to a shown colour.
class RVColorOnTheEngineTest : public MapWindowTest {};

TEST_F(RVColorOnTheEngineTest, TheEngineResolvesPlainAndThemeColours)
{
    const RVColor chosen(QColor(0x33, 0x66, 0x99), RVColor::kSolid);
    const uint64_t raw = chosen.rawcolor();
    // Pushes the first colour out of the cache. Without it the conversion below would be answered
    // from there and the engine would not be tested.
    const RVColor other(QColor(1, 2, 3), RVColor::kSolid);
    ASSERT_NE(other.rawcolor(), raw) << "the cache now holds another colour";
    const RVColor back = RVColor::fromRawColor(raw, 0, RVColor::kSolid, view->windowID());
    ASSERT_TRUE(back.nscolor().isValid());
    EXPECT_EQ(back.nscolor().rgb() & 0xFFFFFF, 0x336699u);
    // Only validity is checked, since the shown colour depends on the sheet's theme.
    const RVColor scheme = RVColor::fromRawColor(0x05FF000000000003, 0, RVColor::kSolid, view->windowID());
    EXPECT_TRUE(scheme.nscolor().isValid()) << "the sheet's theme gives its third colour";
}

}  // namespace
