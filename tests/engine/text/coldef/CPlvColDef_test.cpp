/*
 * Exercises the column definition control: its packed flags word, the geometry of shared and
 * individual column widths, and the ways a definition travels as a property set, undo snapshot,
 * binary record, XML element or clone. Most tests build a definition on the stack, and
 * MakeIndividual supplies the ones whose columns have their own widths. Written and ReadBack pass
 * bytes through an in-memory file, so stored forms can be compared or read into a second
 * definition. The last test puts a definition into a paragraph list, where anchoring changes the
 * paragraph's break flags.
 */
#include "engine/text/coldef/CPlvColDef.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/PlvListDoubles.h"
#include "tests/support/XmlTestDoc.h"

namespace {

using Bytes = std::vector<uint8_t>;

CKwzParameterSet NewSet()
{
    return CKwzParameterSet(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
}

// A definition of count columns with their own widths, all width fractions w and all
// gap fractions g.
void MakeIndividual(CPlvColDef& def, uint32_t count, uint16_t w, uint16_t g)
{
    // ASSERT leaves only this helper when it fails, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(def._InitCtrl(nullptr, nullptr));
    // The shared width goes off before the count is set, because _SetCount is what makes room for
    // individual widths. In the opposite order there would be no widths to read.
    def._SetSameSize(0);
    ASSERT_TRUE(def._SetCount(count));
    for (uint32_t c = 0; c < count; ++c) {
        ASSERT_TRUE(def._SetWidth(c, w));
        // A gap belongs between two columns, so the last column has none to set.
        if (c + 1 < count) {
            ASSERT_TRUE(def._SetGap(c, g));
        }
    }
}

class ThrowModeGuard {
public:
    // KwzSetThrowMode hands back the previous mode, which the destructor restores even when a test
    // leaves early through a failed ASSERT or an exception.
    explicit ThrowModeGuard(bool on) : m_previous(KwzSetThrowMode(on)) {}
    ~ThrowModeGuard() { KwzSetThrowMode(m_previous); }

private:
    bool m_previous;
};

template <class Archive, typename Fill>
Bytes Written(Fill fill)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    Archive archive;
    archive.Attach(&file, CKwzDataBlock::kReadAheadSize);
    fill(archive);
    // The bytes are copied out only after Close, so that nothing the archive still buffers is
    // missed.
    archive.Close();
    return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

template <class Archive, typename Read>
void ReadBack(const Bytes& bytes, Read read)
{
    // The extra byte keeps malloc from being asked for 0 bytes when the input is empty. The buffer
    // is handed to the file below and not freed here.
    void* copy = std::malloc(bytes.size() + 1);
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    CKwzMemFile file(copy, static_cast<uint32_t>(bytes.size()));
    Archive archive;
    archive.Attach(&file, CKwzDataBlock::kReadAheadSize);
    read(archive);
}

void ExpectSameDefinition(const CPlvColDef& a, const CPlvColDef& b)
{
    EXPECT_EQ(a._GetFlags(), b._GetFlags());
    EXPECT_EQ(a._GetSameGap(), b._GetSameGap());
    EXPECT_EQ(a._GetProps().m_nOption1, b._GetProps().m_nOption1);
    EXPECT_EQ(a._GetProps().m_nOption2, b._GetProps().m_nOption2);
    EXPECT_EQ(a._GetProps().m_nOptionWord, b._GetProps().m_nOptionWord);
    // The loop runs over the columns of a. A different count in b shows up in the flags comparison
    // above, because the count is part of that word.
    for (uint32_t c = 0; c < a._GetCount(); ++c) {
        EXPECT_EQ(a._GetWidth(c), b._GetWidth(c)) << c;
        EXPECT_EQ(a._GetGap(c), b._GetGap(c)) << c;
    }
}

}  // namespace

TEST(CPlvColDef, InitGivesOneColumnOfTheFullWidth)
{
    CPlvColDef def;
    // Before _InitCtrl the flags word is 0, which also means a count of 0 columns. The single
    // column comes from the initialization.
    EXPECT_EQ(def._GetFlags(), 0u);
    ASSERT_TRUE(def._InitCtrl(nullptr, nullptr));
    EXPECT_EQ(def._GetCount(), 1u);
    EXPECT_EQ(def._GetSameSize(), 1u);
    EXPECT_EQ(def._GetType(), PLVCOLDEF_TYPE_FLOW);
    EXPECT_EQ(def._GetLayout(), PLVCOLDEF_LAYOUT_LEFT);
    EXPECT_EQ(def._GetSameGap(), 0);
    EXPECT_TRUE(def._IsType(PLVCOLDEF_TYPE_FLOW));
    EXPECT_FALSE(def._IsMirror(false));
    EXPECT_FALSE(def._IsMirror(true));
    EXPECT_EQ(def._GetColumnWidth(0, 9000, nullptr), 9000);
    EXPECT_FALSE(def._IsInline());
}

TEST(CPlvColDef, InitAppliesTheCallersParameters)
{
    CKwzParameterSet set = NewSet();
    set.SetUInt(PLVCOLDEF_ITEM_COUNT, KWZ_PARAM_UINT8, 3);
    set.SetUInt(PLVCOLDEF_ITEM_TYPE, KWZ_PARAM_UINT8, PLVCOLDEF_TYPE_GRID);
    CPlvColDef def;
    // The parameters are applied on top of the defaults, so a set needs to name only the items
    // that differ.
    ASSERT_TRUE(def._InitCtrl(nullptr, set.GetInterface()));
    EXPECT_EQ(def._GetCount(), 3u);
    EXPECT_TRUE(def._IsType(PLVCOLDEF_TYPE_GRID));
}

TEST(CPlvColDef, SettersKeepToTheirFields)
{
    CPlvColDef def;
    // The values passed are too large on purpose: each setter must cut its value to its field and
    // not spill into the neighbouring one. 7 becomes 3 in two bits, 0x1FF becomes 0xFF in eight, 6
    // becomes 2 in two, and 3 becomes 1 in one.
    def._SetType(7);
    def._SetnCols(0x1FF);
    def._SetLayout(6);
    def._SetSameSize(3);
    EXPECT_EQ(def._GetType(), 3u);
    EXPECT_EQ(def._GetCount(), 0xFFu);
    EXPECT_EQ(def._GetLayout(), 2u);
    EXPECT_EQ(def._GetSameSize(), 1u);
    // The type takes bits 0 and 1, the count bits 2 to 9, the layout bits 10 and 11, and the
    // shared width bit 12; together that is 0x1BFF. Snapshots store this word whole, so moving a
    // field changes the stored form.
    EXPECT_EQ(def._GetFlags(), 0x3u | (0xFFu << 2) | (2u << 10) | (1u << 12));
}

TEST(CPlvColDef, TypeAndMirrorTests)
{
    struct Case {
        uint32_t type, count, layout;
        bool flow, grid, mirrorWithoutFlag, mirrorWithFlag;
    };
    // With more than one column, layout 1 mirrors regardless of the argument, layout 2 only when
    // it is true, and layouts 0 and 3 not at all. Type 1 answers neither to type 0 nor to type 2.
    const Case cases[] = {
        {0, 1, 1, true, false, false, false},  // one column never mirrors
        {2, 1, 0, true, false, false, false},  // one column counts as type 0 whatever its type
        {2, 3, 0, false, true, false, false}, {0, 2, 1, true, false, true, true},
        {1, 2, 2, false, false, false, true}, {0, 2, 3, true, false, false, false},
    };
    for (const Case& c : cases) {
        CPlvColDef def;
        ASSERT_TRUE(def._InitCtrl(nullptr, nullptr));
        def._SetType(c.type);
        ASSERT_TRUE(def._SetCount(c.count));
        def._SetLayout(c.layout);
        EXPECT_EQ(def._IsType(0), c.flow) << c.type << "/" << c.count;
        EXPECT_EQ(def._IsType(2), c.grid) << c.type << "/" << c.count;
        EXPECT_EQ(def._IsMirror(false), c.mirrorWithoutFlag) << c.layout;
        EXPECT_EQ(def._IsMirror(true), c.mirrorWithFlag) << c.layout;
    }
}

TEST(CPlvColDef, SameSizeColumnGeometry)
{
    CPlvColDef def;
    ASSERT_TRUE(def._InitCtrl(nullptr, nullptr));
    ASSERT_TRUE(def._SetCount(2));
    def._SetSameGap(200);

    int32_t gap = -1;
    // The gap comes off the total before it is divided: (10000 - 200) / 2 = 4900. The last column
    // reports a gap of 0.
    EXPECT_EQ(def._GetColumnWidth(0, 10000, &gap), 4900);
    EXPECT_EQ(gap, 200);
    EXPECT_EQ(def._GetColumnWidth(1, 10000, &gap), 4900);
    EXPECT_EQ(gap, 0);

    struct Case {
        bool fromRight;
        uint32_t column;
        int32_t start, end, next;
    };
    // The next position is where the area to the right begins, whichever side counting starts
    // from. Counted from the right, column 1 lies at 0 to 4900 and its next position, 5100, is the
    // start of column 0. A column touching the right edge has nothing beyond it, so its next
    // position equals its end.
    const Case cases[] = {
        {false, 0, 0, 4900, 5100},
        {false, 1, 5100, 10000, 10000},
        {true, 0, 5100, 10000, 10000},
        {true, 1, 0, 4900, 5100},
    };
    for (const Case& c : cases) {
        int32_t end = 0;
        int32_t next = 0;
        EXPECT_EQ(def._GetColumnOffset(c.fromRight, c.column, 10000, &end, &next), c.start) << c.fromRight << c.column;
        EXPECT_EQ(end, c.end) << c.fromRight << c.column;
        EXPECT_EQ(next, c.next) << c.fromRight << c.column;
    }
    EXPECT_EQ(def._GetColumnOffset(false, 1, 10000, nullptr, nullptr), 5100);
}

TEST(CPlvColDef, IndividualColumnGeometry)
{
    CPlvColDef halves;
    // Widths are fractions of 32768, so 16384 is one half.
    ASSERT_NO_FATAL_FAILURE(MakeIndividual(halves, 2, 16384, 0));
    EXPECT_EQ(halves._GetColumnWidth(0, 1000, nullptr), 500);
    EXPECT_EQ(halves._GetColumnWidth(1, 1000, nullptr), 500);

    // Three columns: widths 0.25, 0.25 and 0.3 of the width with gaps of 0.1.
    CPlvColDef def;
    ASSERT_NO_FATAL_FAILURE(MakeIndividual(def, 3, 8192, 3277));
    // 8192 + 3277 + 8192 + 3277 + 9830 adds up to 32768, so the columns fill the width. Of 10000
    // units, 3277 gives 1000 and 9830 gives 2999.9, which is expected as 3000.
    ASSERT_TRUE(def._SetWidth(2, 9830));
    struct Case {
        bool fromRight;
        uint32_t column;
        int32_t start, end, next;
    };
    const Case cases[] = {
        {false, 0, 0, 2500, 3500},
        {false, 1, 3500, 6000, 7000},
        {false, 2, 7000, 10000, 10000},
        // From the right the gap after the previous column lies on the far side.
        {true, 0, 7500, 10000, 10000},
        {true, 1, 4000, 6500, 7500},
        {true, 2, 0, 3000, 4000},
    };
    for (const Case& c : cases) {
        int32_t end = 0;
        int32_t next = 0;
        EXPECT_EQ(def._GetColumnOffset(c.fromRight, c.column, 10000, &end, &next), c.start) << c.fromRight << c.column;
        EXPECT_EQ(end, c.end) << c.fromRight << c.column;
        EXPECT_EQ(next, c.next) << c.fromRight << c.column;
    }
}

TEST(CPlvColDef, NarrowTotalGivesNoWidthInsteadOfWrapping)
{
    CPlvColDef def;
    ASSERT_TRUE(def._InitCtrl(nullptr, nullptr));
    ASSERT_TRUE(def._SetCount(10));
    def._SetSameGap(500);
    // Ten columns have nine gaps, 4500 in all. A total of 4499 leaves -1 to share out, which must
    // become a width of 0 and not a huge or negative one; 4510 leaves 10, one unit for each
    // column.
    for (const int32_t total : {0, 100, 4499, -7200})
        EXPECT_EQ(def._GetColumnWidth(3, total, nullptr), 0) << total;
    EXPECT_EQ(def._GetColumnWidth(3, 4510, nullptr), 1);
    // The offsets stay the gaps apart.
    EXPECT_EQ(def._GetColumnOffset(false, 2, 100, nullptr, nullptr), 1000);

    CPlvColDef negative;
    ASSERT_NO_FATAL_FAILURE(MakeIndividual(negative, 2, 16384, 0));
    // Half of -1000 would be -500; individual widths stop at 0 just as shared ones do.
    EXPECT_EQ(negative._GetColumnWidth(0, -1000, nullptr), 0);
}

TEST(CPlvColDef, ColumnsTheDefinitionDoesNotHaveReadAsEmpty)
{
    CPlvColDef def;
    ASSERT_NO_FATAL_FAILURE(MakeIndividual(def, 2, 16384, 100));
    EXPECT_EQ(def._GetWidth(5), 0);
    // Column 1 is the last of two, so it has no gap even though the other gap is 100.
    EXPECT_EQ(def._GetGap(1), 0);
    EXPECT_FALSE(def._SetWidth(2, 1));
    EXPECT_EQ(def._GetColumnWidth(7, 1000, nullptr), 0);
    // Turning the shared width off without a new count leaves no widths to read.
    CPlvColDef shared;
    ASSERT_TRUE(shared._InitCtrl(nullptr, nullptr));
    ASSERT_TRUE(shared._SetCount(4));
    shared._SetSameSize(0);
    EXPECT_EQ(shared._GetColumnWidth(3, 1000, nullptr), 0);
    // With no widths or gaps to subtract, counting from the right stays at the right edge, 1000.
    EXPECT_EQ(shared._GetColumnOffset(true, 3, 1000, nullptr, nullptr), 1000);
    // A count of 0 set through the plain field setter divides nothing.
    CPlvColDef none;
    none._SetSameSize(1);
    EXPECT_EQ(none._GetColumnWidth(0, 1000, nullptr), 0);
}

TEST(CPlvColDef, SetCountKeepsWidthsInStepAndRefusesNoColumns)
{
    CPlvColDef def;
    ASSERT_NO_FATAL_FAILURE(MakeIndividual(def, 3, 1000, 10));
    // Growing from three columns to five keeps the existing widths and makes the new columns
    // writable at once.
    ASSERT_TRUE(def._SetCount(5));
    EXPECT_TRUE(def._SetWidth(4, 7));
    EXPECT_EQ(def._GetWidth(2), 1000);
    EXPECT_FALSE(def._SetCount(0));
    // 256 doesn't fit the eight-bit count field and would be stored there as 0, so it is refused
    // along with 0, and the count of 5 stays.
    EXPECT_FALSE(def._SetCount(256));
    EXPECT_EQ(def._GetCount(), 5u);
}

TEST(CPlvColDef, PropertyExchangeRoundTrip)
{
    CPlvColDef def;
    ASSERT_NO_FATAL_FAILURE(MakeIndividual(def, 3, 9000, 1000));
    def._SetType(PLVCOLDEF_TYPE_BALANCED);
    def._SetLayout(PLVCOLDEF_LAYOUT_MIRROR);
    // The shared gap isn't used while columns have their own widths, but it must still survive the
    // exchange, including its sign.
    def._SetSameGap(-40);
    def._SetOptions(7, 9, 0xDEADBEEF);

    CKwzParameterSet set = NewSet();
    ASSERT_TRUE(def._GetProperty(set));
    EXPECT_EQ(set.GetType(PLVCOLDEF_ITEM_COUNT), KWZ_PARAM_UINT8);
    CKwzParameterArray widths;
    ASSERT_TRUE(set.GetItemArray(PLVCOLDEF_ITEM_WIDTHS, widths));
    // Widths and gaps travel in one array, alternating and starting with a width. The last column
    // adds no gap, so n columns need 2n - 1 values: five for three columns.
    EXPECT_EQ(widths.GetCount(), 5);
    EXPECT_EQ(widths.GetItemParam(0)->type, KWZ_PARAM_UINT16);

    CPlvColDef back;
    // The receiving definition starts with one column of shared width, so the exchange has to
    // bring the count and the width mode as well as the widths.
    ASSERT_TRUE(back._InitCtrl(nullptr, nullptr));
    ASSERT_TRUE(back._SetProperty(set));
    ExpectSameDefinition(def, back);

    // A shared width writes no widths.
    CPlvColDef shared;
    ASSERT_TRUE(shared._InitCtrl(nullptr, nullptr));
    CKwzParameterSet sharedSet = NewSet();
    ASSERT_TRUE(shared._GetProperty(sharedSet));
    EXPECT_FALSE(sharedSet.ItemExist(PLVCOLDEF_ITEM_WIDTHS));
    EXPECT_EQ(sharedSet.GetUInt(PLVCOLDEF_ITEM_COUNT), 1u);
}

TEST(CPlvColDef, PropertyExchangeRefusesValuesOutOfRange)
{
    CPlvColDef def;
    ASSERT_NO_FATAL_FAILURE(MakeIndividual(def, 2, 16384, 0));
    for (const uint32_t count : {0u, 256u}) {
        CKwzParameterSet set = NewSet();
        // Sent as 32 bits, the 256 arrives whole and isn't cut to 0 on the way.
        set.SetUInt(PLVCOLDEF_ITEM_COUNT, KWZ_PARAM_UINT32, count);
        // A type or layout of 3 fits its two-bit field and the plain setters take it, so the
        // exchange itself has to refuse it and keep the old value.
        set.SetUInt(PLVCOLDEF_ITEM_TYPE, KWZ_PARAM_UINT8, 3);
        set.SetUInt(PLVCOLDEF_ITEM_LAYOUT, KWZ_PARAM_UINT8, 3);
        def._SetProperty(set);
        EXPECT_EQ(def._GetCount(), 2u) << count;
        EXPECT_EQ(def._GetType(), 0u);
        EXPECT_EQ(def._GetLayout(), 0u);
    }
    // Two columns need three values.
    for (const int64_t length : {2, 4}) {
        CKwzParameterSet set = NewSet();
        CKwzParameterArray widths;
        ASSERT_TRUE(set.CreateItemArray(PLVCOLDEF_ITEM_WIDTHS, length, widths));
        for (int64_t i = 0; i < length; ++i)
            widths.SetUInt(i, KWZ_PARAM_UINT16, 99);
        // One value too few and one too many are both refused as a whole; the first width is still
        // 16384 and not the 99 offered.
        EXPECT_FALSE(def._ExchangeWidths(false, set, PLVCOLDEF_ITEM_WIDTHS)) << length;
        EXPECT_EQ(def._GetWidth(0), 16384);
    }
}

TEST(CPlvColDef, WidthsArriveAfterTheCountAndSameSizeOfTheSameSet)
{
    // Shared width turned off and a count raised in the same set: the widths fit.
    CPlvColDef def;
    ASSERT_TRUE(def._InitCtrl(nullptr, nullptr));
    CKwzParameterSet set = NewSet();
    // The definition starts with one column. Only once the mode and the count of 2 have been taken
    // over does the array of 2 * 2 - 1 = 3 values match, so _SetProperty must read the widths
    // last.
    set.SetUInt(PLVCOLDEF_ITEM_SAMESIZE, KWZ_PARAM_UINT8, 0);
    set.SetUInt(PLVCOLDEF_ITEM_COUNT, KWZ_PARAM_UINT8, 2);
    CKwzParameterArray widths;
    ASSERT_TRUE(set.CreateItemArray(PLVCOLDEF_ITEM_WIDTHS, 3, widths));
    widths.SetUInt(0, KWZ_PARAM_UINT16, 10000);
    widths.SetUInt(1, KWZ_PARAM_UINT16, 2768);
    widths.SetUInt(2, KWZ_PARAM_UINT16, 20000);
    ASSERT_TRUE(def._SetProperty(set));
    EXPECT_EQ(def._GetSameSize(), 0u);
    EXPECT_EQ(def._GetWidth(1), 20000);
    EXPECT_EQ(def._GetGap(0), 2768);

    // Widths given to a shared-width definition are kept, not written past the array.
    CPlvColDef shared;
    ASSERT_TRUE(shared._InitCtrl(nullptr, nullptr));
    ASSERT_TRUE(shared._SetCount(2));
    // The widths have no effect while the width is shared. Turning sharing off afterwards makes
    // them visible, without another _SetCount.
    EXPECT_TRUE(shared._ExchangeWidths(false, set, PLVCOLDEF_ITEM_WIDTHS));
    shared._SetSameSize(0);
    EXPECT_EQ(shared._GetWidth(1), 20000);
}

// The undo snapshot of a definition whose flags word carries the given high bits (bits
// 16 to 31 have no field; only a stored form brings them in).
Bytes SnapshotWithHighBits(const CPlvColDef& def, uint32_t high)
{
    // Spells out the stored order independently of the class: the flags, the shared gap, the three
    // option fields, then widths and gaps in turn with no gap after the last column. A change to
    // the snapshot's layout has to be repeated here.
    return Written<CKwzArchive>([&](CKwzArchive& a) {
        const PLVCOLDEFPROPS& p = def._GetProps();
        a << (p.m_nFlags | high) << p.m_nSameGap << p.m_nOption1 << p.m_nOption2 << p.m_nOptionWord;
        for (uint32_t c = 0; c < def._GetCount(); ++c) {
            a << def._GetWidth(c);
            if (c + 1 < def._GetCount())
                a << def._GetGap(c);
        }
    });
}

TEST(CPlvColDef, SnapshotAndBinaryFormRoundTrip)
{
    CPlvColDef def;
    ASSERT_NO_FATAL_FAILURE(MakeIndividual(def, 3, 7000, 1200));
    def._SetType(PLVCOLDEF_TYPE_GRID);
    def._SetSameGap(321);
    def._SetOptions(1, 2, 0x01020304);
    const uint32_t high = 0xABCD0000;

    CKwzParameterSet unused;
    CPlvColDef restored;
    ASSERT_TRUE(restored._InitCtrl(nullptr, nullptr));
    ReadBack<CKwzArchive>(SnapshotWithHighBits(def, high),
                          [&](CKwzArchive& a) { restored._RestoreSnapshot(a, unused); });
    // Bits 16 to 31 belong to no field, yet restoring must carry them along unchanged, or saving
    // again would lose them.
    EXPECT_EQ(restored._GetFlags(), def._GetFlags() | high);
    EXPECT_EQ(restored._GetWidth(2), 7000);

    // The snapshot written by the definition reads back the same.
    const Bytes snapshot = Written<CKwzArchive>([&](CKwzArchive& a) { restored._SaveSnapshot(a, unused); });
    // Comparing bytes and not just fields also catches a changed order or width of the stored
    // values.
    EXPECT_EQ(snapshot, SnapshotWithHighBits(def, high));

    // The header pass inside a paragraph's control record, the body pass one level down.
    const Bytes bytes = Written<CKwzDataBlock>([&](CKwzDataBlock& block) {
        // The caller opens and closes record 116 around the header pass. The body pass comes after
        // EndRecord, and each IncLevel needs its DecLevel.
        block.BeginRecord(116);
        restored._Archive(block, true);
        block.EndRecord();
        block.IncLevel();
        restored._Archive(block, false);
        block.DecLevel();
    });
    CPlvColDef back;
    ReadBack<CKwzDataBlock>(bytes, [&](CKwzDataBlock& block) {
        // Reading follows the order of writing, header before body. It makes no level calls of its
        // own.
        ASSERT_EQ(block.ReadRecord(116), 116u);
        back._Archive(block, true);
        block.EndRecord();
        back._Archive(block, false);
    });
    ExpectSameDefinition(back, restored);
    EXPECT_EQ(back._GetFlags() & 0xFFFF0000u, high);
}

TEST(CPlvColDef, StoredFormWithoutColumnsFailsAndKeepsTheDefinition)
{
    CPlvColDef def;
    ASSERT_NO_FATAL_FAILURE(MakeIndividual(def, 2, 16384, 0));
    // Never initialized, this definition has a count of 0, and its snapshot consists of the fixed
    // fields with no widths after them.
    CPlvColDef empty;
    empty._SetSameSize(0);
    CKwzParameterSet unused;
    const Bytes bytes = SnapshotWithHighBits(empty, 0);
    {
        ThrowModeGuard on(true);
        bool thrown = false;
        ReadBack<CKwzArchive>(bytes, [&](CKwzArchive& a) {
            // The exception is caught inside the callback, so ReadBack finishes normally and the
            // result can be checked afterwards.
            try {
                def._RestoreSnapshot(a, unused);
            } catch (uint32_t) {
                thrown = true;
            }
        });
        EXPECT_TRUE(thrown);
    }
    ThrowModeGuard off(false);
    // With throwing off, the same failure returns quietly. The checks below cover both attempts,
    // since def went through the two of them.
    ReadBack<CKwzArchive>(bytes, [&](CKwzArchive& a) { def._RestoreSnapshot(a, unused); });
    EXPECT_EQ(def._GetCount(), 2u);
    EXPECT_EQ(def._GetSameSize(), 0u);
    EXPECT_EQ(def._GetWidth(1), 16384);
}

// The element's column count lives in "m:flags": without it, as with a count of 0, the
// read fails and the definition keeps its columns.
TEST(CPlvColDef, ElementWithoutAColumnCountFailsAndKeepsTheDefinition)
{
    // The first element offers a gap and widths but no flags, the second has flags with a count of
    // 0. In both, the old columns must outlast the failed read.
    for (const char* text : {"<m:colDef m:sameGap=\"5\" m:widths=\"7 8 9\"/>", "<m:colDef m:flags=\"0\"/>"}) {
        SCOPED_TRACE(text);
        CPlvColDef def;
        ASSERT_NO_FATAL_FAILURE(MakeIndividual(def, 2, 16384, 0));
        XmlTestDoc xml(text);
        ThrowModeGuard on(true);
        EXPECT_THROW(def._XMLArchive(xml.block), uint32_t);
        EXPECT_EQ(def._GetCount(), 2u);
        EXPECT_EQ(def._GetWidth(1), 16384);
    }
}

TEST(CPlvColDef, CloneCopiesFieldsAndWidths)
{
    CPlvColDef def;
    ASSERT_NO_FATAL_FAILURE(MakeIndividual(def, 4, 5000, 900));
    def._SetLayout(PLVCOLDEF_LAYOUT_RIGHT);
    def._SetOptions(3, 4, 5);
    ASSERT_TRUE(def.SetName(L"columns"));
    CPlvCtrl* copy = def._Clone(nullptr);
    ASSERT_NE(copy, nullptr);
    // The kind is confirmed before the cast below, because _Clone returns only the base type.
    ASSERT_EQ(copy->_GetCtrlInfo(), &CPlvColDef::s_ctrlInfo);
    auto* clone = static_cast<CPlvColDef*>(copy);
    ExpectSameDefinition(*clone, def);
    EXPECT_STREQ(clone->GetName(), L"columns");
    // The copy's widths are its own.
    ASSERT_TRUE(clone->_SetWidth(0, 1));
    EXPECT_EQ(def._GetWidth(0), 5000);
    // The clone lives on the heap and belongs to the test, which releases the control before
    // deleting it.
    clone->_ReleaseCtrl(nullptr);
    delete clone;
}

TEST(CPlvColDef, RegisteredKindAndColumnInterface)
{
    EXPECT_TRUE(PlvRegisterColDef());
    const PLVCTRLINFO* info = PLVCTRLINFO::_Lookup(PLVCTRLID_COLDEF);
    ASSERT_EQ(info, &CPlvColDef::s_ctrlInfo);
    EXPECT_EQ(info->_GetCtrlCh(), PLVCTRLCH_COLDEF);
    EXPECT_EQ(info->_GetPropertyFlag() & PLVCTRL_PROP_SNAPSHOT, PLVCTRL_PROP_SNAPSHOT);
    CPlvCtrl* made = info->_Create();
    ASSERT_NE(made, nullptr);
    auto* def = static_cast<CPlvColDef*>(made);
    // _Create returns a bare object, so it has to be initialized before its columns are used.
    ASSERT_TRUE(def->_InitCtrl(nullptr, nullptr));
    ASSERT_TRUE(def->_SetCount(2));
    def->_SetSameGap(12);
    auto* columns = static_cast<IPlvColDef*>(def->GetCtrlObject());
    // The object handed out must be the column interface of this very definition, not a separate
    // wrapper.
    EXPECT_EQ(columns, static_cast<IPlvColDef*>(def));
    EXPECT_EQ(columns->GetColDef(), def);
    EXPECT_EQ(columns->GetCount(), 2u);
    EXPECT_EQ(columns->GetSameGap(), 12);
    // AddRef answers 1 and needs no matching Release here; the definition is deleted directly
    // below.
    EXPECT_EQ(columns->AddRef(), 1u);
    void* other = def;
    EXPECT_NE(columns->QueryInterface(_GUID{}, &other), 0);
    EXPECT_EQ(other, nullptr);
    delete def;
}

TEST(CPlvColDef, SharedDefaultLivesUntilReleased)
{
    CPlvColDef* shared = PlvGetDefaultColDef();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(PlvGetDefaultColDef(), shared);
    EXPECT_EQ(shared->_GetCount(), 1u);
    EXPECT_EQ(shared->_GetSameSize(), 1u);
    // Passing true drops the shared definition and returns null. Doing so twice does no harm, and
    // the next plain call makes a new one.
    EXPECT_EQ(PlvGetDefaultColDef(true), nullptr);
    EXPECT_EQ(PlvGetDefaultColDef(true), nullptr);
    CPlvColDef* again = PlvGetDefaultColDef();
    // The new pointer isn't compared with the old one, because the allocator may hand out the same
    // address again.
    ASSERT_NE(again, nullptr);
    // Releases the definition made just above so that it doesn't outlive the test.
    PlvGetDefaultColDef(true);
}

class ColDefInListTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the list goes first, while its owner and the
    // environment still exist.
    ParaShapeEnv env;
    TestOwner owner;
    TestList list;
};

