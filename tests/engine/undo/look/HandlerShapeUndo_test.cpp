// Shapes applied through the controller's real presentation handlers and recorded with
// the real undo items: undone, then redone through the same handlers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/edit/CPlvPictureShapeHandler.h"
#include "engine/edit/CPlvPresentShapeHandler.h"
#include "engine/edit/CPlvSomaShapeHandler.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/undo/PLVUNDOITEMINFO.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/PresentShapeKit.h"
#include "tests/engine/undo/look/support/LookUndoKit.h"

namespace {

// Gives topics, boundaries, pictures and the background new shapes through the handlers, then runs
// the whole history back and forth. Starting shapes differ from object to object, so an id given
// back to the wrong one shows in its fill or line width. UndoAll and RedoAll work on the same
// list: undo leaves the items in it, and redo relies on finding them there. The changes name a
// single property, which lets the tests check that the others survive.
constexpr uint32_t kPrsh = 0x70727368;
constexpr uint32_t kBups = 0x62757073;
constexpr uint32_t kPips = 0x70697073;

class HandlerShapeTest : public PresentShapeTest {
protected:
    // The items hold contexts of the drawing double, which goes before the sheet.
    ~HandlerShapeTest() override
    {
        for (IPlvUndoItem* item : Undo().items)
            item->Release();
        // Emptied so that no pointer to a released item stays in the list when the base class is
        // torn down.
        Undo().items.clear();
    }
    // Undoes the recorded items newest first; then redoes them oldest first with
    // recording suspended, as the undo manager runs them.
    bool UndoAll()
    {
        bool all = true;
        // The call stands before "&& all", so the remaining items are still undone after one has
        // failed.
        for (auto item = Undo().items.rbegin(); item != Undo().items.rend(); ++item)
            all = (*item)->Undo(marker) && all;
        return all;
    }
    bool RedoAll()
    {
        // The count is taken first and the loop goes by index, because an item recorded during
        // redo would lengthen the list and could invalidate iterators. Such an item also makes the
        // result false.
        const size_t recorded = Undo().items.size();
        Undo().suspended = 1;
        bool all = true;
        for (size_t i = 0; i < recorded; ++i)
            all = Undo().items[i]->Redo(marker, 0) && all;
        Undo().suspended = 0;
        return all && Undo().items.size() == recorded;
    }
    std::vector<int> Fills(int type = 0) { return {Of(a, type).fill, Of(b, type).fill, Of(c, type).fill}; }

    ScopedLookUndo kinds;
};

}  // namespace

TEST_F(HandlerShapeTest, SelectedTopicShapesAndBranchLinesComeBackAndGoAgain)
{
    // Type 0 is the topic's own shape and type 1 its branch line. Both start with the fills 7, 8
    // and 9, so one expected list serves for both after undo.
    for (int type : {0, 1}) {
        Give(a, ShapeValue{PRESENT_FILL_SOLID, 25, 7, 0}, type);
        Give(b, ShapeValue{PRESENT_FILL_SOLID, 50, 8, 0}, type);
        Give(c, ShapeValue{PRESENT_FILL_SOLID, 25, 9, 0}, type);
    }
    // C stays unselected and has to keep its fill of 9 throughout.
    SelectTopics({a, b});
    ASSERT_TRUE(marker->_GetDrawShapeHandler()->_SetProperties(Fill(3).GetInterface()));
    ASSERT_TRUE(marker->_GetFiberShapeHandler()->_SetProperties(Fill(4).GetInterface()));
    ASSERT_EQ(Fills(0), (std::vector<int>{3, 3, 9}));
    ASSERT_EQ(Fills(1), (std::vector<int>{4, 4, 9}));
    // Other kinds may be recorded beside the shape items, so only the shape codes are picked out,
    // and their number is left open.
    std::vector<uint32_t> shapes;
    for (uint32_t code : Codes())
        if (code == kPrsh)
            shapes.push_back(code);
    ASSERT_FALSE(shapes.empty());

    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(Fills(0), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(Fills(1), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(Of(b).lineWidth, 50) << "the other parts come back with the fill";
    ASSERT_TRUE(RedoAll());
    EXPECT_EQ(Fills(0), (std::vector<int>{3, 3, 9}));
    EXPECT_EQ(Fills(1), (std::vector<int>{4, 4, 9}));
}

TEST_F(HandlerShapeTest, EveryBoundaryOfATopicComesBackAndGoesAgain)
{
    auto* first = new CPlvSomaBoundary;
    auto* second = new CPlvSomaBoundary;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), b, nullptr, first);
    root->_InsertSubSoma(root->_GetRootNerveCtx(), b, first, second);
    Give(first, ShapeValue{PRESENT_FILL_SOLID, 10, 5, 0});
    Give(second, ShapeValue{PRESENT_FILL_SOLID, 20, 6, 0});
    // The context carries the line width alone, so the fills 5 and 6 have to survive the change.
    MergingShapeCtx context;
    bool nothing = true;
    ASSERT_TRUE(context.SetParameterSet(Line(77).GetInterface(), &nothing));
    // No item is named, which means every boundary of the topic; one undo item has to cover both.
    ASSERT_TRUE(marker->_GetBoundaryShapeHandler()->_SetPresentShape(root, b, nullptr, &context));
    ASSERT_EQ(Codes(), std::vector<uint32_t>{kBups});
    ASSERT_EQ(Of(first).lineWidth, 77);
    ASSERT_EQ(Of(second).lineWidth, 77);

    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(Of(first).lineWidth, 10);
    EXPECT_EQ(Of(second).lineWidth, 20);
    EXPECT_EQ(Of(second).fill, 6);
    ASSERT_TRUE(RedoAll());
    EXPECT_EQ(Of(first).lineWidth, 77);
    EXPECT_EQ(Of(second).lineWidth, 77);
    EXPECT_EQ(Of(second).fill, 6) << "the context specifies the line only";
}

