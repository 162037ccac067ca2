// The controller's numbered commands on selected shape objects: what each collects, the
// z-order moves, text wrap, locking and unlocking, and the items they record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeObjectList.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "engine/undo/PlvShapeObjectUndoItems.h"
#include "tests/engine/edit/support/MarkerTextFixture.h"

namespace {

constexpr uint32_t kSelt = 0x73656C74;
constexpr uint32_t kSola = 0x736F6C61;
constexpr uint32_t kSozo = 0x736F7A6F;
constexpr uint32_t kSpsc = 0x73707363;
constexpr uint32_t kCtpr = 0x63747072;

// What the shape-object items were given.
struct Recorded {
    uint32_t code;
    int32_t first;
    int32_t second;
    int32_t third;
};
std::vector<Recorded>* g_recorded = nullptr;

template <class I, uint32_t Code>
class RecordingItem : public PlvTestUndoItem<I> {
public:
    uint32_t GetTypeCode() override { return Code; }

protected:
    static bool Note(int32_t first, int32_t second, int32_t third)
    {
        g_recorded->push_back(Recorded{Code, first, second, third});
        return true;
    }
};
class LayerItem : public RecordingItem<IPlvUndoItemShapeObjectLayer, kSola> {
public:
    bool _Init(IPlvMarker*, CPlvShapeObject* object, uint32_t oldWrap, uint32_t newWrap) override
    {
        return Note(object->_GetZOrder(), static_cast<int32_t>(oldWrap), static_cast<int32_t>(newWrap));
    }
};
class ZOrderItem : public RecordingItem<IPlvUndoItemShapeObjectZOrder, kSozo> {
public:
    bool _Init(IPlvMarker*, int32_t oldZOrder, int32_t target, int32_t count) override
    {
        return Note(oldZOrder, target, count);
    }
};
class PosSizeConItem : public RecordingItem<IPlvUndoItemShapeObjectPosSizeCon, kSpsc> {
public:
    bool _Init(IPlvMarker*, uint32_t id, uint32_t count) override
    {
        return Note(static_cast<int32_t>(id), static_cast<int32_t>(count), 0);
    }
};

IPlvUndoItemSelection* NewSelection()
{
    return new SelectionItem();
}

// Four generic shape objects in A's title, z-orders 0 to 3, all floating on page 1: P0 and
// P1 overlap, P2 and P3 stand elsewhere on the page.
class ShapeObjectCommandTest : public MarkerTextTest {
protected:
    ShapeObjectCommandTest()
    {
        g_recorded = &recorded;
        CPlvList* title = Write(L"abcd");
        const CKwzRect rects[] = {{0, 0, 1000, 1000}, {500, 500, 1500, 1500}, {5000, 0, 6000, 1000},
                                  {8000, 0, 9000, 1000}};
        for (int i = 0; i < 4; ++i) {
            auto* object = new CPlvGenShapeObject();
            EXPECT_TRUE(object->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
            EXPECT_TRUE(title->_InsertCtrlEx(Para(0), static_cast<uint32_t>(i) * KWZ_CTRL_CHAR_UNITS, object));
            object->_SetZOrder(i);
            CPlvShapePlacement* placement = object->_PreparePlacement(0);
            placement->_SetHorzPos(static_cast<int32_t>(rects[i].left));
            placement->_SetVertPos(static_cast<int32_t>(rects[i].top));
            placement->_SetConSize(static_cast<int32_t>(rects[i].Width()), static_cast<int32_t>(rects[i].Height()));
            placement->_SetSizeX(static_cast<int32_t>(rects[i].Width()));
            placement->_SetSizeY(static_cast<int32_t>(rects[i].Height()));
            placement->_SetPageShown(1);
            object->_SetHasInvalidPlacement(false);
            objects.push_back(object);
        }
        Relink();
    }
    ~ShapeObjectCommandTest() override { g_recorded = nullptr; }

    void Select(std::initializer_list<int> which)
    {
        for (int i : which)
            ASSERT_TRUE(marker->_GetRange()->_SelectCtrl(objects[static_cast<size_t>(i)]));
    }
    // The objects by z-order, as their indices.
    std::vector<int> Stack() const
    {
        std::vector<int> order(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
            order[static_cast<size_t>(objects[i]->_GetZOrder())] = static_cast<int>(i);
        return order;
    }
    void ClearHistory()
    {
        for (IPlvUndoItem* item : Undo().items)
            item->Release();
        Undo().items.clear();
    }
    std::vector<uint32_t> Codes()
    {
        std::vector<uint32_t> codes;
        for (IPlvUndoItem* item : Undo().items)
            codes.push_back(item->GetTypeCode());
        return codes;
    }

    std::vector<CPlvGenShapeObject*> objects;
    std::vector<Recorded> recorded;
    PlvSelectionUndoMaker::Scoped selectionMaker{PLVSELECTIONUNDOMAKER{NewSelection}};
    PlvShapeObjectUndoMaker::Scoped shapeMaker{PLVSHAPEOBJECTUNDOMAKER{
        .newShapeObjectLayer = []() -> IPlvUndoItemShapeObjectLayer* { return new LayerItem(); },
        .newShapeObjectPosSizeCon = []() -> IPlvUndoItemShapeObjectPosSizeCon* { return new PosSizeConItem(); },
        .newShapeObjectZOrder = []() -> IPlvUndoItemShapeObjectZOrder* { return new ZOrderItem(); }}};
};

TEST_F(ShapeObjectCommandTest, CollectionFollowsTheCommand)
{
    objects[1]->_SetTreatAsChar(true);
    objects[2]->_SetTextWrap(2);
    objects[3]->_SetLock(true);
    Select({0, 1, 2, 3});
    struct Case {
        const char* name;
        uint32_t id;
        int64_t count;
    };
    const Case cases[] = {
        {"z-order takes every shape object", 40493, 4},
        {"text wrap 2 skips the inline object and the one already wrapped so", 40498, 2},
        {"text wrap 0 skips the inline object", 40500, 3},
        {"lock skips the locked object", 40539, 3},
        {"alignment leaves the inline object out", 40517, 3},
        {"unlock needs no selection", 40540, 1},
        {"nudge takes every shape object", 40528, 4},
    };
    for (const Case& row : cases) {
        CPlvShapeObjectList list(marker);
        EXPECT_EQ(marker->_CollectShapeObjects(row.id, &list), row.count) << row.name;
        EXPECT_EQ(marker->_ShapeObjectCommand(1, row.id), row.count != 0) << row.name;
    }
    CPlvShapeObjectList list(marker);
    ASSERT_EQ(marker->_CollectShapeObjects(40493, &list), 4);
    EXPECT_EQ(list._GetAt(3), objects[0]) << "the first selected is the reference, last";
    EXPECT_EQ(list._GetAt(0), objects[1]);

    marker->_GetRange()->_CancelSelection(true);
    Select({1, 0, 2});
    EXPECT_EQ(marker->_CollectShapeObjects(40517, nullptr), 0) << "an inline object selected first";
    EXPECT_EQ(marker->_CollectShapeObjects(40491, nullptr), 3) << "is taken by the probe";
    objects[2]->_GetPlacementAt(0)->_SetPageShown(2);
    EXPECT_EQ(marker->_CollectShapeObjects(40520, nullptr), 0) << "objects on two pages";

    marker->_GetRange()->_CancelSelection(true);
    EXPECT_EQ(marker->_CollectShapeObjects(40493, nullptr), 0) << "nothing selected";
    EXPECT_FALSE(marker->_ShapeObjectCommand(0, 40493));
    EXPECT_TRUE(Undo().items.empty()) << "no recording level without objects";
}

TEST_F(ShapeObjectCommandTest, ZOrderMovesPastTheOverlappingObject)
{
    struct Case {
        const char* name;
        std::initializer_list<int> selected;
        uint32_t id;
        std::vector<int> stack;
        std::vector<Recorded> items;
    };
    const Case cases[] = {
        {"forward past the one overlapping object above", {0}, 40495, {1, 0, 2, 3}, {{kSozo, 0, 2, 4}}},
        {"forward with none overlapping: one place up", {2}, 40495, {0, 1, 3, 2}, {{kSozo, 2, 4, 4}}},
        {"backward below the overlapping object", {1}, 40496, {1, 0, 2, 3}, {{kSozo, 1, 0, 4}}},
        {"to the front keeps the selection's order", {1, 0}, 40493, {2, 3, 0, 1}, {{kSozo, 0, 4, 4}, {kSozo, 0, 4, 4}}},
        {"to the back", {3}, 40494, {3, 0, 1, 2}, {{kSozo, 3, 0, 4}}},
        {"the top object to the front records nothing", {3}, 40493, {0, 1, 2, 3}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i < 4; ++i)
            objects[static_cast<size_t>(i)]->_SetZOrder(i);
        recorded.clear();
        ClearHistory();
        marker->_GetRange()->_CancelSelection(true);
        Select(row.selected);
        ASSERT_TRUE(marker->_ShapeObjectCommand(0, row.id));
        EXPECT_EQ(Stack(), row.stack);
        ASSERT_EQ(recorded.size(), row.items.size());
        for (size_t i = 0; i < recorded.size(); ++i) {
            EXPECT_EQ(recorded[i].first, row.items[i].first) << "old z-order of item " << i;
            EXPECT_EQ(recorded[i].second, row.items[i].second) << "target of item " << i;
            EXPECT_EQ(recorded[i].third, row.items[i].third) << "count of item " << i;
        }
        EXPECT_EQ(Codes().front(), kSelt) << "the selection heads the group";
    }
}

TEST_F(ShapeObjectCommandTest, TextWrapRecordsEachChangedObject)
{
    objects[1]->_SetTreatAsChar(true);
    Select({0, 1, 2});
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40501));
    for (int i : {0, 2})
        EXPECT_EQ(objects[static_cast<size_t>(i)]->_GetTextWrap(), 4u);
    EXPECT_NE(objects[1]->_GetTextWrap(), 4u) << "an inline object keeps its wrap";
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kSelt, kSola, kSola}));
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].third, 4);
    EXPECT_FALSE(marker->_ShapeObjectCommand(1, 40501)) << "every object has that wrap now";

    PlvShapeObjectUndoMaker::Scoped none{PLVSHAPEOBJECTUNDOMAKER{}};
    const int trims = Undo().trims;
    EXPECT_FALSE(marker->_ShapeObjectCommand(0, 40500));
    EXPECT_EQ(Undo().trims, trims + 1) << "an item that cannot be made takes the history";
}

TEST_F(ShapeObjectCommandTest, LockAndUnlockThroughTheControlProperties)
{
    EXPECT_FALSE(marker->_ShapeObjectCommand(0, 40540)) << "nothing is locked";
    Select({0, 2});
    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40539));
    EXPECT_TRUE(objects[0]->_GetLock());
    EXPECT_TRUE(objects[2]->_GetLock());
    EXPECT_FALSE(objects[1]->_GetLock());
    EXPECT_EQ(marker->_GetRange()->_GetSelectionMode(), 0u) << "the selection is cancelled";
    EXPECT_EQ(Codes(), (std::vector<uint32_t>{kSelt, kCtpr, kCtpr}));

    ASSERT_TRUE(marker->_ShapeObjectCommand(0, 40540));
    for (CPlvGenShapeObject* object : objects)
        EXPECT_FALSE(object->_GetLock());
}

}  // namespace
