/*
 * Drives a boundary item through its XML and binary stored forms and through drawing against
 * recording doubles. Most tests lay the boundary on the topic `head`, put points straight into its
 * mapping data for view 0, and then compare the points that reach the canvas. Reading and saving
 * use free-standing boundaries instead, since they need no topic. The last test adds callouts to
 * the same topic and walks them through the boundary's cursor.
 */
#include "engine/model/soma/CPlvSomaBoundary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/model/soma/CPlvSomaCallout.h"
#include "tests/engine/model/support/ItemStoredForms.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// Gives each test a fresh topic map with one boundary on `head`. The boundary is inserted by raw
// pointer and no test deletes it.
class BoundaryTest : public ::testing::Test, public TopicMap {
protected:
    BoundaryTest()
    {
        boundary = new CPlvSomaBoundary;
        nerve._InsertSubSoma(Ctx(), head, nullptr, boundary);
        canvas.view = &view;
    }
    // Stands in for a layout pass by writing view 0's mapping data directly. The data stays until
    // the next call, so a test may change type or flags and draw again without laying out anew.
    void Layout(std::vector<CKwzPoint> points, uint8_t side = 1)
    {
        auto* result = static_cast<PLVMAPPINGDATABOUNDARY*>(boundary->_GetMappingData(0));
        result->GetBoundaryPt() = std::move(points);
        result->SetSummarySide(side);
    }
    // The points the boundary draws in view 0; none when it draws nothing.
    std::vector<CKwzPoint> Drawn()
    {
        // Without the clearing, a call that draws nothing would hand back the sketch of an earlier
        // call.
        canvas.sketches.clear();
        boundary->_UpdateDiagram(&canvas, 0);
        return canvas.sketches.empty() ? std::vector<CKwzPoint>{} : canvas.sketches[0].points;
    }

    // Declared before `present` and `canvas`, which both keep its address: members are built in
    // this order and destroyed in reverse, so the designer outlives its users.
    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    TestView view;
    RecordingCanvas canvas{&designer};
    CPlvSomaBoundary* boundary = nullptr;
};

// The catalog is kept when the type allows it and becomes 0 otherwise: Arc on a Polygon reads as
// 0, while Curve on a Summary reads as 8. A missing type and the name Cloud both read as type 1,
// and the catalog is then judged against that type.
TEST(CPlvSomaBoundary, XmlReaderFitsTheCatalogToTheType)
{
    struct Row {
        const char* attributes;
        uint32_t type;
        uint32_t catalog;
    };
    const Row rows[] = {
        {"m:boundaryType=\"Summary\" m:boundaryCatalog=\"Straight\"", 4, 5},
        {"m:boundaryType=\"Polygon\" m:boundaryCatalog=\"Arc\"", 2, 0},
        {"m:boundaryType=\"Summary\" m:boundaryCatalog=\"Curve\"", 4, 8},
        {"m:boundaryCatalog=\"Waves\"", 1, 3},
        {"m:boundaryType=\"Cloud\" m:boundaryCatalog=\"Elbow\"", 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attributes);
        CPlvSomaBoundary read;
        LoadItemXml(std::string("<m:root><m:boundary ") + row.attributes + "/></m:root>", read);
        EXPECT_EQ(read._GetBoundary(), static_cast<int32_t>(row.type));
        EXPECT_EQ(read._GetBoundaryCatalog(), row.catalog);
    }
}

// Type, catalog and shape id are given three different values, so two fields swapped on the way
// would show up.
TEST(CPlvSomaBoundary, BothStoredFormsKeepTypeCatalogAndShape)
{
    for (StoredForm form : {StoredForm::Binary, StoredForm::Xml}) {
        SCOPED_TRACE(form == StoredForm::Binary ? "binary" : "xml");
        CPlvSomaBoundary written;
        written._SetBoundary(3);
        written._SetBoundaryCatalog(2);
        written._SetPresentShapeID(1, false);
        CPlvSomaBoundary read;
        RoundTrip(form, written, read);
        EXPECT_EQ(read._GetBoundary(), 3);
        EXPECT_EQ(read._GetBoundaryCatalog(), 2u);
        EXPECT_EQ(read._GetPresentShapeID(), 1u);
        EXPECT_EQ(read._GetItemID(), 15u);
    }
    // A boundary that was never given a shape must say so in both forms: the XML writes the word
    // none instead of a number.
    CPlvSomaBoundary unshaped;
    EXPECT_NE(SavedItemXml(unshaped).find("m:PSID=\"none\""), std::string::npos);
    const Bytes bytes = SavedItem(unshaped);
    const uint8_t record[] = {1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    // Searches the whole saved item for the run of bytes, so the check does not depend on the
    // record's offset.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(record), std::end(record)), bytes.end());
}

// The two layout points come with the far corner first, so the bracket must be built from the box
// they span and not from their order. Side 0 runs (100,20), (40,20), (40,500), (100,500): its
// spine lies on x = 40 and it is open at x = 100. Side 7 is not one of the four sides and gives no
// points.
TEST_F(BoundaryTest, SummaryBracketOpensAwayFromItsSide)
{
    struct Row {
        uint8_t side;
        std::vector<CKwzPoint> drawn;
    };
    const CKwzPoint a(40, 20), b(100, 20), c(40, 500), d(100, 500);
    const Row rows[] = {
        {0, {b, a, c, d}}, {1, {a, b, d, c}}, {2, {c, a, b, d}}, {3, {b, d, c, a}}, {7, {}},
    };
    boundary->_SetBoundary(PLVBOUNDARY_SUMMARY);
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.side));
        Layout({CKwzPoint(100, 500), CKwzPoint(40, 20)}, row.side);
        EXPECT_EQ(Drawn(), row.drawn);
    }
    // A side without a bracket adds nothing to the drawn area either.
    CKwzRect area(0, 0, 10, 10);
    // The mapping data still holds side 7 from the last row of the loop. A row added after it
    // would change what is checked here.
    boundary->_UnionDrawRect(area, 0);
    EXPECT_EQ(area, CKwzRect(0, 0, 10, 10));
    EXPECT_FALSE(boundary->_UpdateDiagram(&canvas, 0));
}

