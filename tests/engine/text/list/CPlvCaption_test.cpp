/*
 * Checks a caption list attached to a shape object: its side, width, gap and full-size flag decide
 * the paper it offers and the width it is laid out with. A test shape supplies fixed margins, a
 * placement size and a different computed width, so each result shows which of them was used. The
 * same geometry is then sent through parameter sets, a record, a snapshot and a copy. The fixture
 * ties the caption to the shape with _Init before a test and releases its list afterwards, while
 * the shape still exists.
 */
#include "engine/text/list/CPlvCaption.h"

#include <gtest/gtest.h>

#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "tests/engine/text/support/ListKindFixtures.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// The one placement of the test shape.
class TestPlacement : public CPlvShapePlacement {
public:
    explicit TestPlacement(CPlvShapeObject* owner) : m_owner(owner) {}
    int _GetIndex() const override { return 0; }
    CPlvShapeObject* _GetShapeObject() const override { return m_owner; }
    // The available sizes are fixed at -1 and setting them is ignored; the paper sizes expected
    // below come from the size given with _SetConSize.
    int32_t _GetAvailHeight() const override { return -1; }
    void _SetAvailHeight(int32_t) override {}
    int32_t _GetAvailWidth() const override { return -1; }
    void _SetAvailWidth(int32_t) override {}

private:
    CPlvShapeObject* m_owner;
};

// A shape object with one placement, margins 10, 20, 30, 40 and a computed width.
class TestShape : public CPlvShapeObject {
public:
    static inline PLVCTRLINFO s_info{11, nullptr, PlvMakeCtrlID("gso "), 0, nullptr, nullptr, {}};

    TestShape()
    {
        const int margins[4] = {10, 20, 30, 40};
        _SetMargins(margins);
        // The placed size is 5000 by 3000 while _CalcConstrainedSize answers a width of 6000, so a
        // test can tell paper taken from the placement from layout taken from the computed size.
        m_placement._SetConSize(5000, 3000);
    }
    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_info; }
    int _GetPlacementCount() const override { return 1; }
    bool _SetPlacementCount(int) override { return true; }
    CPlvShapePlacement* _GetPlacementAt(int) override { return &m_placement; }
    bool _CalcConstrainedSize(IPlvValidateCtx*, CKwzSize* size) override
    {
        *size = CKwzSize(calcWidth, 100);
        return true;
    }
    bool _FitPlacement(CPlvShapePlacement*, int32_t, CKwzSize*, bool, int) override { return true; }

    int32_t calcWidth = 6000;
    // The placement keeps just the pointer here, as the shape is still under construction.
    TestPlacement m_placement{this};
};

class CaptionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(caption._Init(nullptr, &shape)); }
    void TearDown() override { caption._ReleaseList(nullptr); }

    // Declared first and therefore destroyed last, after the shape and the caption that were made
    // under it.
    ParaShapeEnv env;
    TestShape shape;
    CPlvCaption caption;
};

// A fresh caption is not at full size and has the last width -1, meaning that no layout has run
// yet.
TEST_F(CaptionTest, InitGivesBottomCaptionOfDefaultGeometry)
{
    EXPECT_EQ(caption._GetSide(), PLVCAPTION_BOTTOM);
    EXPECT_FALSE(caption._GetFullSize());
    EXPECT_EQ(caption._GetWidth(), 8504);
    EXPECT_EQ(caption._GetGap(), 850);
    EXPECT_EQ(caption._GetLastWidth(), -1);
}