// C has no picture: its topic records nothing (a picture item of no picture cannot be
// made) and the topics after it still change.
TEST_F(HandlerShapeTest, ThePicturesOfSelectedTopicsComeBackAndGoAgain)
{
    std::vector<CPlvSomaPicture*> pictures;
    // A gets two pictures and B one. The width is taken from the list's size before the picture is
    // added, which gives 10, 11 and 12 in this order.
    for (CPlvNeuron* topic : {a, a, b}) {
        auto* picture = new CPlvSomaPicture;
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, picture);
        Give(picture, ShapeValue{PRESENT_FILL_SOLID, 10 + static_cast<int>(pictures.size()), 5, 0});
        pictures.push_back(picture);
    }
    const auto lines = [&] {
        std::vector<int> widths;
        for (CPlvSomaPicture* picture : pictures)
            widths.push_back(Of(picture).lineWidth);
        return widths;
    };
    SelectTopics({b, a, c});
    ASSERT_TRUE(marker->_GetPictureShapeHandler()->_SetProperties(Line(77).GetInterface()));
    // Three pictures changed but only two picture items: A's two pictures share one, B has its
    // own, and C adds none.
    ASSERT_EQ(Codes(), (std::vector<uint32_t>{PlvUndoTypeCode("selt"), kPips, kPips}));
    ASSERT_EQ(lines(), (std::vector<int>{77, 77, 77}));

    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(lines(), (std::vector<int>{10, 11, 12}));
    ASSERT_TRUE(RedoAll());
    EXPECT_EQ(lines(), (std::vector<int>{77, 77, 77}));
    EXPECT_EQ(Of(pictures[2]).fill, 5) << "the line alone was applied";
}

TEST_F(HandlerShapeTest, TheControllersThemeColoursAndBackgroundComeBackAndGoAgain)
{
    const uint64_t before = sheet._GetThemeColor()->_GetRawColor(5);
    CKwzParameterSet colors(KwzCreateParameterSet(PLVSET_THEME_COLOR), false);
    ASSERT_TRUE(colors.SetUInt64(PLV_THEMECOLOR_ITEM_FIRST + 5, 10, 0x123456));
    ASSERT_TRUE(marker->_SetThemeColor(0, colors.GetInterface()));

    // Find hands out a reference of its own. It is given back only after the sheet has taken the
    // shape, since a shape that nothing refers to need not stay in the table.
    const uint32_t plain = drawing.table.Find(ShapeValue{PRESENT_FILL_SOLID, 15, 2, 0});
    sheet._SetBackgroundPresentShapeID(plain, false);
    drawing.table.ReleaseShape(plain);
    ASSERT_TRUE(marker->_SetBackgroundShape(false, Line(33).GetInterface()));
    ASSERT_EQ(Codes(), (std::vector<uint32_t>{PlvUndoTypeCode("tclr"), PlvUndoTypeCode("mbps")}));
    // The colour is read back after the change and used as the expected result of redo, so the
    // test relies on no particular stored form.
    const uint64_t changed = sheet._GetThemeColor()->_GetRawColor(5);
    ASSERT_NE(changed, before);
    ASSERT_EQ(drawing.table.Value(sheet._GetBackgroundPresentShapeID()).lineWidth, 33);

    ASSERT_TRUE(UndoAll());
    EXPECT_EQ(sheet._GetThemeColor()->_GetRawColor(5), before);
    // The same id comes back, not merely an equal shape: the item kept the old shape in the table
    // while the sheet was using another.
    EXPECT_EQ(sheet._GetBackgroundPresentShapeID(), plain);
    ASSERT_TRUE(RedoAll());
    EXPECT_EQ(sheet._GetThemeColor()->_GetRawColor(5), changed);
    EXPECT_EQ(drawing.table.Value(sheet._GetBackgroundPresentShapeID()).lineWidth, 33);
    EXPECT_EQ(drawing.table.Value(sheet._GetBackgroundPresentShapeID()).fill, 2) << "the line alone was applied";
    // The drawing double goes before the sheet, so the sheet gives up its background while the
    // table still exists.
    sheet._SetBackgroundPresentShapeID(0, false);
}
