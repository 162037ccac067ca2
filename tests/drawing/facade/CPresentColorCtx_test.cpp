// The colour context: colour records from parameter sets, the records of ids, and the
// references it keeps.
#include "drawing/facade/CPresentColorCtx.h"

#include <gtest/gtest.h>

#include "drawing/records/CPresentColor.h"
#include "drawing/records/PresentRecordTables.h"
#include "tests/drawing/records/support/RecordFixtures.h"
#include "tests/drawing/records/support/RecordTest.h"

namespace {

TEST_F(RecordTest, ColorContextRecordsAndReferences)
{
    CPresentColorCtx ctx;
    EXPECT_EQ(ctx.GetColor(0), nullptr);
    EXPECT_EQ(ctx.GetColor(0xFFFFFFFF), nullptr);
    EXPECT_EQ(ctx.GetColor(0xFFFE), GetPresentColorTbl()->_Get(0)) << "beyond the table: entry 0";

    const uint32_t id = NewColorRecord(333);
    TestParamSet set(0x4009);
    ASSERT_TRUE(ctx.ColorToParameterSet(id, set.set));
    uint32_t again = 0;
    ASSERT_TRUE(ctx.ColorFromParameterSet(again, set.set));
    EXPECT_EQ(again, id) << "an equal set gives the one record";
    // Looks the entry up afresh each time, so no pointer into the table is kept across calls that
    // may change it.
    auto count = [&] { return GetPresentColorTbl()->_Get(static_cast<int32_t>(id))->m_nRefCnt; };
    // One reference came with NewColorRecord; the second was taken by ColorFromParameterSet when
    // it found the equal record.
    EXPECT_EQ(count(), 2);

    const int32_t before = count();
    ctx.AddColorRef(0x00FF0000FF102030ull);  // plain ARGB: no record
    ctx.ReleaseColorRef(0x00FF0000FF102030ull);
    ctx.AddColorRef(ColorNaming(0xFFF0));  // beyond the table
    ctx.AddColorRef(ColorNaming(id));
    EXPECT_EQ(count(), before + 1);
    // Three releases undo three references: the one just added and the two held since the
    // parameter set was read back.
    ctx.ReleaseColorRef(ColorNaming(id));
    ctx.ReleaseColorRef(ColorNaming(id));
    ctx.ReleaseColorRef(ColorNaming(id));
    EXPECT_EQ(count(), 0);
}

TEST_F(RecordTest, ColorContextSelfContainedFormCarriesTheRecord)
{
    CPresentColorCtx ctx;
    const uint32_t id = NewColorRecord(444);
    uint64_t value = ColorNaming(id);
    // Inside a record of its caller's, as every colour is written.
    const Bytes bytes = WriteRecord(nullptr, [&](CKwzDataBlock& b) {
        b.BeginRecord(7);
        EXPECT_TRUE(ctx.SerializeColorSelf(b, value));
        b.EndRecord();
    });
    // This drops the record's only reference, so the read below has to rebuild it from the bytes
    // and cannot lean on the old entry.
    GetPresentColorTbl()->_Dec(static_cast<int32_t>(id));  // the record is gone from the table
    uint64_t read = 0;
    ReadRecord(bytes, nullptr, [&](CKwzDataBlock& b) {
        ASSERT_EQ(b.ReadRecord(7), 7u);
        // The same call wrote the value above and reads it here; the block it is given sets the
        // direction.
        EXPECT_TRUE(ctx.SerializeColorSelf(b, read));
        b.EndRecord();
    });
    const uint32_t readId = PresentColorRecordID(read);
    // Id 0 would mean a value without a record, and the lookups below need a real one.
    ASSERT_NE(readId, 0u);
    EXPECT_EQ(GetPresentColorTbl()->_Get(static_cast<int32_t>(readId))->GetLuminanceMod(), 444);
    EXPECT_EQ(GetPresentColorTbl()->_Get(static_cast<int32_t>(readId))->m_nRefCnt, 1) << "held for the caller";
}

}  // namespace