// Margins are ordered left, right, top, bottom. The gap replaces the one that faces the object: a
// caption on the left gets it as its right margin, index 1, and a caption below gets it as its top
// margin, index 2.
TEST_F(CaptionTest, PaperGivesTheGapOnTheSideFacingTheObject)
{
    struct Case {
        uint32_t side;
        bool fullSize;
        int32_t width, height;
        int32_t margins[4];
    };
    // At the sides the caption has its own width 8504 and the object's height 3000. Above and
    // below it takes the object's width and height 0; at full size the object's left and right
    // margins are added, 5000 + 10 + 20 = 5030.
    const Case cases[] = {
        {PLVCAPTION_LEFT, false, 8504, 3000, {10, 850, 30, 40}},
        {PLVCAPTION_RIGHT, false, 8504, 3000, {850, 20, 30, 40}},
        {PLVCAPTION_TOP, false, 5000, 0, {10, 20, 30, 850}},
        {PLVCAPTION_BOTTOM, true, 5030, 0, {10, 20, 850, 40}},
    };
    // The paper uses the size of the gap without its sign, so -850 still gives margins of 850.
    caption._SetGap(-850);
    for (const Case& c : cases) {
        caption._SetSide(c.side);
        caption._SetFullSize(c.fullSize);
        // The height starts at -5 so that the 0 expected above and below is seen to be written.
        int32_t width = 0, height = -5, margins[4] = {};
        ASSERT_TRUE(caption._GetPaperInfo(0, &width, &height, margins));
        EXPECT_EQ(width, c.width) << c.side;
        EXPECT_EQ(height, c.height) << c.side;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(margins[i], c.margins[i]) << c.side << " margin " << i;
    }

    // A caption that was never initialised has no object to measure, so it reports failure.
    CPlvCaption orphan;
    int32_t width = 0, height = 0;
    EXPECT_FALSE(orphan._GetPaperInfo(0, &width, &height, nullptr));
}

// The widths 40000 and 70000 do not fit a signed and an unsigned 16-bit value, so either direction
// would show a narrowing.
TEST_F(CaptionTest, WidthTravelsWhole)
{
    caption._SetWidth(40000);
    CKwzParameterSet out(PlvCreateParameterSetInline(1), false);
    ASSERT_TRUE(caption._GetProperty(&out));
    EXPECT_EQ(out.GetInt(PLVCAPTION_ITEM_WIDTH), 40000);
    EXPECT_EQ(out.GetUInt(PLVCAPTION_ITEM_SIDE), PLVCAPTION_BOTTOM);
    EXPECT_EQ(out.GetInt(PLVCAPTION_ITEM_GAP), 850);

    CKwzParameterSet in(PlvCreateParameterSetInline(1), false);
    in.SetInt(PLVCAPTION_ITEM_WIDTH, 4, 70000);
    // 6 is 110 in binary and its low two bits give 2, the top side; 3 is 11 and its low bit
    // switches full size on. Higher bits are ignored.
    in.SetUInt(PLVCAPTION_ITEM_SIDE, 6, 6);      // low two bits: side 2
    in.SetUInt(PLVCAPTION_ITEM_FULLSIZE, 6, 3);  // low bit: full size
    in.SetInt(PLVCAPTION_ITEM_GAP, 3, -200);
    ASSERT_TRUE(caption._SetProperty(in));
    EXPECT_EQ(caption._GetWidth(), 70000);
    EXPECT_EQ(caption._GetSide(), PLVCAPTION_TOP);
    EXPECT_TRUE(caption._GetFullSize());
    // The property keeps the sign of the gap; the paper calculation is what drops it.
    EXPECT_EQ(caption._GetGap(), -200);
}

TEST_F(CaptionTest, LayoutWidthComesFromTheSide)
{
    // The recorder is not passed to the caption; while it exists, layout calls reach it.
    RecordingFormatter formatter;
    caption._SetFullSize(true);
    caption._Formatting(nullptr);
    ASSERT_EQ(formatter.calls.size(), 1u);
    // The computed width plus the left and right margins: 6000 + 10 + 20 = 6030. The text itself
    // is laid out with a left margin of 0.
    EXPECT_EQ(formatter.calls[0].width, 6030);
    EXPECT_EQ(formatter.calls[0].height, 0);
    EXPECT_EQ(formatter.calls[0].margins[0], 0);
    EXPECT_EQ(caption._GetLastWidth(), 6030);

    caption._Formatting(nullptr);  // same width, nothing stale
    EXPECT_EQ(formatter.calls.size(), 1u);

    // At the side the full-size flag no longer counts and the own width 8504 applies. It differs
    // from the last width 6030, so the formatter runs again.
    caption._SetSide(PLVCAPTION_LEFT);
    caption._Formatting(nullptr);
    ASSERT_EQ(formatter.calls.size(), 2u);
    EXPECT_EQ(formatter.calls[1].width, 8504);
}

