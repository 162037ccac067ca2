/*
 * Checks the flag word, offsets and points of the mapping records. Showing and hiding touch a
 * single flag bit, while SetFlag and ModifyFlag work on the word as a whole. The topic record adds
 * points that are set and read as a group or one by one, and initialising a record again clears
 * them.
 */
#include <gtest/gtest.h>

#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"

namespace {

TEST(MappingDataTest, HidingAndShowingKeepTheOtherFlags)
{
    PLVMAPPINGDATA record;
    PLVMAPPINGDATA::MappingDataInit(&record, nullptr, 3, 4, 0);
    // The bit 0x100 has no named constant here, but it must survive hiding and showing like the
    // named ones.
    record.SetFlag(PLVMAPPING_SKETCH | PLVMAPPING_SNAPSHOT | 0x100);
    record.ShowDiagram(false);
    EXPECT_FALSE(record.IsShow());
    EXPECT_EQ(record.GetFlag(), PLVMAPPING_HIDDEN | PLVMAPPING_SKETCH | PLVMAPPING_SNAPSHOT | 0x100);
    record.ShowDiagram(true);
    EXPECT_TRUE(record.IsShow());
    EXPECT_EQ(record.GetFlag(), PLVMAPPING_SKETCH | PLVMAPPING_SNAPSHOT | 0x100);
    // SetFlag replaces the word; ModifyFlag ors bits in.
    record.SetFlag(PLVMAPPING_HIDDEN);
    record.ModifyFlag(PLVMAPPING_DRAGGED);
    EXPECT_EQ(record.GetFlag(), PLVMAPPING_HIDDEN | PLVMAPPING_DRAGGED);
    // Offsets are signed, so a negative one must come back unchanged.
    record.SetHorzOffset(-7);
    record.SetVertOffset(9);
    EXPECT_EQ(record.GetHorzOffset(), -7);
    EXPECT_EQ(record.GetVertOffset(), 9);
}

TEST(MappingDataTest, TopicPointsAreSetAndReadWhole)
{
    PLVMAPPINGDATANEURON record;
    record.MappingDataInit(nullptr, 0, 0, 0);
    const CKwzPoint fiber[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    record.SetFiberPt(fiber);
    CKwzPoint out[4];
    record.GetFiberPt(out);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i], fiber[i]);
        EXPECT_EQ(record.GetFiberPt(i), fiber[i]);
    }
    record.SetCollapsePt(1, CKwzPoint(9, 10));
    record.SetCalloutTailPt(CKwzPoint(11, 12));
    record.SetNodeOffset(CKwzPoint(13, 14));
    // Setting collapse point 1 leaves point 0 at the origin, where the initialisation put it.
    EXPECT_EQ(record.GetCollapsePt(0), CKwzPoint(0, 0));
    EXPECT_EQ(record.GetCollapsePt(1), CKwzPoint(9, 10));
    EXPECT_EQ(record.GetCalloutTailPt(), CKwzPoint(11, 12));
    EXPECT_EQ(record.GetNodeOffset(), CKwzPoint(13, 14));
    // Initialising a used record resets the points set above, so it can be reused without old
    // positions showing through.
    record.MappingDataInit(nullptr, 0, 0, 0);
    EXPECT_EQ(record.GetNodeOffset(), CKwzPoint(0, 0));
    EXPECT_EQ(record.GetFiberPt(3), CKwzPoint(0, 0));
}

}  // namespace
