/*
 * Checks the relationship line that joins two topics: its packed catalog word, its binary and XML
 * stored forms, how it finds its end topic, how it draws, and how its handles are edited. The
 * plain tests use a stand-alone item. The fixture tests insert one under a topic and then store
 * the end topic's GUID, so the end is known by GUID first and as a pointer once something looks it
 * up. Drawing depends on that order, as it skips a line whose end is still unresolved. The edit
 * helpers go through a parameter set and a controller double that can refuse.
 */
#include "engine/model/soma/CPlvSomaRelationship.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/KwzCharClass.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/model/support/ItemStoredForms.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/QuietMapMasters.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

// A map master that gives new relationships shape 5, catalog 2 and its stored z-order.
class RelationshipMasters : public QuietMapMasters {
public:
    // Answers false for an item that is not a relationship and leaves it untouched, so the cast
    // decides which items get the defaults.
    bool _ApplyRelationshipMaster(CPlvSoma* item) override
    {
        auto* relationship = dynamic_cast<CPlvSomaRelationship*>(item);
        if (relationship == nullptr)
            return false;
        relationship->_SetPresentShapeID(5, true);
        relationship->_SetCatalog(2);
        // A non-zero stored value becomes 1, so the default of 2 below gives z-order 1.
        relationship->_SetZorder(storedZorder != 0 ? 1 : 0);
        return true;
    }
    uint32_t storedZorder = 2;
};

// Map with two topics, a and b, under the central topic, plus a present engine for shapes and a
// master for new relationships. TopicMap is a base class, so the map is complete before these
// members exist and is still there when they are destroyed.
class RelationshipTest : public ::testing::Test, public TopicMap {
protected:
    RelationshipTest()
    {
        a = Add(head, 2, "A");
        b = Add(head, 2, "B");
        sheet._SetMapMasterManager(&masters);
    }
    // The sheet comes from the base class and outlives masters, so its pointer to masters has to
    // be cleared before that member goes away.
    ~RelationshipTest() override { sheet._SetMapMasterManager(nullptr); }

    // A relationship from A to B with its first layout result placed.
    CPlvSomaRelationship* Relate(CPlvNeuron* from = nullptr, CPlvNeuron* to = nullptr)
    {
        // Null arguments stand for a and b. The item goes into the map as a raw pointer and the
        // tests do not delete it afterwards. The end GUID is set after the insertion, so the item
        // enters the map without knowing its end; tests that need the pointer must have it
        // resolved later.
        auto* relationship = new CPlvSomaRelationship;
        EXPECT_TRUE(relationship->_InitCtrl(Ctx(), nullptr));
        nerve._InsertSubSoma(Ctx(), from != nullptr ? from : a, nullptr, relationship);
        relationship->_SetEndNeuronUUID((to != nullptr ? to : b)->_GetInstUUID());
        return relationship;
    }
    // Writes the topic's offsets in view 0 directly, which gives the drawing test known positions
    // without running a layout.
    static void PlaceAt(CPlvNeuron* topic, int32_t x, int32_t y)
    {
        topic->_GetMappingData(0)->m_horzOffset = x;
        topic->_GetMappingData(0)->m_vertOffset = y;
    }

    // Declared before present, which takes its address; members are destroyed in reverse order, so
    // the designer outlives the engine that uses it.
    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    RelationshipMasters masters;
    CPlvNeuron* a = nullptr;
    CPlvNeuron* b = nullptr;
};

TEST(CPlvSomaRelationship, CatalogWordPacksCatalogConnectTypeAndZorder)
{
    CPlvSomaRelationship relationship;
    // Wider values than the fields hold show the masking. 0x1F3 keeps its low byte 0xF3, and 0x111
    // keeps 0x11, which lands in bits 8 to 15. Of the z-order just the lowest bit counts, stored
    // as the top bit of the word: 3 gives 0x800011F3 and 2 gives 0x000011F3.
    relationship._SetCatalog(0x1F3);
    relationship._SetConnectType(0x111);
    relationship._SetZorder(3);
    EXPECT_EQ(relationship._GetCatalogWord(), 0x800011F3u);
    relationship._SetZorder(2);
    EXPECT_EQ(relationship._GetCatalogWord(), 0x000011F3u);
    EXPECT_EQ(relationship._GetCatalog(), 0xF3u);
    EXPECT_EQ(relationship._GetConnectType(), 0x11u);
}

