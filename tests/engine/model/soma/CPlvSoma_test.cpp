/*
 * Checks CPlvSoma, the item that sits in a map's topic, both detached and inside a small map. The
 * detached tests drive a TestSoma directly through ids, defaults, the binary and XML forms and
 * cloning. The map tests attach an item to the central topic, then follow how layout, placement,
 * detaching and shape changes travel up as invalid flags on the topic and the map. Since attaching
 * can itself leave marks, tests that check exact flags first call Settle and zero the topic's
 * flags. Shape tests count references in a stand-alone table, so an unbalanced reference shows up
 * as a wrong number.
 */
#include "engine/model/soma/CPlvSoma.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvViewContainer.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/params/support/TestBinDataManager.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/storage/support/ThrowModeGuard.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Despite its name, this is the id of the plain TestSoma items here too, not just of CountingSoma.
constexpr uint32_t kCountedKind = PlvMakeCtrlID("#so8");

// An item whose layout is counted.
class CountingSoma : public TestSoma {
public:
    explicit CountingSoma(uint32_t id = kCountedKind) : TestSoma(id) {}
    bool _Layout(CPlvSomaPlacement* placement, int32_t height, int32_t limit, CKwzSize* size, bool protect,
                 void* extra) override
    {
        // Counted before the base layout runs, so a layout that fails is counted as well.
        ++layouts;
        return TestSoma::_Layout(placement, height, limit, size, protect, extra);
    }
    int layouts = 0;
};

// A map whose central topic holds one item of each kind the test adds.
class SomaMapTest : public ::testing::Test, public TopicMap {
protected:
    // Builds an item of 1000 by 500 and inserts it into the central topic. The test keeps a bare
    // pointer and never deletes the item.
    template <class T = TestSoma>
    T* Attach(uint32_t id)
    {
        auto* item = new T(id);
        item->_SetDefault(Ctx(), nullptr);
        // Must follow _SetDefault, which with a context sets its own size (7200 by 1800) and would
        // overwrite this one.
        item->_InitSize(1000, 500);
        nerve._InsertSubSoma(Ctx(), head, nullptr, item);
        return item;
    }
};

// An id to start from, and whether _ValidateID is expected to swap it for a new one.
struct IdCase {
    const char* name;
    uint32_t id;
    bool replaced;
};

class ValidateID : public ::testing::TestWithParam<IdCase> {};

TEST_P(ValidateID, UnassignedIdsGetANewOne)
{
    TestSoma soma(kCountedKind);
    soma._SetItemID(GetParam().id);
    // The result is false in all three cases, even when the id was replaced, so it can't be used
    // to detect a change.
    EXPECT_FALSE(soma._ValidateID(nullptr));
    EXPECT_EQ(soma._GetItemID() != GetParam().id, GetParam().replaced);
    EXPECT_TRUE(PlvIsAssignedID(soma._GetItemID()));
}

