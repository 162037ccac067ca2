/*
 * Measures text through fonts built from two-slot requests and compares the cumulative positions
 * with design advances summed from the font catalogue. The path is fixed: a request becomes a font
 * of the typography, the font goes into a text attribute, the measurer fills one position per
 * character, and the font is released. Heights and positions are both in hundredths of a point,
 * which is what makes the two sides comparable. The last test needs none of this and checks that a
 * designer gives separate live contexts separate measurers and refuses a null or freed one.
 */
#include "drawing/CPresentTextMeasurer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <memory>
#include <string>

#include "drawing/CPresentFont.h"
#include "drawing/CPresentTextDesigner.h"
#include "drawing/CPresentTypography.h"
#include "drawing/IPresentContext.h"
#include "drawing/PRESENTFONTDESC.h"
#include "drawing/PRESENTTEXTATTR.h"
#include "platform/text/CFontCatalog.h"

namespace {

// The height is given as a positive number of hundredths of a point and stored negated, so 1200
// becomes -1200 for 12 points. Both slots get the same height and a ratio of 100; a test that
// needs unequal slots changes the result afterwards.
PRESENTFONTDESC Request(const wchar_t* latin, const wchar_t* other, int32_t height, uint32_t style = 0)
{
    PRESENTFONTDESC desc{};
    desc.style = style;
    const wchar_t* names[PRESENT_FONT_SLOTS] = {latin, other};
    for (uint32_t slot = 0; slot < PRESENT_FONT_SLOTS; ++slot) {
        std::wcsncpy(desc.fontSlots[slot].faceName, names[slot], PRESENT_FACE_NAME_LEN);
        desc.fontSlots[slot].height = -height;
        desc.fontSlots[slot].ratio = 100;
    }
    return desc;
}

class CPresentTextMeasurerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_typography = CPresentTypography::Create();
        m_catalog = CFontCatalog::Create();
        ASSERT_TRUE(m_typography && m_catalog);
    }

    // The cumulative positions the measurer gives for text set in the request.
    std::vector<int32_t> Measure(const PRESENTFONTDESC& desc, const std::wstring& text)
    {
        const CPresentFont* font = m_typography->_CreateFont(desc);
        EXPECT_NE(font, nullptr);
        PRESENTTEXTATTR attr;
        attr.font = font;
        // The measurer writes one entry per wchar_t, so the buffer has to be sized from the text
        // before the call.
        std::vector<int32_t> positions(text.size());
        CPresentTextMeasurer measurer;
        EXPECT_TRUE(measurer._MeasureText(attr, text.data(), static_cast<int32_t>(text.size()), positions.data()));
        // attr still points at the font, so the release has to wait until the measuring is done.
        m_typography->_ReleaseFont(font);
        return positions;
    }

    // The same positions straight from the face's design advances.
    std::vector<int32_t> Reference(const char* family, double points, const std::wstring& text, FontStyle style = {})
    {
        const std::optional<CFontFace> face = m_catalog->FindFont(family, points, style);
        EXPECT_TRUE(face.has_value());
        std::vector<int32_t> positions;
        // The sum stays a double and is rounded only on its way into the list, so rounding errors
        // do not add up along the text.
        double position = 0;
        for (wchar_t ch : text) {
            position += face->Advance(face->GlyphForChar(static_cast<char32_t>(ch))).value_or(0) * 100;
            positions.push_back(static_cast<int32_t>(std::llround(position)));
        }
        return positions;
    }

    std::unique_ptr<CPresentTypography> m_typography;
    std::unique_ptr<CFontCatalog> m_catalog;
};

TEST_F(CPresentTextMeasurerTest, PositionsFollowTheNamedFamilyAtTheHeight)
{
    // The requested name and the expected family differ in one row: Arial is expected to come out
    // with the advances of Liberation Sans.
    const struct {
        const wchar_t* name;
        const char* family;
        int32_t height;
        uint32_t style;
    } cases[] = {
        {L"DejaVu Sans", "DejaVu Sans", 1200, 0},
        {L"Liberation Sans", "Liberation Sans", 1000, 0},
        {L"Arial", "Liberation Sans", 2400, 0},
        {L"Liberation Sans", "Liberation Sans", 1000, PRESENT_FONT_BOLD},
    };
    const std::wstring text = L"Wave of mind, 42!";
    for (const auto& c : cases) {
        FontStyle style;
        style.bold = (c.style & PRESENT_FONT_BOLD) != 0;
        EXPECT_EQ(Measure(Request(c.name, L"DejaVu Sans", c.height, c.style), text),
                  Reference(c.family, c.height / 100.0, text, style))
            << c.family << " " << c.height;
    }
    // A known design advance: DejaVu Sans "A" is 1401 of 2048 units, so 821 at 12 points.
    EXPECT_EQ(Measure(Request(L"DejaVu Sans", L"DejaVu Sans", 1200), L"A")[0], 821);
}