TEST(CPlvSomaRelationship, BothStoredFormsKeepTheLineEndsAndAHighZorder)
{
    for (StoredForm form : {StoredForm::Binary, StoredForm::Xml}) {
        SCOPED_TRACE(form == StoredForm::Binary ? "binary" : "xml");
        CPlvSomaRelationship written;
        written._SetCatalog(3);
        written._SetConnectType(0x11);
        written._SetZorder(1);
        written._SetPresentShapeID(1, false);
        // The values differ from one another and some are negative, so a swapped pair or a lost
        // sign shows up after the round trip.
        const int32_t sites[2] = {4, 9};
        written._SetConnectSite(sites);
        const CKwzPoint offsets[2] = {CKwzPoint(100, -200), CKwzPoint(300, -400)};
        written._SetAdjustHandlerPoint(offsets);
        written._SetEndNeuronUUID(_GUID{0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}});

        CPlvSomaRelationship read;
        RoundTrip(form, written, read);
        // The mask drops the z-order bit, which is checked through its own getter. What remains is
        // connect type 0x11 above catalog 0x03.
        EXPECT_EQ(read._GetCatalogWord() & 0xFFFF, 0x1103u);
        EXPECT_EQ(read._GetZorder(), 1u);
        EXPECT_EQ(read._GetPresentShapeID(), 1u);
        int32_t readSites[2] = {};
        read._GetConnectSite(readSites);
        EXPECT_EQ(readSites[0], 4);
        EXPECT_EQ(readSites[1], 9);
        EXPECT_EQ(read.GetBeginAdjustHorzOffset(), 100);
        EXPECT_EQ(read.GetBeginAdjustVertOffset(), -200);
        EXPECT_EQ(read.GetEndAdjustHorzOffset(), 300);
        EXPECT_EQ(read.GetEndAdjustVertOffset(), -400);
        EXPECT_TRUE(PlvIsEqualGUID(read._GetEndNeuronUUID(), written._GetEndNeuronUUID()));
    }
}

TEST(CPlvSomaRelationship, NoShapeIsStoredAsNoneAndAllOnes)
{
    CPlvSomaRelationship relationship;
    relationship._SetCatalog(1);
    EXPECT_NE(SavedItemXml(relationship).find("m:PSID=\"none\""), std::string::npos);
    EXPECT_NE(SavedItemXml(relationship).find("m:zorder=\"Low\""), std::string::npos);
    const Bytes bytes = SavedItem(relationship);
    // The catalog word 1 in little-endian order, followed by the shape id as 0xFFFFFFFF. The
    // search covers the whole record, so the test does not depend on where these eight bytes sit.
    const uint8_t expected[] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(expected), std::end(expected)), bytes.end());
    // Without a document id mapper the element stays empty.
    EXPECT_NE(SavedItemXml(relationship, false).find("<m:root><m:relationship /></m:root>"), std::string::npos);
}

