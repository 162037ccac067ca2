// Scheme colours resolved against twelve-colour palettes.
#include "drawing/type/SchemeColor.h"

#include <gtest/gtest.h>

#include "drawing/type/HslColor.h"
#include "drawing/type/SchemePalette.h"

using namespace Present::Type;

namespace {

// Entry i is an opaque grey whose channels are i times 0x11, so an expected colour shows its
// index: 7 gives 0x777777. Entry 4 differs, with its own alpha and a mid grey. Googletest builds
// the fixture anew for a test, so changes to the palette don't carry over.
struct SchemeColorTest : ::testing::Test {
    SchemePalette palette;
    void SetUp() override
    {
        for (int i = 0; i < SchemePalette::kColorCount; ++i)
            palette.SetColor(i, Color(0xFF000000u | static_cast<uint32_t>(i) * 0x111111u));
        // Luminance 0.5: a mid grey.
        palette.SetColor(4, Color(0xC0808080u));
    }
};

// Goes back through HSL, because the luminance change can only be judged from the resolved ARGB
// value.
float LuminanceOf(uint32_t argb)
{
    HslColor hsl;
    hsl.SetColorFromArgb(argb);
    return hsl.GetLuminance();
}

}  // namespace

TEST_F(SchemeColorTest, TakesTheEntryWithItsAlpha)
{
    SchemeColor color(4);
    color._ResolveColor(&palette);
    EXPECT_EQ(color.GetColor(), 0xC0808080u);
    // Without a palette nothing changes.
    SchemeColor unresolved(4);
    // The colour keeps its starting value, opaque black.
    unresolved._ResolveColor(nullptr);
    EXPECT_EQ(unresolved.GetColor(), 0xFF000000u);
}

TEST_F(SchemeColorTest, LuminanceChangesTintAndShade)
{
    // A positive change moves the luminance towards 1 by that share of the rest: 0.5 + 0.5 * 0.4 =
    // 0.7. A negative one scales it down: 0.5 * (1 - 0.4) = 0.3. So 1 gives white and -1 gives
    // black.
    struct Case {
        float change;
        float luminance;
    } cases[] = {{0.4f, 0.7f}, {-0.4f, 0.3f}, {1, 1}, {-1, 0}};
    for (const Case& c : cases) {
        SchemeColor color(4, c.change);
        color._ResolveColor(&palette);
        // One channel step is allowed, since the result is stored in bytes and 0x80 is really 128
        // / 255, about 0.502.
        EXPECT_NEAR(LuminanceOf(color.GetColor()), c.luminance, 1.0f / 255) << c.change;
        EXPECT_EQ(color.GetAlpha(), 0xC0) << c.change;
    }
}

TEST_F(SchemeColorTest, ResolvesAgainAgainstAnotherPalette)
{
    SchemeColor color(7);
    color._ResolveColor(&palette);
    EXPECT_EQ(color.GetColor(), 0xFF777777u);
    SchemePalette other;
    other.SetColor(7, Color(0xFF123456u));
    // Resolving must not use up the index, or a second palette would have no effect.
    color._ResolveColor(&other);
    EXPECT_EQ(color.GetColor(), 0xFF123456u);
    EXPECT_EQ(color.GetIndex(), 7);
}

TEST_F(SchemeColorTest, AnIndexPastThePaletteResolvesToBlack)
{
    SchemeColor color(200);
    // A distinct alpha shows that the fallback replaces it too: the result is opaque.
    color.SetAlpha(0x10);
    color._ResolveColor(&palette);
    EXPECT_EQ(color.GetColor(), 0xFF000000u);
    // Entries past the twelfth cannot be set either.
    palette.SetColor(12, Color(0xFFFFFFFFu));
    SchemeColor last(11);
    last._ResolveColor(&palette);
    EXPECT_EQ(last.GetColor(), 0xFFBBBBBBu);
}

TEST_F(SchemeColorTest, SetSchemeColorKeepsAlphaAndDirtyFlag)
{
    SchemeColor color(1);
    color.SetAlpha(0x33);
    // The dirty flag does not report a new index or luminance change, so a caller can't use it to
    // notice one.
    color.SetSchemeColor(9, -0.25f);
    EXPECT_EQ(color.GetAlpha(), 0x33);
    EXPECT_FALSE(color.IsDirty());
    EXPECT_EQ(color.GetIndex(), 9);
    EXPECT_FLOAT_EQ(color.GetLumChange(), -0.25f);
}