TEST_F(CaptionTest, RecordAndSnapshotKeepTheGeometry)
{
    caption._SetSide(PLVCAPTION_RIGHT);
    // Chosen beyond 16 bits, and the gap below negative, so that a lost high part or sign would
    // show after reading.
    caption._SetWidth(123456);
    caption._SetGap(-77);
    caption._SetLineWrap(PLVLINEWRAP_GRIP);

    MemArchive record;
    record.Write<CKwzDataBlock>([&](CKwzDataBlock& b) {
        b.BeginRecord(122);
        caption._ArchiveProperty(b, &shape);
        b.EndRecord();
    });
    MemArchive snapshot;
    snapshot.Write([&](CKwzArchive& a) { caption._SaveSnapshot(a, nullptr); });
    EXPECT_EQ(snapshot.Size(), 4u + 4u + 4u + 2u);

    CPlvCaption read;
    record.Read<CKwzDataBlock>([&](CKwzDataBlock& b) {
        // The number must match the one given to BeginRecord. The reading caption was never
        // initialised; the shape passed in serves as its parent.
        ASSERT_EQ(b.ReadRecord(122), 122u);
        read._ArchiveProperty(b, &shape);
    });
    EXPECT_EQ(read._GetSide(), PLVCAPTION_RIGHT);
    EXPECT_EQ(read._GetWidth(), 123456);
    EXPECT_EQ(read._GetGap(), -77);
    EXPECT_EQ(read._GetLineWrap(), PLVLINEWRAP_GRIP);

    // Changed after the snapshot was taken, so the right side found below can come from the
    // restore alone.
    caption._SetSide(PLVCAPTION_TOP);
    snapshot.Read([&](CKwzArchive& a) { caption._RestoreSnapshot(a, nullptr); });
    EXPECT_EQ(caption._GetSide(), PLVCAPTION_RIGHT);
    EXPECT_EQ(caption._GetWidth(), 123456);
    // Restored geometry may not fit the existing layout, so the caption must ask for an update.
    EXPECT_TRUE(caption._UpdateRequired());
}

TEST_F(CaptionTest, WithoutParentNothingIsRecorded)
{
    MemArchive record;
    record.Write<CKwzDataBlock>([&](CKwzDataBlock& b) {
        b.BeginRecord(122);
        caption._ArchiveProperty(b, nullptr);
        b.EndRecord();
    });
    EXPECT_EQ(record.Size(), 4u);  // the header alone
}

TEST_F(CaptionTest, CopyTakesGeometryAndForgetsTheLastWidth)
{
    RecordingFormatter formatter;
    caption._SetWidth(9000);
    caption._Formatting(nullptr);
    // Makes sure the source really has a layout width; otherwise the -1 of the copy would prove
    // nothing.
    ASSERT_NE(caption._GetLastWidth(), -1);
    CPlvCaption copy;
    ASSERT_TRUE(copy._CopyProperty(nullptr, &caption, &shape));
    EXPECT_EQ(copy._GetWidth(), 9000);
    EXPECT_EQ(copy._GetSide(), PLVCAPTION_BOTTOM);
    EXPECT_EQ(copy._GetLastWidth(), -1);
    // The copy is tied to the shape passed in, without an _Init of its own.
    EXPECT_EQ(copy._GetBaseCtrl(), &shape);

    PLVPGLO pglo;
    pglo.m_margins[0] = 5;
    // Reached through the list base, as the formatter calls it.
    CPlvList& asList = caption;
    // The caption supplies no first page layout: it answers false, and the margin set beforehand
    // stays as it was.
    EXPECT_FALSE(asList._GetFirstPageLayout(&pglo));
    EXPECT_EQ(pglo.m_nContentWidth, -1);
    EXPECT_EQ(pglo.m_nPaperHeight, -1);
    EXPECT_EQ(pglo.m_margins[0], 5);
}

}  // namespace
