// The range-tag handlers over a controller's selection: the controller's table of kinds,
// the read of a kind's value and its item, the apply with its undo record over the
// stretch the kind takes, the bare caret, and the caller's walk.
#include "engine/edit/CPlvRangeTagShapeHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/select/range/CPlvRange.h"
#include "engine/select/range/CPlvSelMan.h"
#include "engine/text/char/CPlvRangeTagShapeCtx.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/para/CKwzRangeTagBuf.h"
#include "tests/engine/edit/support/TextHandlerKit.h"

namespace {

// 'rtsh' as the handler records it: the span and the context's kind and value.
class RangeTagShapeItem : public TextShapeItem<IPlvUndoItemRangeTagShape, 0x72747368> {
public:
    uint32_t from = 0;
    uint32_t to = 0;
    uint32_t kind = 0;
    uint32_t value = 0;
    bool _Init(IPlvMarker*, const CPlvListPos& start, const CKwzParaPos& end,
               const CPlvRangeTagShapeCtx& context) override
    {
        from = start._GetPos();
        to = end._GetPos();
        kind = context._GetRangeTagType();
        value = context._GetRangeTagShape();
        return s_initAnswer;
    }
};

class RangeTagHandlerTest : public TextHandlerTest {
protected:
    RangeTagHandlerTest() { Write(a, L"abcdef"); }

    static IPlvUndoItemRangeTagShape* NewRangeTagShape() { return new RangeTagShapeItem(); }
    static uint32_t SetOf(uint32_t kind) { return kind == 2 ? 558 : 557; }
    static uint32_t ItemOf(uint32_t kind) { return kind == 129 ? 0x4001 : 0x4000; }
    static CKwzParameterSet Value(uint32_t kind, uint32_t value)
    {
        CKwzParameterSet set(KwzCreateParameterSet(SetOf(kind)), false);
        EXPECT_TRUE(set.SetUInt(ItemOf(kind), 8, value));
        return set;
    }
    // The kind's value at every cell of the paragraph; -1 without a tag.
    static std::vector<int32_t> Values(CPlvPara* para, uint32_t kind)
    {
        std::vector<int32_t> values;
        for (uint32_t i = 0; i < para->_GetCharCount(); ++i) {
            CPlvRangeTagShape shape;
            shape._SetRangeTagType(kind);
            para->_GetRangeTagShape(i, shape);
            values.push_back(static_cast<int32_t>(shape._GetRangeTagShape()));
        }
        return values;
    }
    static void Tag(CPlvPara* para, uint32_t start, uint32_t end, uint32_t kind, uint32_t value)
    {
        ASSERT_TRUE(para->_SetRangeTag(start, end, CKwzRangeTagBuf::_MakeTag(kind, value)));
    }
    std::vector<RangeTagShapeItem*> Records()
    {
        std::vector<RangeTagShapeItem*> records;
        for (IPlvUndoItem* item : Undo().items)
            if (auto* record = dynamic_cast<RangeTagShapeItem*>(item))
                records.push_back(record);
        return records;
    }