TEST_F(ColDefInListTest, AnchoringMarksTheSectionStart)
{
    FillList(list, &owner, L"a|b");
    auto* def = new CPlvColDef;
    ASSERT_TRUE(def->_InitCtrl(nullptr, nullptr));
    // A column break is set beforehand to show that anchoring only adds the section flag and
    // detaching removes that flag alone.
    list.Para(1)->_SetBreak(PLVPARABREAK_COLUMN);
    // The definition is handed to the list here, and the test doesn't delete it.
    ASSERT_TRUE(list._InsertCtrlEx(list.Para(1), 0, def));
    EXPECT_EQ(list.Para(1)->_GetBreak(), PLVPARABREAK_COLUMN | PLVPARABREAK_SECTION);
    EXPECT_EQ(def->_GetAnchorPara(), list.Para(1));

    def->_SetAnchor(nullptr, &list, list.Para(1), 0, PLVANCHOR_DETACH);
    EXPECT_EQ(list.Para(1)->_GetBreak(), PLVPARABREAK_COLUMN);
    EXPECT_EQ(def->_GetAnchorPara(), nullptr);
    // Anchored again, so that the invalidation below works on a definition that belongs to a
    // paragraph.
    def->_SetAnchor(nullptr, &list, list.Para(1), 0, PLVANCHOR_ATTACH);

    // The update flags are cleared first, so the sections flag checked below can only come from
    // _InvalidateLink and not from the anchoring before it.
    list._SetUpdateFlags(0);
    CKwzParameterSet none;
    def->_InvalidateLink(nullptr, &list, none);
    EXPECT_EQ(list._GetUpdateFlags() & KWZ_LISTUPDATE_SECTIONS, KWZ_LISTUPDATE_SECTIONS);
}
