/*
 * Checks how a character shape becomes a font request and text attributes, and how measured
 * advances are corrected into character widths. The drawing side is supplied by a designer object
 * that PresentServices installs for the length of a test; ScriptedDesigner gives fixed advances
 * and counts contexts, while CalligraphyDesigner measures real fonts. Widths then go through
 * PlvGetCharWidths, which applies the shape's ratio, the rules for spaces and marks, and optional
 * letter spacing. PlvGetTextWidth gives the sum for the same run, or 0 if measuring fails.
 */
#include "engine/text/measure/CKwzCharShapeMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "drawing/PresentFontRecord.h"
#include "drawing/PresentTextRun.h"
#include "engine/styles/resources/CPlvFontList.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/measure/PlvCharWidths.h"
#include "engine/text/measure/PlvFontServices.h"
#include "foundation/CKwzStringW.h"
#include "platform/text/CFontCatalog.h"
#include "tests/engine/support/ScopedEngineFontList.h"
#include "tests/engine/text/support/PresentTextDoubles.h"

namespace {

// The defaults are neutral for measuring: at a ratio of 100 the scripted advances come through
// unscaled.
CPlvCharShape Shape(uint32_t height = 1000, uint32_t ratio = 100)
{
    CPlvCharShape shape;
    shape._Init(0);
    shape._SetHeight(height);
    shape._SetRatio(ratio);
    return shape;
}

std::vector<int32_t> Widths(const CPlvCharShape& shape, const std::wstring& text, bool letterSpacing = false,
                            IPresentContext* context = nullptr, int32_t vertical = 0)
{
    // Filled with -1, so that an advance the call leaves unwritten shows up in the comparison.
    std::vector<int32_t> advances(text.size(), -1);
    // An EXPECT and not an ASSERT, because gtest's fatal assertions return without a value and so
    // cannot be used in a function that returns one.
    EXPECT_TRUE(PlvGetCharWidths(context, vertical, text.data(), static_cast<int32_t>(text.size()), shape,
                                 advances.data(), letterSpacing));
    return advances;
}

// The engine's font list for one test, without host faces.
class FontListScope {
public:
    // The id of the face, added on the first request.
    uint32_t Face(const wchar_t* name, uint32_t flags)
    {
        // A positive id means the face is already in the list. Otherwise it is added, so asking
        // twice gives the same id.
        const int32_t id = list.GetFaceID(0, name, flags);
        return static_cast<uint32_t>(id > 0 ? id : list._AddFace(0, name, flags));
    }
    CPlvFontList list;

private:
    // Declared after the list it points to, so it is built later and removed first; the engine
    // never holds a list that is already destroyed.
    ScopedEngineFontList m_installed{&list};
};

TEST(CKwzCharShapeMeasureTest, FontRequestCarriesTheShape)
{
    FontListScope fonts;
    ScriptedDesigner designer;
    PresentServices services(&designer);
    const int32_t face = fonts.list._AddFace(0, L"Liberation Sans", 3);
    // Longer than the entry's name field, to reach the case where the name is cut.
    const int32_t longFace = fonts.list._AddFace(1, L"A Face Name Well Beyond Thirty-Two Characters", 1);
    ASSERT_GT(face, 0);
    ASSERT_GT(longFace, 0);
    CPlvCharShape shape = Shape(1000, 90);
    shape._SetFaceID(0, face);
    shape._SetFaceID(1, longFace);
    shape._SetBold(1);
    shape._SetItalic(1);
    shape._SetShadowType(1);
    shape._SetShadowColor(0x00FF000000123456ull);
    shape._SetSuperscript(1);

    PresentFontRecord desc;
    CKwzCharShapeMeasure::_GetPresentFontDesc(shape, desc, 1, &fonts.list);
    // Bold, italic and shadow come from the shape, but the vertical flag comes from the argument 1
    // in the call above. The later call with 0 leaves it out.
    EXPECT_EQ(desc.header.style, PRESENT_FONT_BOLD | PRESENT_FONT_ITALIC | PRESENT_FONT_SHADOW | PRESENT_FONT_VERTICAL);
    EXPECT_EQ(desc.header.shadowColor, 0x00FF000000123456ull);
    EXPECT_EQ(desc.header.shadowOffsetX, 4);
    EXPECT_EQ(desc.header.shadowOffsetY, 4);
    EXPECT_EQ(std::wstring(desc.entries[0].faceName), L"Liberation Sans");
    // The value the face was added with travels along with its name.
    EXPECT_EQ(desc.entries[0].fontValue, 3u);
    // A name of 32 characters or more fills the entry without a terminator.
    EXPECT_EQ(std::wstring(desc.entries[1].faceName, PRESENT_FACE_NAME_LEN),
              std::wstring(L"A Face Name Well Beyond Thirty-Two Characters").substr(0, PRESENT_FACE_NAME_LEN));
    for (const PresentFontEntry& entry : desc.entries) {
        EXPECT_EQ(entry.height, -640);  // 16/25 of the height for superscript
        EXPECT_EQ(entry.widthRatio, 90u);
        // Superscript only shrinks the font here. The raise is not part of the request;
        // _GetPresentTextAttr reports it separately as the shift.
        EXPECT_EQ(entry.baselineOffset, 0);
    }

    // The default request names the languages' default faces, everything else alike.
    PresentFontRecord fallback;
    CKwzCharShapeMeasure::_GetDefaultPresentFontDesc(shape, fallback, 1);
    for (uint32_t slot = 0; slot < PRESENT_FONT_GROUPS; ++slot) {
        CKwzStringW name;
        uint32_t type = 0;
        ASSERT_TRUE(FpsGetDefaultFontName(slot, name, type));
        EXPECT_STREQ(fallback.entries[slot].faceName, static_cast<const wchar_t*>(name));
        EXPECT_EQ(fallback.entries[slot].height, -640);
    }
    EXPECT_EQ(fallback.header.style, desc.header.style);

    // Plain text keeps its height; without a list the default faces are named.
    shape._SetSuperscript(0);
    // Reuses the record filled earlier, so this also shows that old heights, names and flags are
    // overwritten.
    CKwzCharShapeMeasure::_GetPresentFontDesc(shape, desc, 0, nullptr);
    EXPECT_EQ(desc.entries[0].height, -1000);
    EXPECT_STREQ(desc.entries[0].faceName, fallback.entries[0].faceName);
    EXPECT_EQ(desc.header.style & PRESENT_FONT_VERTICAL, 0u);
}

TEST(CKwzCharShapeMeasureTest, TextAttributesAndBaselineShift)
{
    // Superscript moves up, which is negative, and subscript down. The figures fit a tenth of the
    // height taken first and tripled for superscript: 1234 / 10 = 123, and 3 * 123 = 369, where 30
    // percent in one step would give 370.
    const struct {
        uint32_t height;
        bool superscript, subscript;
        int32_t shift;
    } cases[] = {
        {1000, false, false, 0},   {1000, true, false, -300}, {1000, false, true, 100},
        {1234, true, false, -369}, {1234, false, true, 123},
    };
    for (const auto& c : cases) {
        CPlvCharShape shape = Shape(c.height);
        shape._SetSuperscript(c.superscript);
        shape._SetSubscript(c.subscript);
        shape._SetBold(1);
        shape._SetTextColor(0x00FF0000FF0000FFull);
        PresentTextRun attr;
        // Starts at a value no case expects, so the rows with a shift of 0 show that it is written
        // even for plain text.
        int32_t shift = 99;
        CKwzCharShapeMeasure::_GetPresentTextAttr(shape, attr, &shift, 6);
        EXPECT_EQ(shift, c.shift) << c.height;
        // The caller's flags, 6 here, are joined with the base flags and not replaced by them.
        EXPECT_EQ(attr.flags, 6u | PLV_TEXTATTR_BASE);
        EXPECT_EQ(attr.bold, 1);
        EXPECT_EQ(attr.italic, 0);
        EXPECT_EQ(attr.textColor, 0x00FF0000FF0000FFull);
        EXPECT_EQ(attr.backColor, PRESENT_NO_COLOR);
    }
}

TEST(CKwzCharShapeMeasureTest, ShapeCorrectsTheMeasuredAdvances)
{
    ScriptedDesigner designer;
    PresentServices services(&designer);
    ASSERT_TRUE(services._IsReady());
    // The scripted measurer gives 100 for an ordinary letter and 200 for W. The ratio is applied
    // afterwards, so W at 150 percent is 300, and a space at height 1000 and 50 percent is 500 / 2
    // = 250.
    const struct {
        uint32_t height, ratio;
        const wchar_t* text;
        std::vector<int32_t> advances;
    } cases[] = {
        // A space the font leaves empty takes half the height, scaled by the ratio.
        {1000, 100, L"a b", {100, 500, 100}},
        {1000, 50, L"a b", {50, 250, 50}},
        {800, 100, L" ", {400}},
        // A zero-width space and a non-spacing mark take nothing, whatever the font says.
        {1000, 100, L"a\u200Bb\u0301", {100, 0, 100, 0}},
        {1000, 150, L"W\u200B", {300, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Widths(Shape(c.height, c.ratio), c.text), c.advances) << c.text << " ratio " << c.ratio;
}

TEST(CKwzCharShapeMeasureTest, MeasuresWithTheMeasuringFlags)
{
    ScriptedDesigner designer;
    PresentServices services(&designer);
    ASSERT_TRUE(services._IsReady());
    Widths(Shape(), L"ab");
    EXPECT_EQ(designer.measurer.lastFlags, PLV_TEXTATTR_MEASURE | PLV_TEXTATTR_BASE);
    // The vertical argument only adds its own flag; the measuring flags stay.
    Widths(Shape(), L"ab", false, nullptr, 1);
    EXPECT_EQ(designer.measurer.lastFlags, PLV_TEXTATTR_MEASURE | PLV_TEXTATTR_BASE | PRESENT_TEXT_VERTICAL);
}

TEST(CKwzCharShapeMeasureTest, LetterSpacingSkipsTheLastCharacter)
{
    ScriptedDesigner designer;
    PresentServices services(&designer);
    ASSERT_TRUE(services._IsReady());
    CPlvCharShape shape = Shape();
    // Spacing is a percentage of each character's own advance: 100 grows by 10 to 110. The last
    // character has none after it and stays at 100.
    shape._SetSpacing(10);
    EXPECT_EQ(Widths(shape, L"abc", true), (std::vector<int32_t>{110, 110, 100}));
    EXPECT_EQ(Widths(shape, L"abc", false), (std::vector<int32_t>{100, 100, 100}));
    shape._SetSpacing(-20);
    // Negative spacing narrows (rounded as _IntMulDiv rounds: -4000 + 50 over 100).
    EXPECT_EQ(Widths(shape, L"Wa", true), (std::vector<int32_t>{161, 100}));
    EXPECT_EQ(PlvGetTextWidth(nullptr, 0, L"Wa", 2, shape, true), 261);
}

TEST(CKwzCharShapeMeasureTest, MeasuringContextsLiveForOneCall)
{
    ScriptedDesigner designer;
    PresentServices services(&designer);
    ASSERT_TRUE(services._IsReady());
    // Without a context the call makes one for itself and must free it again.
    Widths(Shape(), L"ab");
    EXPECT_EQ(designer.created, 1);
    EXPECT_EQ(designer.freed, 1);
    PresentContext mine;
    // A context given by the caller is used as it is, so neither count moves and the caller keeps
    // it.
    Widths(Shape(), L"ab", false, &mine);
    EXPECT_EQ(designer.created, 1);
    EXPECT_EQ(designer.freed, 1);
}

TEST(CKwzCharShapeMeasureTest, FailuresMeasureNothing)
{
    const CPlvCharShape shape = Shape();
    int32_t advances[2] = {};
    {
        // No drawing services at all.
        EXPECT_FALSE(PlvGetCharWidths(nullptr, 0, L"ab", 2, shape, advances, false));
        // The width call has no separate sign of failure: it gives 0, the same as for an empty
        // run. A caller that must tell them apart has to use PlvGetCharWidths.
        EXPECT_EQ(PlvGetTextWidth(nullptr, 0, L"ab", 2, shape, false), 0);
    }
    ScriptedDesigner designer;
    PresentServices services(&designer);
    ASSERT_TRUE(services._IsReady());
    designer.measurer.fail = true;
    EXPECT_FALSE(PlvGetCharWidths(nullptr, 0, L"ab", 2, shape, advances, false));
    EXPECT_EQ(PlvGetTextWidth(nullptr, 0, L"ab", 2, shape, false), 0);
    // The temporary context must be freed on the failing path too, otherwise the counts would
    // differ.
    EXPECT_EQ(designer.created, designer.freed);
    // No characters: nothing to measure, which succeeds; a negative count does not.
    EXPECT_TRUE(PlvGetCharWidths(nullptr, 0, L"", 0, shape, advances, false));
    EXPECT_FALSE(PlvGetCharWidths(nullptr, 0, L"ab", -2, shape, advances, false));
    EXPECT_EQ(PlvGetTextWidth(nullptr, 0, L"", 0, shape, false), 0);
}

TEST(CKwzCharShapeMeasureTest, LongRunsAreMeasuredWhole)
{
    ScriptedDesigner designer;
    PresentServices services(&designer);
    ASSERT_TRUE(services._IsReady());
    // Long enough to show any fixed limit on a run. The total of 20,000,000 still fits 32 bits,
    // and the single call below shows that the run is not split.
    const std::wstring text(200000, L'x');
    EXPECT_EQ(PlvGetTextWidth(nullptr, 0, text.data(), static_cast<int32_t>(text.size()), Shape(), false),
              200000 * 100);
    EXPECT_EQ(designer.measurer.calls, 1);
}

// Measured through the real calligraphy, the widths are those of the face the font list
// names, made at the pixel size the shape's height gives at 132 dots per inch (truncated),
// with positions converted back to engine units.
TEST(CKwzCharShapeMeasureTest, WidthsMatchThePlatformFonts)
{
    FontListScope fonts;
    CalligraphyDesigner designer;
    PresentServices services(&designer);
    ASSERT_TRUE(services._IsReady());
    std::unique_ptr<CFontCatalog> catalog = CFontCatalog::Create();
    ASSERT_TRUE(catalog);
    const std::wstring text = L"Mind maps, 12 ideas.";
    for (const wchar_t* name : {L"DejaVu Sans", L"Liberation Sans"}) {
        for (uint32_t height : {1000u, 1100u, 3600u}) {
            CPlvCharShape shape = Shape(height);
            shape._SetFaceID(0, fonts.Face(name, 1));
            std::string family;
            // Copying character by character is enough because both names are plain ASCII.
            for (const wchar_t* p = name; *p; ++p)
                family += static_cast<char>(*p);
            // Integer division drops the fraction: heights 1000, 1100 and 3600 give pixel sizes
            // 18, 20 and 66.
            const std::optional<CFontFace> face = catalog->FindFont(family, 132 * height / 7200);
            ASSERT_TRUE(face.has_value());
            // The catalogue must have found this very family, since widths of a substitute face
            // would make the comparison meaningless.
            ASSERT_EQ(face->FamilyName(), family);
            std::vector<int32_t> expected;
            double pixels = 0;
            int64_t previous = 0;
            for (wchar_t ch : text) {
                pixels += face->Advance(face->GlyphForChar(static_cast<char32_t>(ch))).value_or(0);
                // The running position is converted and truncated, and each width is the
                // difference of two positions, so rounding errors do not add up. Two advances of
                // 10.5 pixels end at 572 and 1145, which gives widths of 572 and 573.
                const auto position = static_cast<int64_t>(pixels * 7200 / 132);
                expected.push_back(static_cast<int32_t>(position - previous));
                previous = position;
            }
            EXPECT_EQ(Widths(shape, text), expected) << family << " " << height;
        }
    }
}

}  // namespace