    PlvTextShapeUndoMaker::Scoped rangeTagMaker{
        PLVTEXTSHAPEUNDOMAKER{NewCharShape, NewParaShape, NewParaNumbering, NewRangeTagShape}};
};

TEST_F(RangeTagHandlerTest, TheControllerKeepsOneHandlerPerKind)
{
    std::vector<IPlvRangeTagShapeHandler*> made;
    for (uint32_t kind : {2u, 129u, 130u}) {
        IPlvRangeTagShapeHandler* handler = marker->_GetRangeTagShapeHandler(kind);
        ASSERT_NE(handler, nullptr) << kind;
        EXPECT_EQ(handler->_GetRangeTagType(), kind);
        EXPECT_EQ(marker->_GetRangeTagShapeHandler(kind), handler) << "kept";
        made.push_back(handler);
    }
    EXPECT_NE(made[0], made[1]);
    EXPECT_NE(made[1], made[2]);
    for (uint32_t kind : {0u, 1u, 3u, 128u, 131u})
        EXPECT_EQ(marker->_GetRangeTagShapeHandler(kind), nullptr) << kind;
}

// Each kind reads and writes its own set and item; differing runs read as no value.
TEST_F(RangeTagHandlerTest, EachKindReadsAndWritesItsSetAndItem)
{
    SelectTopics({a});
    for (uint32_t kind : {2u, 129u, 130u}) {
        SCOPED_TRACE(kind);
        Tag(Para(a), 0, 7, kind, 5);
        IPlvRangeTagShapeHandler* handler = marker->_GetRangeTagShapeHandler(kind);
        CKwzParameterSet read(handler->_GetProperties(), true);
        ASSERT_FALSE(read.IsEmpty());
        EXPECT_EQ(read.GetSetID(), SetOf(kind));
        EXPECT_EQ(read.GetUInt(ItemOf(kind)), 5u);
        EXPECT_EQ(read.GetItemCount(), 1) << "only the kind's own item";
        CKwzParameterSet nine = Value(kind, 9);
        ASSERT_TRUE(handler->_SetProperties(nine.GetInterface(), true));
        std::vector<int32_t> expected(7, 9);
        if (kind == 2)
            expected.back() = 5;
        EXPECT_EQ(Values(Para(a), kind), expected);
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(Records()[0]->kind, kind);
        EXPECT_EQ(Records()[0]->value, 9u);
        EXPECT_EQ(CKwzParameterSet(handler->_GetProperties(), true).GetUInt(ItemOf(kind)), 9u) << "read again";
        // The handler hears no change made elsewhere; its own apply makes it read again.
        ASSERT_TRUE(handler->_SetProperties(nine.GetInterface(), true));
        Tag(Para(a), 2, 3, kind, 1);
        EXPECT_FALSE(CKwzParameterSet(handler->_GetProperties(), true).ItemExist(ItemOf(kind))) << "9, 1, 9";
        for (IPlvUndoItem* item : Undo().items)
            item->Release();
        Undo().items.clear();
    }
}

TEST_F(RangeTagHandlerTest, ASetWithoutTheKindsItemChangesNothing)
{
    IPlvRangeTagShapeHandler* handler = marker->_GetRangeTagShapeHandler(129);
    SelectTopics({a});
    CKwzParameterSet other = Value(130, 4);
    EXPECT_TRUE(handler->_SetProperties(other.GetInterface(), true));
    EXPECT_TRUE(handler->_SetPropertiesAtCaret(other.GetInterface(), true));
    EXPECT_EQ(Values(Para(a), 129), std::vector<int32_t>(7, -1));
    EXPECT_TRUE(Undo().items.empty());
}

// Over a whole topic text kind 2 stops before the paragraph's trailing cells; kinds 129
// and 130 take them in.
TEST_F(RangeTagHandlerTest, OnlyKind2StopsBeforeTheTrailingCells)
{
    for (uint32_t kind : {2u, 129u, 130u}) {
        SCOPED_TRACE(kind);
        SelectTopics({a});
        CKwzParameterSet three = Value(kind, 3);
        ASSERT_TRUE(marker->_GetRangeTagShapeHandler(kind)->_SetProperties(three.GetInterface(), false));
        std::vector<int32_t> expected(7, 3);
        if (kind == 2)
            expected.back() = -1;
        EXPECT_EQ(Values(Para(a), kind), expected);
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(Records()[0]->to, kind == 2 ? 6u : 7u);
        for (IPlvUndoItem* item : Undo().items)
            item->Release();
        Undo().items.clear();
    }
}

// A bare caret: inside the text only the caret is redrawn; at the last caret position
// the value goes to the cells after it; the caret apply takes the next character.
TEST_F(RangeTagHandlerTest, ABareCaretAppliesOnlyAtTheParagraphsEdges)
{
    IPlvRangeTagShapeHandler* handler = marker->_GetRangeTagShapeHandler(130);
    CKwzParameterSet two = Value(130, 2);
    CaretAt(a, 0, 3);
    ASSERT_TRUE(handler->_SetProperties(two.GetInterface(), true));
    EXPECT_EQ(Values(Para(a), 130), std::vector<int32_t>(7, -1));
    EXPECT_TRUE(Undo().items.empty());
    CaretAt(a, 0, 0);
    ASSERT_TRUE(handler->_SetProperties(two.GetInterface(), true));
    EXPECT_EQ(Values(Para(a), 130), std::vector<int32_t>(7, -1)) << "the paragraph starts with text";
    CaretAt(a, 0, 6);
    ASSERT_TRUE(handler->_SetProperties(two.GetInterface(), true));
    EXPECT_EQ(Values(Para(a), 130), (std::vector<int32_t>{-1, -1, -1, -1, -1, -1, 2}));
    CaretAt(a, 0, 2);
    ASSERT_TRUE(handler->_SetPropertiesAtCaret(two.GetInterface(), true));
    EXPECT_EQ(Values(Para(a), 130), (std::vector<int32_t>{-1, -1, 2, -1, -1, -1, 2}));
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[1]->from, 2u);
    EXPECT_EQ(Records()[1]->to, 3u);
    // The caret's own value reads as specified, none as -1.
    CaretAt(a, 0, 2);
    EXPECT_EQ(CKwzParameterSet(handler->_GetProperties(), true).GetUInt(0x4000), 2u);
}