// 0x80000000 and 0x40000000 both count as unassigned and are replaced; 5 is already assigned and
// must survive unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, ValidateID,
                         ::testing::Values(IdCase{"New", 0x80000000, true}, IdCase{"LowBitsZero", 0x40000000, true},
                                           IdCase{"Assigned", 5, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CPlvSoma, PlacementIsMadeOnRequestAndShared)
{
    TestSoma soma(kCountedKind);
    EXPECT_EQ(soma._GetPlacementCount(), 0);
    // Asking for index 3 of an empty list makes one placement, not four, and index 0 then returns
    // that same object. A new placement has width -1 until it is laid out.
    CPlvSomaPlacement* third = soma._GetPlacement(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(soma._GetPlacementCount(), 1);
    EXPECT_TRUE(third->_IsNew());
    EXPECT_EQ(third->_GetSizeX(), -1);
    EXPECT_EQ(soma._GetPlacement(0), third);
    // Resetting drops the placement and also marks both placement and size invalid, so the next
    // layout has to work them out again.
    soma._ResetPlacements(0);
    EXPECT_EQ(soma._GetPlacementCount(), 0);
    EXPECT_TRUE(soma._GetHasInvalidPlacement());
    EXPECT_TRUE(soma._GetHasInvalidSize());
}

TEST(CPlvSoma, DefaultsNeedAContext)
{
    TestSoma soma(kCountedKind);
    soma._SetWidth(11);
    soma._SetMargin(2, 5);
    // Without a context the call leaves width 11 and margin 5 alone; with the root's context
    // below, the same call resets them to 7200 and 0.
    soma._SetDefault(nullptr, nullptr);
    EXPECT_EQ(soma._GetWidth(), 11);
    EXPECT_EQ(soma._GetMargin(2), 5);
    CPlvMarkerNerve root;
    soma._SetDefault(root._GetRootNerveCtx(), nullptr);
    EXPECT_EQ(soma._GetWidth(), 7200);
    EXPECT_EQ(soma._GetHeight(), 1800);
    EXPECT_EQ(soma._GetMargin(2), 0);
    EXPECT_EQ(soma._GetRenderInfo()._GetCount(), 1);
}

TEST(CPlvSoma, RecordSeventySevenKeepsSizeMarginsAndFlags)
{
    TestSoma soma(kCountedKind);
    soma._SetDefault(nullptr, nullptr);
    soma._InitSize(1400, 700);
    soma._SetItemID(4321);
    soma._SetWidth(1234);
    soma._SetHeight(-5);
    soma._SetMargin(0, 10);
    soma._SetMargin(3, -40);
    soma._SetProtectSize(true);
    // Cleared on the source so that the true flag found after reading can't have been carried over
    // from it.
    soma._SetHasInvalidPlacement(false);
    // The item is stored in two passes: the header inside record 74, then the body after that
    // record is closed. The reader below has to repeat the same order, or it would meet the wrong
    // record.
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.BeginRecord(74);
        soma._Archive(block, true);
        block.EndRecord();
        soma._Archive(block, false);
    });

    BlockReader reader(bytes);
    reader->ReadRecord(74);
    TestSoma read(kCountedKind);
    read._Archive(*reader, true);
    reader->EndRecord();
    read._Archive(*reader, false);
    EXPECT_EQ(read._GetItemID(), 4321u);
    EXPECT_EQ(read._GetWidth(), 1234);
    // The binary form keeps negative values as they are: height -5 and margin -40 come back
    // unclamped, unlike in the XML form.
    EXPECT_EQ(read._GetHeight(), -5);
    EXPECT_EQ(read._GetMargin(0), 10);
    EXPECT_EQ(read._GetMargin(3), -40);
    EXPECT_TRUE(read._GetProtectSize());
    EXPECT_TRUE(read._GetHasInvalidPlacement());
    EXPECT_EQ(read._GetRect(0), soma._GetRect(0));
}

TEST(CPlvSoma, MissingRecordSeventySevenFailsTheRead)
{
    // The block holds record 78 and nothing else, so the body pass doesn't find the record it
    // needs.
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
        block.IncLevel();
        block.BeginRecord(78);
        block.EndRecord();
    });
    BlockReader reader(bytes);
    TestSoma read(kCountedKind);
    // With throw mode on, the failed read surfaces as a thrown uint32_t, which is what the next
    // line catches.
    ThrowModeGuard on(true);
    EXPECT_THROW(read._Archive(*reader, false), uint32_t);
}

TEST(CPlvSoma, XmlElementClampsSizesAndMargins)
{
    TestSoma soma(kCountedKind);
    soma._SetDefault(nullptr, nullptr);
    // Lengths are written in millimetres at roughly 283.5 units each, so 2834 becomes "10mm" and
    // the right margin of 567 becomes "2mm".
    soma._InitSize(2834, 2834);
    soma._SetItemID(99);
    soma._SetWidth(2834);
    soma._SetMargin(1, 567);
    XmlTestDoc out;
    soma._XMLArchive(out.block);
    const std::string text = out.Out();
    EXPECT_NE(text.find("<m:element m:id=\"99\""), std::string::npos) << text;
    EXPECT_NE(text.find("m:width=\"10mm\""), std::string::npos) << text;
    EXPECT_NE(text.find("m:marginRight=\"2mm\""), std::string::npos) << text;
    EXPECT_NE(text.find("<m:component"), std::string::npos) << text;

    XmlTestDoc in(
        "<m:root><m:element m:id=\"7\" m:width=\"2000mm\" m:marginLeft=\"50mm\" m:marginTop=\"-3mm\"/>"
        "</m:root>");
    TestSoma read(kCountedKind);
    read._SetHasInvalidPlacement(false);
    read._XMLArchive(in.block);
    EXPECT_EQ(read._GetItemID(), 7u);
    // Reading forces values into range: 2000mm is cut to the largest length, the 50mm left margin
    // to the largest margin, and the -3mm top margin is raised to 0.
    EXPECT_EQ(read._GetWidth(), PLVXML_MAX_LENGTH);
    EXPECT_EQ(read._GetMargin(0), PLVSOMA_MAX_MARGIN);
    EXPECT_EQ(read._GetMargin(2), 0);
    // Reading the element marks the placement invalid but leaves the size valid.
    EXPECT_TRUE(read._GetHasInvalidPlacement());
    EXPECT_FALSE(read._GetHasInvalidSize());
}

