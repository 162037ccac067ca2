// The windows' colour, GUID and text helpers.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "app/bridge/FrameColorUtil.h"
#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/FrameStringUtil.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

TEST(FrameColorUtilTest, PackedValues)
{
    struct Case {
        const char* name;
        uint64_t value;
        uint64_t expected;
    };
    // Read from the top byte down. An ARGB value carries its alpha in the second byte and again
    // above red, green and blue, with the effect 0xBEEF in the two bytes between. A scheme value
    // has the kind 05 on top, then the opacity, FF when none is given; its lowest byte is the
    // scheme index and the two bytes above hold the lightness in 16 bits, so -1 reads FFFF and 250
    // reads 00FA.
    const Case cases[] = {
        {"ARGB with its alpha twice", FrameColorUtil::FromAlpha(255, 0x12, 0x34, 0x56), 0x00FF0000FF123456ull},
        {"ARGB with an effect", FrameColorUtil::FromAlpha(0x80, 1, 2, 3, 0xBEEF), 0x0080BEEF80010203ull},
        {"scheme 4, lightness -1", FrameColorUtil::FromScheme(4, -1), 0x05FF000000FFFF04ull},
        {"scheme 11, lightness 250, opacity 0x40", FrameColorUtil::FromScheme(11, 250, 0x40), 0x054000000000FA0Bull},
        {"none cleared from none is black", FrameColorUtil::SetNoneColor(FrameColorUtil::RawColorNone(), false), 0},
        {"automatic set keeps the colour", FrameColorUtil::SetAutoColor(0x123, true), 0x2000000000000123ull},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.value, test.expected);
    }
}

TEST(FrameColorUtilTest, FlagsAreExclusiveAndTheKindIsItsOwnBits)
{
    // With both flags set neither question is answered with yes, so a value counts as none or
    // automatic only when the other flag is clear. Colour bits left beside a single flag do not
    // matter.
    constexpr uint64_t both = FrameColorUtil::kNoneFlag | FrameColorUtil::kAutoFlag;
    EXPECT_FALSE(FrameColorUtil::IsNoneColor(both));
    EXPECT_FALSE(FrameColorUtil::IsAutoColor(both));
    EXPECT_TRUE(FrameColorUtil::IsNoneColor(FrameColorUtil::RawColorNone() | 0x00FF0000FF123456ull));
    EXPECT_TRUE(FrameColorUtil::IsDontCareColor(FrameColorUtil::SetDontCareColor(0, true)));
    // The two flags share the upper bits with the kind, so GetType has to mask them out to still
    // see a scheme colour.
    EXPECT_EQ(FrameColorUtil::GetType(FrameColorUtil::FromScheme(3) | both), FrameColorUtil::kKindScheme);
    EXPECT_TRUE(FrameColorUtil::EqualType(FrameColorUtil::FromAlpha(1, 2, 3, 4), FrameColorUtil::kKindARGB));
    const QColor red = FrameColorUtil::FromCOLORREF(0x0000FF);
    EXPECT_EQ(red.rgba(), qRgba(255, 0, 0, 255));
    // A COLORREF keeps red in its lowest byte: 0x804020 is blue 0x80, green 0x40 and red 0x20, the
    // reverse of the order in a QRgb.
    EXPECT_EQ(FrameColorUtil::FromCOLORREF(0x804020).rgb(), qRgb(0x20, 0x40, 0x80));
}

