// The dataset's typed reads: any number reads as any number kind, and a missing key, the
// null marker or a value of another kind reads as the getter's default.
#include "app/bridge/MindDataset.h"

#include <gtest/gtest.h>

#include <QObject>
#include <cmath>

namespace {

// Writes values of one kind into a MindDataset and reads them back through the getters of other
// kinds, which pins down the conversion rules. The cases go from plain numbers through floating
// values beyond the integer range to missing keys, null markers and wrong kinds. The last test
// covers how two datasets relate: one created from another takes over its id without its values,
// while one that refers to another writes into it. Each test builds its own datasets, so no state
// passes between them.
TEST(MindDatasetTest, NumbersReadAsEveryNumberKind)
{
    MindDataset dataset;
    dataset.setUInt("seven", 7);
    EXPECT_EQ(dataset.getInt("seven"), 7);
    EXPECT_EQ(dataset.getLong("seven"), 7);
    EXPECT_EQ(dataset.getDouble("seven"), 7.0);
    EXPECT_TRUE(dataset.getBool("seven"));
    dataset.setDouble("negative", -2.75);
    EXPECT_EQ(dataset.getInt("negative"), -2) << "cut toward zero";
    dataset.setInt("minus one", -1);
    EXPECT_EQ(dataset.getUInt("minus one"), UINT64_MAX) << "the 64-bit pattern is kept";
}

TEST(MindDatasetTest, FloatingValuesOutsideTheIntegersReadAtTheEndsOrAsZero)
{
    constexpr double kTwoTo63 = 9223372036854775808.0;
    // The signed read stops at the int64 ends. The unsigned read goes on up to UINT64_MAX, but
    // below zero it gives the bit pattern of the signed result, so -1e30 reads as INT64_MIN and as
    // 2^63. Doubles just below 2^63 lie 1024 apart, hence 0x7FFFFFFFFFFFFC00.
    const struct {
        const char* name;
        double value;
        int64_t asInt;
        uint64_t asUInt;
    } rows[] = {
        {"not a number", std::nan(""), 0, 0},
        {"infinity", HUGE_VAL, 0, 0},
        {"minus infinity", -HUGE_VAL, 0, 0},
        {"2^63", kTwoTo63, INT64_MAX, uint64_t{1} << 63},
        {"beyond 2^64", 1e30, INT64_MAX, UINT64_MAX},
        {"below -2^63", -1e30, INT64_MIN, uint64_t{1} << 63},
        {"the last below 2^63", std::nextafter(kTwoTo63, 0.0), 0x7FFFFFFFFFFFFC00, 0x7FFFFFFFFFFFFC00},
        {"a small negative", -0.5, 0, 0},
    };
    MindDataset dataset;
    for (const auto& row : rows) {
        dataset.setDouble("value", row.value);
        EXPECT_EQ(dataset.getInt("value"), row.asInt) << row.name;
        EXPECT_EQ(dataset.getUInt("value"), row.asUInt) << row.name;
    }
    dataset.setValueForKeyPath(QVariant(static_cast<float>(HUGE_VALF)), "single");
    EXPECT_EQ(dataset.getInt("single"), 0) << "single precision alike";
}

TEST(MindDatasetTest, MissingValuesNullMarkersAndOtherKindsReadAsDefaults)
{
    MindDataset dataset;
    EXPECT_EQ(dataset.getUInt("never"), 0u);
    EXPECT_FALSE(dataset.getBool("never"));
    EXPECT_EQ(dataset.getPointer("never"), nullptr);
    EXPECT_FALSE(dataset.valueForKeyPath("never").isValid());

    dataset.setString("none", QString());
    EXPECT_TRUE(dataset.getString("none").isNull());
    EXPECT_TRUE(dataset.valueForKeyPath("none").isValid()) << "the null marker is stored";

    // Text is not parsed as a number: "12" reads as 0, like a missing key.
    dataset.setString("text", "12");
    EXPECT_EQ(dataset.getUInt("text"), 0u);
    EXPECT_TRUE(dataset.getArray("text").isEmpty());

    dataset.setPointer("null pointer", nullptr);
    EXPECT_EQ(dataset.getPointer("null pointer"), nullptr);
    EXPECT_TRUE(dataset.contains("null pointer"));

    // Storing an invalid variant removes the key, unlike the null marker above, which stays.
    dataset.setValueForKeyPath(QVariant(), "text");
    EXPECT_FALSE(dataset.contains("text"));
}

TEST(MindDatasetTest, ADerivedDatasetKeepsTheIdAndASharedOneTheValues)
{
    MindDataset a(0x2003);
    a.setUInt("OpenedBookID", 4);
    const MindDataset derived = MindDataset::createFromDataset(a);
    EXPECT_EQ(derived.datasetID(), 0x2003u);
    EXPECT_FALSE(derived.contains("OpenedBookID"));

    MindDataset b;
    b.setRefDataset(a);
    b.setUInt("SheetID", 9);
    EXPECT_EQ(a.getUInt("SheetID"), 9u);
}

}  // namespace