TEST(CPlvSoma, CloneOfADetachedItemTakesItsShapeAndSizes)
{
    // Declared first so that it is destroyed last, after the clone and the item that refer to its
    // shapes.
    ScopedPresentEngine present;
    TestSoma soma(kCountedKind);
    soma._SetDefault(nullptr, nullptr);
    soma._SetPresentShapeID(7, false);
    soma._SetWidth(3000);
    soma._SetMargin(2, 30);
    soma._SetProtectSize(true);
    soma._SetHasInvalidPlacement(false);
    std::unique_ptr<CPlvCtrl> copy(soma._Clone(nullptr));
    auto* clone = static_cast<TestSoma*>(static_cast<CPlvSomaComponent*>(copy.get()));
    EXPECT_EQ(clone->_GetParentNeuron(), nullptr);
    EXPECT_EQ(clone->_GetPresentShapeID(), 7u);
    // The item and its clone hold one reference each to shape 7.
    EXPECT_EQ(present.table.refs[7], 2);
    EXPECT_EQ(clone->_GetWidth(), 3000);
    EXPECT_EQ(clone->_GetMargin(2), 30);
    EXPECT_TRUE(clone->_GetProtectSize());
    // The clone starts with its placement invalid although the source's flag was cleared: sizes
    // are copied, layout state is not.
    EXPECT_TRUE(clone->_GetHasInvalidPlacement());
    EXPECT_TRUE(clone->_GetHasInvalidSize());
    // References are given back by _ReleaseCtrl, so the count falls from 2 to 0 while both objects
    // still exist.
    clone->_ReleaseCtrl(nullptr);
    soma._ReleaseCtrl(nullptr);
    EXPECT_EQ(present.table.refs[7], 0);
}

TEST_F(SomaMapTest, DetachingMarksTheTopicByKind)
{
    // (kind, mark on detaching)
    for (auto [id, mark] : {std::pair{PLVCTRLID_PICTURE, 0x105u}, std::pair{PLVCTRLID_HYPERLINK, 0x100u}}) {
        TestSoma* item = Attach(id);
        Settle();
        // Zeroed so that the checks below see just what _OnParentChange adds; attaching is then
        // expected to add nothing.
        head->_SetInvalidFlags(0, false);
        item->_OnParentChange(Ctx(), &nerve, head, PLVSOMA_ATTACHED);
        EXPECT_EQ(head->_GetInvalidFlags(), 0u);
        // Detaching a picture sets the bits 0x5 on top of the 0x100 that a hyperlink sets, and
        // clears the item's parent.
        item->_OnParentChange(Ctx(), &nerve, head, PLVSOMA_DETACHED);
        EXPECT_EQ(head->_GetInvalidFlags(), mark) << id;
        EXPECT_EQ(item->_GetParentNeuron(), nullptr);
        EXPECT_TRUE(nerve._HasInvalidMap());
        // The parent is set even without a context, which also puts the item back under its topic
        // after the detach.
        item->_OnParentChange(nullptr, &nerve, head, PLVSOMA_ATTACHED);
        EXPECT_EQ(item->_GetParentNeuron(), head);
    }
}

TEST_F(SomaMapTest, LayoutPlacesTheItemOnceUntilItChanges)
{
    auto* item = Attach<CountingSoma>(kCountedKind);
    item->_SetMargin(0, 10);
    item->_SetMargin(2, 20);
    item->_SetMargin(3, 5);
    CPlvSomaPlacement* placement = item->_GetPlacement(0);
    // The content stays 1000 wide while the placement adds the margins: 1000 + 10 = 1010 across
    // and 500 + 20 + 5 = 525 down.
    ASSERT_TRUE(item->_LayoutPlacement(Ctx(), placement, -1, -1, nullptr));
    EXPECT_EQ(item->layouts, 1);
    EXPECT_EQ(placement->_GetConSizeX(), 1000);
    EXPECT_EQ(placement->_GetSizeX(), 1010);
    EXPECT_EQ(placement->_GetSizeY(), 525);
    EXPECT_EQ(item->_GetWidth(), 1000);
    EXPECT_FALSE(item->_GetHasInvalidPlacement());
    EXPECT_FALSE(item->_GetHasInvalidSize());

    // Nothing has changed, so the call succeeds without reaching _Layout. The resize below makes
    // the item stale again, and the count goes to 2.
    ASSERT_TRUE(item->_LayoutPlacement(Ctx(), placement, -1, -1, nullptr));
    EXPECT_EQ(item->layouts, 1);
    item->_ResizeBy(100, 0);
    ASSERT_TRUE(item->_LayoutPlacement(Ctx(), placement, -1, -1, nullptr));
    EXPECT_EQ(item->layouts, 2);
    EXPECT_EQ(placement->_GetConSizeX(), 1100);
}