TEST_F(CPresentTextMeasurerTest, EachCharacterIsSetInTheFaceOfItsSlot)
{
    // The slots differ in height, so the slot a character was measured in shows in its
    // advance.
    PRESENTFONTDESC desc = Request(L"DejaVu Sans", L"DejaVu Sans", 1000);
    // Slot 1 is now at 20 points and slot 0 at 10, so the kana must advance twice as far as in the
    // uniform request while both i keep their width.
    desc.fontSlots[1].height = -2000;
    const std::vector<int32_t> mixed = Measure(desc, L"i\u3042i");
    const std::vector<int32_t> small = Measure(Request(L"DejaVu Sans", L"DejaVu Sans", 1000), L"i\u3042i");
    const std::vector<int32_t> latin = Reference("DejaVu Sans", 10, L"i");
    EXPECT_EQ(mixed[0], latin[0]);
    EXPECT_EQ(mixed[2] - mixed[1], latin[0]);
    EXPECT_GT(small[1] - small[0], 0);
    // Both differences come from positions rounded separately, so doubling one can miss the other
    // by a unit.
    EXPECT_NEAR(mixed[1] - mixed[0], 2 * (small[1] - small[0]), 1);
    // A Hangul syllable and a fullwidth Latin letter belong to slot 1; an accented Latin letter
    // stays in slot 0.
    EXPECT_EQ(CPresentTextMeasurer::_GetSlotOf(L'\uAC00'), 1u);
    EXPECT_EQ(CPresentTextMeasurer::_GetSlotOf(L'\uFF21'), 1u);
    EXPECT_EQ(CPresentTextMeasurer::_GetSlotOf(L'\u00E9'), 0u);
}

TEST_F(CPresentTextMeasurerTest, RefusesWithoutAFontOrWithBadArguments)
{
    CPresentTextMeasurer measurer;
    PRESENTTEXTATTR attr;
    int32_t positions[2] = {};
    EXPECT_FALSE(measurer._MeasureText(attr, L"ab", 2, positions));
    const CPresentFont* font = m_typography->_CreateFont(Request(L"DejaVu Sans", L"DejaVu Sans", 1000));
    ASSERT_NE(font, nullptr);
    attr.font = font;
    EXPECT_FALSE(measurer._MeasureText(attr, L"ab", -1, positions));
    EXPECT_FALSE(measurer._MeasureText(attr, nullptr, 2, positions));
    // Zero length is a valid request, and a null output pointer is then accepted because there is
    // no position to write.
    EXPECT_TRUE(measurer._MeasureText(attr, L"", 0, nullptr));
    m_typography->_ReleaseFont(font);
}

TEST_F(CPresentTextMeasurerTest, NoFontForARequestWithoutHeight)
{
    EXPECT_EQ(m_typography->_CreateFont(Request(L"DejaVu Sans", L"DejaVu Sans", 0)), nullptr);
    // One slot with a height is enough; the other slot borrows its face.
    PRESENTFONTDESC desc = Request(L"DejaVu Sans", L"DejaVu Sans", 1000);
    desc.fontSlots[1].height = 0;
    const CPresentFont* font = m_typography->_CreateFont(desc);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->_GetFace(1).FamilyName(), "DejaVu Sans");
    m_typography->_ReleaseFont(font);
}

TEST(CPresentTextDesignerTest, LendsMeasurersOnlyForItsOwnContexts)
{
    CPresentTextDesigner designer;
    IPresentContext* a = designer._CreatePresentContext();
    IPresentContext* b = designer._CreatePresentContext();
    ASSERT_TRUE(a && b);
    EXPECT_NE(designer._GetTextMeasurer(a), nullptr);
    EXPECT_NE(designer._GetTextMeasurer(a), designer._GetTextMeasurer(b));
    EXPECT_EQ(designer._GetTextMeasurer(nullptr), nullptr);
    designer._FreePresentContext(a);
    // The address is now only a key that matches no context, so the lookup has to come back empty.
    EXPECT_EQ(designer._GetTextMeasurer(a), nullptr);
    designer._FreePresentContext(a);  // a second free is ignored
    // b is freed with the designer.
}

}  // namespace