TEST(CPlvSomaRelationship, XmlReaderAddsAdjustPointsAndDefaultsWhatIsMissing)
{
    // One XML input and the values expected from it; the two location fields cover one coordinate
    // of the begin handle and one of the end handle.
    struct Row {
        const char* name;
        const char* attributes;
        const char* location;
        uint32_t catalog;
        uint32_t zorder;
        int32_t beginX;
        int32_t endY;
    };
    // The reader sums point and offset: 50 + 25 gives beginX 75. A point without an offset counts
    // as it is, hence endY -7. Missing attributes, unknown tokens and text that is no number all
    // come out as 0.
    const Row rows[] = {
        {"point plus offset", "m:relationshipCatalog=\"Angled\" m:zorder=\"High\"",
         "m:adjustPoint1X=\"50\" m:adjustOffset1X=\"25\" m:adjustPoint2Y=\"-7\"", 2, 1, 75, -7},
        {"nothing", "", "", 0, 0, 0, 0},
        {"unknown tokens", "m:relationshipCatalog=\"Wavy\" m:zorder=\"Top\"", "m:adjustOffset1X=\"x\"", 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string xml = std::string("<m:root><m:relationship ") + row.attributes + "><m:relationshipLocation " +
                                row.location + "/></m:relationship></m:root>";
        CPlvSomaRelationship read;
        // Start from values other than the defaults, so a zero afterwards proves that the reader
        // overwrote them and did not merely leave them alone.
        read._SetZorder(1);
        read._SetCatalog(3);
        LoadItemXml(xml, read);
        EXPECT_EQ(read._GetCatalog(), row.catalog);
        EXPECT_EQ(read._GetZorder(), row.zorder);
        EXPECT_EQ(read.GetBeginAdjustHorzOffset(), row.beginX);
        EXPECT_EQ(read.GetEndAdjustVertOffset(), row.endY);
        EXPECT_EQ(read._GetPresentShapeID(), 0u);
    }
}

TEST_F(RelationshipTest, NewRelationshipTakesTheMasterDefaults)
{
    CPlvSomaRelationship* relationship = Relate();
    EXPECT_EQ(relationship->_GetPresentShapeID(), 5u);
    EXPECT_EQ(relationship->_GetCatalog(), 2u);
    EXPECT_EQ(relationship->_GetZorder(), 1u);
    // The cast converts to the interface base, whose address may differ from that of the whole
    // object, so the comparison is made on the interface pointer.
    EXPECT_EQ(relationship->GetKindInterface(), static_cast<IPlvSomaRelationship*>(relationship));
}

TEST_F(RelationshipTest, EndTopicResolvesOnFirstUseAndFromASet)
{
    CPlvSomaRelationship* relationship = Relate();
    EXPECT_EQ(relationship->GetEndNeuron(), b);

    // A GUID that names no topic leaves no end cached.
    CKwzParameterSet set(KwzCreateParameterSet(0), false);
    // Setting a GUID through the property set must also drop the end found before; otherwise b
    // would still be returned here.
    set.SetGUID(PLVRELATIONSHIP_ITEM_END, _GUID{7, 7, 7, {}});
    EXPECT_TRUE(relationship->_SetProperty(set));
    EXPECT_FALSE(relationship->_ResolveEndNeuron(&nerve));
    EXPECT_EQ(relationship->GetEndNeuron(), nullptr);

    set.SetGUID(PLVRELATIONSHIP_ITEM_END, a->_GetInstUUID());
    EXPECT_TRUE(relationship->_SetProperty(set));
    EXPECT_EQ(relationship->GetEndNeuron(), a);

    // A copy keeps the GUID but looks its end up again.
    std::unique_ptr<CPlvSomaComponent> copy(static_cast<CPlvSomaComponent*>(relationship->_Clone(Ctx())));
    auto* cloned = static_cast<CPlvSomaRelationship*>(copy.get());
    EXPECT_TRUE(PlvIsEqualGUID(cloned->_GetEndNeuronUUID(), a->_GetInstUUID()));
    // The copy is in no map yet, so there is nothing to search for its GUID. Once it is inserted
    // under b, the same getter returns a.
    EXPECT_EQ(cloned->_GetEndNeuron(), nullptr);
    nerve._InsertSubSoma(Ctx(), b, nullptr, copy.release());
    EXPECT_EQ(cloned->_GetEndNeuron(), a);
}

TEST_F(RelationshipTest, DrawsItsCurveAtBothTopicsOffsets)
{
    CPlvSomaRelationship* relationship = Relate();
    // The 40 in this shape matters for the drawing rectangle further down, where half of it is
    // added on each side.
    relationship->_SetPresentShapeID(present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 40}), false);
    PlaceAt(a, 1000, 2000);
    PlaceAt(b, 5000, 6000);
    // The first two points are relative to the begin topic and the last two to the end topic. So
    // (10, 20) becomes (1010, 2020) from a at (1000, 2000), while (-50, -60) becomes (4950, 5940)
    // from b at (5000, 6000).
    const CKwzPoint relative[4] = {CKwzPoint(10, 20), CKwzPoint(30, 40), CKwzPoint(-50, -60), CKwzPoint(70, 80)};
    auto* result = static_cast<PLVMAPPINGDATARELATIONSHIP*>(relationship->_GetMappingData(0));
    result->SetRelationshipPt(relative);

    TestView view;
    RecordingCanvas canvas(&designer);
    canvas.view = &view;
    // The call with 1 adds no update to the canvas; the one with 0 adds exactly one.
    relationship->_CreateDiagram(&canvas, 1);
    EXPECT_TRUE(canvas.updates.empty());
    relationship->_CreateDiagram(&canvas, 0);
    ASSERT_EQ(canvas.updates.size(), 1u);
    EXPECT_EQ(canvas.updates[0].catalog, 202u);

    // Not looked up while drawing: nothing until something resolves the end.
    EXPECT_TRUE(relationship->_UpdateDiagram(&canvas, 0));
    EXPECT_TRUE(canvas.sketches.empty());
    ASSERT_EQ(relationship->GetEndNeuron(), b);
    EXPECT_TRUE(relationship->_UpdateDiagram(&canvas, 0));
    ASSERT_EQ(canvas.sketches.size(), 1u);
    const std::vector<CKwzPoint> expected = {CKwzPoint(1010, 2020), CKwzPoint(1030, 2040), CKwzPoint(4950, 5940),
                                             CKwzPoint(5070, 6080)};
    EXPECT_EQ(canvas.sketches[0].points, expected);
    EXPECT_TRUE(result->IsFlag(PLVMAPPING_SKETCH));

    // The curve's points span 1010 to 5070 and 2020 to 6080. Half of 40 on each side makes that
    // 990 to 5090 and 2000 to 6100. The starting rectangle lies inside, so it does not affect the
    // union.
    CKwzRect area(2000, 3000, 2001, 3001);
    relationship->_UnionDrawRect(area, 0);
    EXPECT_EQ(area, CKwzRect(990, 2000, 5090, 6100));

    // Out of view: not drawn, still counted as part of the sketch.
    view.visible = CKwzRect(0, 0, 500, 500);
    // Clear the mark left by the earlier drawing, so that finding it set again is due to the call
    // below.
    result->ClearFlag(PLVMAPPING_SKETCH);
    EXPECT_TRUE(relationship->_UpdateDiagram(&canvas, 0));
    EXPECT_EQ(canvas.sketches.size(), 1u);
    EXPECT_TRUE(result->IsFlag(PLVMAPPING_SKETCH));

    // A hidden end topic hides the line; a view without a result answers false.
    view.visible = CKwzRect(0, 0, 100000, 100000);
    b->_GetMappingData(0)->ModifyFlag(PLVMAPPING_HIDDEN);
    EXPECT_TRUE(relationship->_UpdateDiagram(&canvas, 0));
    EXPECT_EQ(canvas.sketches.size(), 1u);
    EXPECT_FALSE(relationship->_UpdateDiagram(&canvas, 3));
}