TEST_F(SomaMapTest, PlacementPositionsClimbToTheMap)
{
    TestSoma* item = Attach(kCountedKind);
    item->_SetMargin(2, 20);
    head->_GetMappingData(0)->m_horzOffset = 1000;
    head->_GetMappingData(0)->m_vertOffset = 2000;
    CKwzRect rect;
    // Before any layout there is no rectangle to give, and a search by position yields -1.
    EXPECT_FALSE(item->_GetPlacedRect(nullptr, &rect, false, false));
    EXPECT_EQ(item->_GetPlacementIndexAt(CPlvNervePos(), nullptr), -1);

    CPlvSomaPlacement* placement = item->_GetPlacement(0);
    ASSERT_TRUE(item->_LayoutPlacement(Ctx(), placement, -1, -1, nullptr));
    placement->_SetHorzPos(30);
    placement->_SetVertPos(40);
    int64_t dx = 0;
    int64_t dy = 0;
    // Sums the offsets up to the map: 1000 + 30 = 1030 across, and 2000 + 40 + 20 (the top margin)
    // = 2060 down.
    EXPECT_EQ(item->_CalcPlacementAt(&nerve, nullptr, &dx, &dy), &nerve);
    EXPECT_EQ(CKwzPoint(dx, dy), CKwzPoint(1030, 2060));
    int level = -1;
    // With no ancestor to climb to, the result is null and the offsets stay relative to the topic:
    // 30 and 40 + 20 = 60.
    EXPECT_EQ(item->_CalcPlacement(nullptr, 0, nullptr, &level, &dx, &dy), nullptr);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(CKwzPoint(dx, dy), CKwzPoint(30, 60));

    ASSERT_TRUE(item->_GetPlacedRect(nullptr, &rect, false, true));
    // This rectangle includes the margins: it starts at 40, above the top margin, and ends at 40 +
    // 20 + 500 = 560.
    EXPECT_EQ(rect, CKwzRect(30, 40, 1030, 560));
    EXPECT_EQ(item->_GetPlacementIndexAt(CPlvNervePos(), nullptr), 0);
}

TEST_F(SomaMapTest, UnplacedItemIsValidatedTwiceAtMost)
{
    // Static so that the lambda can count without capturing anything; reset on the next line
    // because the value outlives one run of the test.
    static int s_validations = 0;
    s_validations = 0;
    PlvNervePosValidator::Scoped validator([](const CPlvNervePos&, IPlvMarkerCore*, int32_t*, int32_t*) -> CPlvNerve* {
        ++s_validations;
        return nullptr;
    });
    TestSoma* item = Attach(kCountedKind);
    EXPECT_EQ(item->_GetPlacementIndexAt(CPlvNervePos(), nullptr), -1);
    EXPECT_EQ(s_validations, 2);
}

TEST_F(SomaMapTest, InvalidatingThePlacementReachesTheTopic)
{
    TestSoma* item = Attach(kCountedKind);
    ASSERT_TRUE(item->_LayoutPlacement(Ctx(), item->_GetPlacement(0), -1, -1, nullptr));
    Settle();
    head->_SetInvalidFlags(0, false);
    // Works without a context: the placement is dropped, and the mark still reaches the topic and
    // the map.
    item->_InvalidatePlacement(nullptr, 0, nullptr);
    EXPECT_EQ(item->_GetPlacementCount(), 0);
    EXPECT_EQ(head->_GetInvalidFlags(), 0x100u);
    EXPECT_TRUE(nerve._HasInvalidMap());
}

// Reports as many views as the test sets but never hands one out, so the count is all that callers
// can act on.
class Views : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return count; }
    IPlvMapView* _GetViewAt(int32_t) override { return nullptr; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}
    int32_t count = 1;
};