TEST(FrameColorUtilTest, AShapesFillAndLineColours)
{
    CKwzParameterSet shape(KwzCreateParameterSet(1), false);
    // What a shape without a fill or line set answers: colour 0, type 1 and transparency 1. The
    // same values come back later for single entries that are missing from an existing set.
    EXPECT_EQ(FrameColorUtil::GetFillColorFromPresentShape(shape), 0u);
    EXPECT_EQ(FrameColorUtil::GetFillColorTypeFromPresentShape(CKwzParameterSet()), 1u);
    EXPECT_EQ(FrameColorUtil::GetLineTransparencyFromPresentShape(shape), 1u);

    CKwzParameterSet fill;
    // The shape's fill lies directly under 0x7001. Inside it, 0x7000 holds the type, 0x7001 the
    // colour and 0x7002 the transparency.
    ASSERT_TRUE(shape.CreateItemSet(0x7001, 2, fill));
    fill.SetUInt(0x7000, KWZ_PARAM_UINT32, 3);
    fill.SetUInt64(0x7001, KWZ_PARAM_UINT64, 0x00FF0000FF123456ull);
    CKwzParameterSet line;
    CKwzParameterSet lineFill;
    // A line has its colour one level deeper, in a fill set of its own under 0x7000 of the line
    // set, with the same ids inside as the shape's fill.
    ASSERT_TRUE(shape.CreateItemSet(0x7000, 3, line));
    ASSERT_TRUE(line.CreateItemSet(0x7000, 2, lineFill));
    lineFill.SetUInt64(0x7001, KWZ_PARAM_UINT64, 0x2000000000000000ull);
    lineFill.SetUInt(0x7002, KWZ_PARAM_UINT32, 40);

    EXPECT_EQ(FrameColorUtil::GetFillColorFromPresentShape(shape), 0x00FF0000FF123456ull);
    EXPECT_EQ(FrameColorUtil::GetFillColorTypeFromPresentShape(shape), 3u);
    EXPECT_EQ(FrameColorUtil::GetFillTransparencyFromPresentShape(shape), 1u) << "missing";
    EXPECT_EQ(FrameColorUtil::GetLineColorFromPresentShape(shape), 0x2000000000000000ull);
    // The line's fill set was given no type, so this is the default of 1 and not a stored value.
    EXPECT_EQ(FrameColorUtil::GetLineColorTypeFromPresentShape(shape), 1u);
    EXPECT_EQ(FrameColorUtil::GetLineTransparencyFromPresentShape(shape), 40u);
}

TEST(FrameGuidUtilTest, TextRoundTripsAndBadTextReadsAsNull)
{
    // All digits of the last group differ from their neighbours, so bytes written in the wrong
    // order would show. The first three fields are printed as numbers and the last eight bytes one
    // by one as they lie in the array.
    const _GUID guid = {0x0123ABCD, 0x4567, 0x89EF, {0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32, 0x10}};
    const QString text = FrameGuidUtil::NSStringFromGUID(guid);
    EXPECT_EQ(text, "{0123ABCD-4567-89EF-FEDC-BA9876543210}");
    EXPECT_TRUE(FrameGuidUtil::equals(FrameGuidUtil::GUIDFromNSString(text), guid));
    EXPECT_TRUE(FrameGuidUtil::equals(FrameGuidUtil::GUIDFromNSString(text.toLower()), guid));
    EXPECT_EQ(FrameGuidUtil::NSStringFromGUID(_GUID{}), "{00000000-0000-0000-0000-000000000000}");

    struct Case {
        const char* name;
        QString text;
    };
    // The full text has 38 characters. Cutting it to 37 loses the closing brace, position 5 lies
    // in the first group, and position 36 is the last digit before the brace.
    const Case bad[] = {
        {"one short", text.left(37)},
        {"empty", QString()},
        {"a letter that is no digit", QString(text).replace(5, 1, u'G')},
        {"a blank in the last group", QString(text).replace(36, 1, u' ')},
    };
    for (const Case& test : bad) {
        SCOPED_TRACE(test.name);
        // Bad text gives the null GUID, the same as the text of the null GUID itself, so a caller
        // cannot tell the two apart by the result.
        EXPECT_TRUE(FrameGuidUtil::equals(FrameGuidUtil::GUIDFromNSString(test.text), _GUID{}));
    }

    const QString fresh = FrameGuidUtil::createGUIDString();
    EXPECT_EQ(fresh.size(), 38);
    EXPECT_EQ(FrameGuidUtil::NSStringFromGUID(FrameGuidUtil::GUIDFromNSString(fresh)), fresh);
    EXPECT_NE(FrameGuidUtil::createGUIDString(), fresh);
    // uuid() gives the text without braces, hence 36 characters where createGUIDString() gives 38.
    const QString id = FrameGuidUtil::uuid();
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());
    EXPECT_FALSE(FrameGuidUtil::equals(FrameGuidUtil::createGUID(), _GUID{}));
    EXPECT_EQ(FrameGuidUtil::hex2int(u'f'), 15u);
    // A character that is no digit gives 0, just as '0' does, so hex2int alone cannot show that a
    // text is malformed.
    EXPECT_EQ(FrameGuidUtil::hex2int(u'x'), 0u);
}