// Three points come back as four, the first repeated to close the outline. With a line of 60 the
// box (0, 0, 300, 200) grows by 30 on each side to (-30, -30, 330, 230). The starting area lies
// inside that box, so the union equals the box alone.
TEST_F(BoundaryTest, OutlineClosesOnItsFirstPointAndGrowsTheAreaByHalfTheLine)
{
    boundary->_SetBoundary(2);
    boundary->_SetPresentShapeID(present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 60}), false);
    Layout({CKwzPoint(0, 0), CKwzPoint(300, 0), CKwzPoint(150, 200)});
    EXPECT_EQ(Drawn(),
              (std::vector<CKwzPoint>{CKwzPoint(0, 0), CKwzPoint(300, 0), CKwzPoint(150, 200), CKwzPoint(0, 0)}));
    CKwzRect area(100, 100, 110, 110);
    boundary->_UnionDrawRect(area, 0);
    EXPECT_EQ(area, CKwzRect(-30, -30, 330, 230));

    // Off the view: not drawn but part of the sketch.
    view.visible = CKwzRect(1000, 1000, 2000, 2000);
    EXPECT_EQ(Drawn(), std::vector<CKwzPoint>{});
    EXPECT_TRUE(boundary->_GetMappingData(0)->IsFlag(PLVMAPPING_SKETCH));
}

TEST_F(BoundaryTest, TypeNoneAndTheSheetsHideBitDrawNothing)
{
    Layout({CKwzPoint(0, 0), CKwzPoint(300, 0), CKwzPoint(150, 200)});
    // Resetting takes the type away but leaves the laid-out points, which is why the boundary can
    // draw again below without another layout.
    boundary->_Reset(Ctx());
    EXPECT_FALSE(boundary->_HasPresentShape());
    EXPECT_EQ(Drawn(), std::vector<CKwzPoint>{});
    boundary->_SetBoundary(PLVBOUNDARY_TRUMPET);
    EXPECT_TRUE(boundary->_HasPresentShape());
    EXPECT_EQ(head->_GetBoundaryType(), 1);
    sheet._SetShowHideFlag(0x80000000u);
    EXPECT_EQ(Drawn(), std::vector<CKwzPoint>{});
    CKwzRect area(0, 0, 10, 10);
    boundary->_UnionDrawRect(area, 0);
    EXPECT_EQ(area, CKwzRect(0, 0, 10, 10));
    // Clearing the flag brings back the same closed outline, three points plus the repeated first,
    // so hiding must not alter the boundary itself.
    sheet._SetShowHideFlag(0);
    EXPECT_EQ(Drawn().size(), 4u);
}

// The kind handed to the drawing library is 300 plus the catalog: 4 gives 304 and 40 gives 340.
TEST_F(BoundaryTest, DiagramKindIsTheCatalogsOutlineAndAnUnknownOneMakesNone)
{
    boundary->_SetBoundaryCatalog(4);
    boundary->_CreateDiagram(&canvas, 0);
    ASSERT_EQ(canvas.updates.size(), 1u);
    EXPECT_EQ(canvas.updates[0].catalog, 304u);
    EXPECT_EQ(canvas.updates[0].signType, 0x10101u);
    EXPECT_NE(boundary->_GetDiagrams()->_GetDiagram(0), nullptr);

    // A catalog from a file is passed on unchecked; the drawing library refuses it.
    CPlvSomaBoundary stray;
    stray._SetBoundaryCatalog(40);
    stray._CreateDiagram(&canvas, 0);
    EXPECT_EQ(canvas.refused, std::vector<uint32_t>{340});
    // After a refusal the slot for view 0 stays empty, so code that reads a diagram must allow for
    // null.
    EXPECT_EQ(stray._GetDiagrams()->_GetDiagram(0), nullptr);
}

TEST_F(BoundaryTest, CountsOnlyItsOwnTopicsBoundaryCallouts)
{
    CPlvNeuron* note = Add(head, 1, "N", PLVNEURON_KIND_CALLOUT);
    auto* callout = new CPlvSomaCallout;
    callout->_SetCalloutUUID(note->_GetInstUUID());
    callout->_SetConnectSomaInstID(15);
    nerve._InsertSubSoma(Ctx(), head, nullptr, callout);
    // Carries neither a callout UUID nor a connected item id, so it must not raise the count.
    auto* unnamed = new CPlvSomaCallout;
    nerve._InsertSubSoma(Ctx(), head, nullptr, unnamed);
    EXPECT_EQ(boundary->GetCalloutCount(), 1);
    // The cursor counts from 1 and goes back to 0 when no callout follows. Past the end, at 2, the
    // result is null and the cursor is 0 as well, so a walk can stop on either.
    int32_t cursor = 1;
    EXPECT_EQ(boundary->GetNextCalloutNeuron(&cursor), note);
    EXPECT_EQ(cursor, 0);
    cursor = 2;
    EXPECT_EQ(boundary->GetNextCalloutNeuron(&cursor), nullptr);
    EXPECT_EQ(cursor, 0);
}

}  // namespace
