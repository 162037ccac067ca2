// The dataset's typed reads: any number reads as any number kind, and a missing key, the
// null marker or a value of another kind reads as the getter's default.
#include "app/bridge/MindDataset.h"

#include <gtest/gtest.h>

#include <QObject>

namespace {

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

    dataset.setString("text", "12");
    EXPECT_EQ(dataset.getUInt("text"), 0u);
    EXPECT_TRUE(dataset.getArray("text").isEmpty());

    dataset.setPointer("null pointer", nullptr);
    EXPECT_EQ(dataset.getPointer("null pointer"), nullptr);
    EXPECT_TRUE(dataset.contains("null pointer"));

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