// A paragraph led by a column definition: a caret at its first caret position gives the
// value to the leading cells before it.
TEST_F(RangeTagHandlerTest, ACaretAfterLeadingCellsAppliesToThem)
{
    CaretAt(a, 0, 0);
    Undo().suspended = 1;
    ASSERT_TRUE(marker->_InsertCtrl(false, PLVCTRLID_COLDEF, nullptr));
    Undo().suspended = 0;
    ASSERT_EQ(Para(a)->_GetChar(0), KWZ_CH_COLDEF);
    CaretAt(a, 0, KWZ_CTRL_CHAR_UNITS);
    CKwzParameterSet two = Value(130, 2);
    ASSERT_TRUE(marker->_GetRangeTagShapeHandler(130)->_SetProperties(two.GetInterface(), true));
    std::vector<int32_t> expected(Para(a)->_GetCharCount(), -1);
    std::fill(expected.begin(), expected.begin() + KWZ_CTRL_CHAR_UNITS, 2);
    EXPECT_EQ(Values(Para(a), 130), expected);
}

// The caller's walk sees every run of the selection and changes one through the handler,
// recorded when asked.
TEST_F(RangeTagHandlerTest, TheCallersWalkChangesARunWithItsRecord)
{
    Tag(Para(a), 2, 4, 129, 6);
    IPlvRangeTagShapeHandler* handler = marker->_GetRangeTagShapeHandler(129);
    SelectTopics({a});
    struct Seen {
        std::vector<int32_t> values;
    } seen;
    auto visit = [](IPlvRangeTagShape* shape, IPlvRangeTagShapeHandler* walker, int64_t data) -> signed char {
        auto* log = reinterpret_cast<Seen*>(data);
        log->values.push_back(static_cast<int32_t>(shape->GetRangeTagShape()));
        if (static_cast<int32_t>(shape->GetRangeTagShape()) != 6)
            return 1;
        CKwzParameterSet eight = Value(129, 8);
        return walker->_ChangeShapeSet(eight.GetInterface()) ? 1 : 0;
    };
    ASSERT_TRUE(handler->_DoScan(visit, reinterpret_cast<int64_t>(&seen), true));
    EXPECT_EQ(seen.values, (std::vector<int32_t>{-1, 6, -1}));
    EXPECT_EQ(Values(Para(a), 129), (std::vector<int32_t>{-1, -1, 8, 8, -1, -1, -1}));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0]->from, 2u);
    EXPECT_EQ(Records()[0]->to, 4u);
    // Outside a walk there is no run to change.
    CKwzParameterSet eight = Value(129, 8);
    EXPECT_FALSE(handler->_ChangeShapeSet(eight.GetInterface()));
}

}  // namespace