TEST(FrameStringUtilTest, RelativePaths)
{
    // Paths are taken from the folder the map lies in, /a/b. A picture below it starts with "./",
    // one in /a/x needs a single "../", and one in /y needs two.
    const QString map = "/a/b/map.qdm";
    EXPECT_EQ(FrameStringUtil::relativePathFrom(map, "/a/b/c/pic.png"), "./c/pic.png");
    EXPECT_EQ(FrameStringUtil::relativePathFrom(map, "/a/x/pic.png"), "../x/pic.png");
    EXPECT_EQ(FrameStringUtil::relativePathFrom(map, "/y/pic.png"), "../../y/pic.png");
    EXPECT_EQ(FrameStringUtil::relativePathFrom("a/map.qdm", "b/pic.png"), "b/pic.png") << "nothing shared";
    EXPECT_EQ(FrameStringUtil::relativePathFrom(map, map), std::nullopt);
}

TEST(FrameStringUtilTest, EmailAddresses)
{
    struct Case {
        const char* text;
        bool valid;
    };
    // Addresses are joined by semicolons, and a semicolon with nothing after it is refused. A name
    // without a domain passes. Where there is a domain, endings of two and three letters are
    // accepted, while one and eight letters are not.
    const Case cases[] = {
        {"ann@example.org;bob.s@mail.example.co", true},
        {"bare_name", true},
        {"ann@example.org;", false},
        {"", false},
        {"ann@example.x", false},
        {"ann @example.org", false},
        {"ann@example.toolongs", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(FrameStringUtil::validateEmail(QString::fromUtf8(test.text)), test.valid);
    }
}

TEST(FrameStringUtilTest, AFamilysFaceNameIsItsOwnAndAnUnknownOneHasNone)
{
    const QString family = QStringLiteral("DejaVu Sans");
    // The test needs this font installed and stops here without it, so a missing font is not
    // mistaken for a wrong name.
    ASSERT_TRUE(QFontDatabase::families().contains(family));
    EXPECT_EQ(FrameStringUtil::baseFontNameForFamilyName(family), family);
    EXPECT_EQ(FrameStringUtil::baseFontNameForFamilyName("No Such Family 4711"), std::nullopt);
    EXPECT_EQ(FrameStringUtil::baseFontNameForFamilyName("No Such Family 4711"), std::nullopt);
}

// A family several foundries make is listed with its foundry ("C059 [UKWN]"), a name the
// engine's text layer does not know: a topic given it kept its family.
TEST(FrameStringUtilTest, AFamilyListedWithItsFoundryIsNamedWithoutIt)
{
    QStringList withFoundry;
    for (const QString& family : QFontDatabase::families())
        if (family.endsWith(QLatin1Char(']')) && family.contains(QLatin1String(" [")))
            withFoundry << family;
    // Without such a family the loop below would check nothing and still pass.
    ASSERT_FALSE(withFoundry.isEmpty()) << "the installed fonts list a family of two foundries";
    // The expected name is the text before the first " [", so "C059 [UKWN]" must give "C059".
    for (const QString& family : withFoundry)
        EXPECT_EQ(FrameStringUtil::baseFontNameForFamilyName(family), family.section(QStringLiteral(" ["), 0, 0))
            << family.toStdString();
}

}  // namespace
