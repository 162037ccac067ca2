// Lengths between the engine's units and the measurement unit of the preferences,
// converted by the real engine, and the texts shown and parsed for them.
#include <gtest/gtest.h>

#include <QTest>

#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "frame/properties/controls/RVPointNumberFormatterUn.h"
#include "frame/properties/controls/RVPrintUnitValueTransformer.h"
#include "frame/properties/controls/RVString2ArrayTransformer.h"
#include "frame/properties/controls/RVUnitNumberFormatter.h"
#include "frame/properties/controls/RVUnitNumberFormatterEx.h"
#include "frame/properties/controls/RVUnitSpinBox.h"
#include "frame/properties/controls/RVUnitValueTransformer.h"
#include "tests/app/support/AppWorld.h"

namespace {

class RVUnitFormattersTest : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a started world.
    void SetUp() override { ASSERT_TRUE(world.started); }
    void SetUnit(int unit)
    {
        // Changes the stored preference that the converters and formatters consult, so objects
        // made earlier follow it as well.
        Config::getConfig()->engineState(QStringLiteral("kC_PREFERENCE_MEASUREMENT_UNIT"))->setIntValue(unit);
    }

    AppWorld world;
};

TEST_F(RVUnitFormattersTest, LengthsShowInTheUnitOfThePreferences)
{
    // Made once, before the unit is first set, and used for all four units: the unit must be
    // looked up at each call, not kept from construction.
    const RVUnitValueTransformer lengths;
    const RVUnitNumberFormatter text;
    struct Row {
        const char* name;
        int unit;
        // Length in engine units, 7200 to the inch. A millimetre is 7200 / 25.4, about 283.46, so
        // 283465 units come to 1000 mm.
        double units;
        const char* shown;
    };
    const Row rows[] = {
        {"millimetres", 0, 283465, "1000.00 mm"},
        {"centimetres", 1, 283465, "100.00 cm"},
        {"inches", 2, 7200, "1.00 \""},
        {"pixels", 3, 7200, "132.00 px"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUnit(row.unit);
        const std::optional<double> shown = lengths.transformedValue(row.units);
        ASSERT_TRUE(shown);
        EXPECT_EQ(text.stringForObjectValue(*shown), QString::fromUtf8(row.shown));
        const std::optional<double> back = lengths.reverseTransformedValue(*shown);
        ASSERT_TRUE(back);
        // The tolerance scales with the length: about 2.8 units for 283465 and 0.07 for 7200.
        EXPECT_NEAR(*back, row.units, row.units * 1e-5);
    }
    // The unit is still pixels here, yet the text says points: this formatter ignores the
    // preference and doesn't convert the number.
    EXPECT_EQ(RVPointNumberFormatterUn().stringForObjectValue(9), QStringLiteral("9.00 pt"));
}

// A value that is no number converts to none, as none does, instead of failing.
TEST_F(RVUnitFormattersTest, AValueThatIsNoNumberConvertsToNone)
{
    const RVUnitValueTransformer lengths;
    const RVPrintUnitValueTransformer margins;
    // None, a text and a list each have to give an empty result in both directions, which a caller
    // can tell from a genuine length of 0.
    for (const QVariant& value : {QVariant(), QVariant(QStringLiteral("wide")), QVariant(QVariantList{1, 2})}) {
        EXPECT_FALSE(lengths.transformedValue(value));
        EXPECT_FALSE(lengths.reverseTransformedValue(value));
        EXPECT_FALSE(margins.transformedValue(value));
        EXPECT_FALSE(margins.reverseTransformedValue(value));
    }
}

TEST_F(RVUnitFormattersTest, MarginsNeverShowNorStoreBelowFiveMillimetres)
{
    SetUnit(0);
    const RVPrintUnitValueTransformer margins;
    // A stored margin of 0 is raised to the minimum before it is shown.
    EXPECT_EQ(RVUnitNumberFormatter().stringForObjectValue(*margins.transformedValue(0)), QStringLiteral("5.00 mm"));
    // 1 mm is below the minimum, so 5 mm is stored: 5 × 283.46 gives 1417 after rounding. The next
    // line is above it and passes unchanged: 12.7 mm is half an inch, 3600 units.
    EXPECT_EQ(*margins.reverseTransformedValue(1.0), 1417);
    EXPECT_NEAR(*margins.reverseTransformedValue(12.7), 3600, 1);
}

// A field takes the leading number of what is typed, once the typing ends, and only
// within its limits; anything else puts the last value back.
TEST_F(RVUnitFormattersTest, ALengthFieldTakesATypedNumberOnlyWithinItsLimits)
{
    SetUnit(0);
    // The limits are numbers in the unit being shown. They are not converted when the preference
    // changes.
    RVUnitSpinBox field(std::make_unique<RVUnitNumberFormatterEx>(5, 50));
    struct Row {
        const char* typed;
        double value;
    };
    // A value of 12.7 means that the typed text was refused. In "25 cm" just the 25 counts: the
    // typed unit is ignored and the field holds 25 mm.
    const Row rows[] = {
        {"25 cm", 25}, {"7", 7}, {"50.00 mm", 50}, {"500", 12.7}, {"4.99", 12.7}, {"-3", 12.7}, {"letters", 12.7},
    };
    for (const Row& row : rows) {
        field.setValue(12.7);
        ASSERT_EQ(field.text(), QStringLiteral("12.70 mm"));
        // Selects the unit along with the number, so the typed text replaces both.
        field.selectAll();
        QTest::keyClicks(&field, QString::fromLatin1(row.typed));
        EXPECT_DOUBLE_EQ(field.value(), 12.7) << row.typed << ": nothing is taken while typing";
        // Return ends the typing. At this point the text is parsed, checked against the limits,
        // and either taken or replaced by the last value.
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(field.value(), row.value) << row.typed;
    }

    QString error;
    EXPECT_FALSE(RVUnitNumberFormatterEx(5, 50).getObjectValue(QStringLiteral("500"), error));
    EXPECT_EQ(error, QStringLiteral("Enter a value from 5.00 mm to 50.00 mm."));
    // Switches the unit under an existing field. The next value keeps its number, 20, and only the
    // unit in its text changes.
    SetUnit(1);
    field.setValue(20);
    EXPECT_EQ(field.text(), QStringLiteral("20.00 cm")) << "the unit is read when the text is drawn";
}

// Parsing alone needs neither a unit nor a started world. A text without a leading number gives 0,
// as a negative one does, and "1e2x" shows that an exponent belongs to the number.
TEST(RVUnitNumberFormatterTest, ATypedTextGivesItsLeadingNumberNeverNegative)
{
    struct Row {
        const char* text;
        double number;
    };
    const Row rows[] = {
        {"12.5 mm", 12.5}, {"25 cm", 25}, {"-3", 0}, {"letters", 0}, {"", 0}, {"  7", 7}, {".5", 0.5}, {"1e2x", 100},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(RVUnitNumberFormatter::getObjectValue(QString::fromLatin1(row.text)), row.number) << row.text;
}

TEST(RVString2ArrayTransformerTest, ATextSplitsAtEveryCommaKeepingEmptyPieces)
{
    // Two commas in a row leave an empty piece, so positions in the list are kept. Spaces are not
    // trimmed, and no text gives no list, as distinct from an empty one.
    EXPECT_EQ(RVString2ArrayTransformer::transformedValue(QStringLiteral("a,b,,c")), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(RVString2ArrayTransformer::transformedValue(QStringLiteral(" a ")), QStringList{" a "});
    EXPECT_FALSE(RVString2ArrayTransformer::transformedValue(std::nullopt));
}

}  // namespace