TEST_F(RelationshipTest, CalloutsAreEnumeratedByCursor)
{
    CPlvSomaRelationship* relationship = Relate();
    relationship->_SetItemID(0x1234);
    std::vector<CPlvNeuron*> topics;
    for (int i = 0; i < 3; ++i) {
        CPlvNeuron* callout = Add(head, 1, "C" + std::to_string(i), PLVNEURON_KIND_CALLOUT);
        topics.push_back(callout);
        auto* item = new CPlvSomaCallout;
        // Two links make a callout belong to the relationship: the item names the callout topic by
        // GUID, and it names the relationship by item id together with the connect type.
        item->_SetCalloutUUID(callout->_GetInstUUID());
        item->_SetConnectSomaInstID(0x1234);
        item->_SetConnectType(PLVCALLOUT_CONNECT_RELATIONSHIP);
        nerve._InsertSubSoma(Ctx(), a, nullptr, item);
    }
    // A callout of the topic's boundary is not the relationship's.
    auto* other = new CPlvSomaCallout;
    // It carries the same id 0x1234 but no connect type is set, so matching on the id alone would
    // count four callouts instead of three.
    other->_SetConnectSomaInstID(0x1234);
    nerve._InsertSubSoma(Ctx(), a, nullptr, other);

    EXPECT_EQ(relationship->GetCalloutCount(), 3);
    EXPECT_TRUE(relationship->HasCallout());
    // A cursor of 0 means the end, not the start: the call returns null and leaves it at 0.
    // Enumeration begins at 1.
    int32_t cursor = 0;
    EXPECT_EQ(relationship->GetNextCalloutNeuron(&cursor), nullptr);
    EXPECT_EQ(cursor, 0);
    cursor = 1;
    std::vector<CPlvNeuron*> seen;
    std::vector<int32_t> cursors;
    // The call that returns the last callout also sets the cursor to 0, so the loop runs three
    // times and the cursor reads 2, 3, 0.
    while (cursor != 0) {
        seen.push_back(relationship->GetNextCalloutNeuron(&cursor));
        cursors.push_back(cursor);
    }
    EXPECT_EQ(cursors, (std::vector<int32_t>{2, 3, 0}));
    // Compared as sets, so the order in which the callouts arrive is left open.
    EXPECT_EQ(std::set<CPlvNeuron*>(seen.begin(), seen.end()), std::set<CPlvNeuron*>(topics.begin(), topics.end()));
}

}  // namespace