TEST_F(SomaMapTest, LastLayoutResultReleasesTheDiagramAsTheViewsAsk)
{
    TestDesigner designer;
    ScopedPresentDesigner scope{&designer};
    static Views views;
    viewSlot.target = &views;
    int handle = 0;
    // Just a distinct address standing for a diagram; the test compares and counts it and never
    // uses it as an object.
    auto* diagram = reinterpret_cast<IPresentObject*>(&handle);
    // (views, disposals)
    for (auto [count, disposals] : {std::pair{1, 1u}, std::pair{0, 0u}}) {
        views.count = count;
        designer.disposed.clear();
        TestSoma* item = Attach(kCountedKind);
        // A request past the end adds one entry and returns null until the index exists: the first
        // call leaves one entry, the second leaves two and returns the new one.
        EXPECT_EQ(item->_GetMappingData(1), nullptr);
        EXPECT_EQ(item->m_mappingData.size(), 1u);
        EXPECT_NE(item->_GetMappingData(1), nullptr);
        EXPECT_EQ(item->m_mappingData.size(), 2u);
        item->_DeleteMappingData(Ctx(), 1);
        item->m_diagrams._SetDiagram(diagram, 0);
        // An index past the end is ignored, and entry 0 stays valid.
        item->_DeleteMappingData(Ctx(), 3);
        EXPECT_TRUE(item->_IsValidateMappingData(0));
        // Removing the last entry makes the item forget its diagram in both cases, but the
        // designer is told to dispose of it only when there is a view.
        item->_DeleteMappingData(Ctx(), 0);
        EXPECT_FALSE(item->_IsValidateMappingData(0));
        EXPECT_EQ(item->m_diagrams._GetDiagram(0), nullptr);
        EXPECT_EQ(designer.disposed.size(), disposals);
    }
    viewSlot.target = nullptr;
}

TEST_F(SomaMapTest, PresentShapeReferencesFollowTheItem)
{
    ScopedPresentEngine present;
    TestSoma* item = Attach(kCountedKind);
    EXPECT_EQ(item->_GetOutlineWidth(), 0);
    const uint32_t plain = present.table.Find(ShapeValue{PRESENT_FILL_NONE, 40});
    item->_SetPresentShapeID(plain, false);
    // One reference comes from Find and one from the item. Moving the item to another shape brings
    // this back to 1.
    EXPECT_EQ(present.table.refs[plain], 2);
    EXPECT_EQ(item->_GetOutlineWidth(), 0);
    const uint32_t lined = present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 40});
    Settle();
    head->_SetInvalidFlags(0, false);
    item->_SetPresentShapeID(lined, true);
    EXPECT_EQ(present.table.refs[plain], 1);
    // Both shapes have width 40, but it counts as an outline with PRESENT_FILL_SOLID and gives 0
    // with PRESENT_FILL_NONE.
    EXPECT_EQ(item->_GetOutlineWidth(), 40);
    EXPECT_EQ(head->_GetInvalidFlags(), 0x100u);

    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetInt(kShapeLineWidthItem, 4, 40);
    // The width is already 40, so nothing changes: the result is false and the shape id is kept.
    EXPECT_FALSE(item->_SetShapeProperty(set));
    EXPECT_EQ(item->_GetPresentShapeID(), lined);
    set.SetInt(kShapeLineWidthItem, 4, 90);
    ASSERT_TRUE(item->_SetShapeProperty(set));
    EXPECT_EQ(present.table.Value(item->_GetPresentShapeID()).lineWidth, 90);
    // Changing to 90 moves the item to a different shape that it alone refers to, and its
    // reference to the earlier one is given back.
    EXPECT_EQ(present.table.refs[item->_GetPresentShapeID()], 1);
    EXPECT_EQ(present.table.refs[lined], 1);

    CKwzParameterSet read(KwzCreateParameterSet(1), false);
    ASSERT_TRUE(item->_GetShapeProperty(read));
    EXPECT_EQ(read.GetInt(kShapeLineWidthItem), 90);

    TestBinDataManager manager;
    item->_SetPictureBinData(&manager, 55);
    EXPECT_EQ(present.table.Value(item->_GetPresentShapeID()).picture, 55u);
    const uint32_t pictured = item->_GetPresentShapeID();
    // Setting the same picture again must keep the shape id rather than produce another shape.
    item->_SetPictureBinData(&manager, 55);
    EXPECT_EQ(item->_GetPresentShapeID(), pictured);
    // After all these changes, no shape context may be left open.
    EXPECT_EQ(present.openCtxs, 0);
}

}  // namespace