// The editing helpers write the items into the set and apply it through the controller,
// which takes it as the item's properties; a refused or impossible change leaves both
// the item and its topic's layout mark alone.
TEST_F(RelationshipTest, HandleEditsApplyOneItemPairThroughTheController)
{
    // One edit and its outcome: applies is the controller's answer, done the helper's, and the
    // arrays hold the item's values afterwards.
    struct Case {
        const char* name;
        bool site;  // a connection site, else a control point
        int which;
        bool applies;
        bool done;
        int32_t sites[2];
        int32_t adjust[4];
    };
    // The handle numbers differ by kind: connection sites use 0 and 1, control points 1 and 2. A
    // site is replaced by 7, while a control point is moved by (100, -5), so (10, 20) becomes
    // (110, 15) and (30, 40) becomes (130, 35). The other end keeps its values in each case.
    const Case cases[] = {
        {"begin site", true, 0, true, true, {7, 2}, {10, 20, 30, 40}},
        {"end site", true, 1, true, true, {1, 7}, {10, 20, 30, 40}},
        {"no such end", true, 2, true, false, {1, 2}, {10, 20, 30, 40}},
        {"refused site", true, 0, false, false, {1, 2}, {10, 20, 30, 40}},
        {"begin control point", false, 1, true, true, {1, 2}, {110, 15, 30, 40}},
        {"end control point", false, 2, true, true, {1, 2}, {10, 20, 130, 35}},
        {"no such handle", false, 0, true, false, {1, 2}, {10, 20, 30, 40}},
        {"refused control point", false, 2, false, false, {1, 2}, {10, 20, 30, 40}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CPlvSomaRelationship* relationship = Relate();
        const int32_t sites[2] = {1, 2};
        relationship->_SetConnectSite(sites);
        const CKwzPoint offsets[2] = {CKwzPoint(10, 20), CKwzPoint(30, 40)};
        relationship->_SetAdjustHandlerPoint(offsets);
        // Topic a is shared by the cases and inserting an item may have marked it, so its flags
        // are cleared right before the edit.
        a->_SetInvalidFlags(0, false);
        TestMarker marker;
        marker.applyAnswer = test.applies;
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
        const bool done =
            test.site ? _RelationshipSetConnectSite(relationship, set, &marker, test.which, 7)
                      : _RelationshipMoveControlPoint(relationship, set, &marker, test.which, CKwzPoint(100, -5));
        EXPECT_EQ(done, test.done);
        int32_t now[2];
        relationship->_GetConnectSite(now);
        EXPECT_EQ(now[0], test.sites[0]);
        EXPECT_EQ(now[1], test.sites[1]);
        const int32_t adjust[4] = {relationship->GetBeginAdjustHorzOffset(), relationship->GetBeginAdjustVertOffset(),
                                   relationship->GetEndAdjustHorzOffset(), relationship->GetEndAdjustVertOffset()};
        EXPECT_TRUE(std::equal(adjust, adjust + 4, test.adjust));
        // The layout mark on the begin topic must follow the result: set after a completed edit,
        // clear after a refused or impossible one.
        EXPECT_EQ((a->_GetInvalidFlags() & 0x100) != 0, test.done);
    }
    // With a default-constructed set and no controller there is nothing to write to or apply with,
    // and the helper answers false.
    CKwzParameterSet none;
    EXPECT_FALSE(_RelationshipSetConnectSite(Relate(), none, nullptr, 0, 3));
}
