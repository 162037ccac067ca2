/*
 * Checks the picture item: its frame kind, size, inside margins and shape, how they are stored,
 * and how it is measured and drawn. The fixture attaches a new picture to a topic, and the storage
 * tests work on loose items. The picture size is kept apart from the frame on screen, so resizing,
 * loading and setting properties must each leave the two in a known relation. Drawing goes through
 * _CreateDiagram first and _UpdateDiagram after it.
 */
#include "engine/model/soma/CPlvSomaPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/model/neuron/PlvCatalogShapes.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/model/support/ItemStoredForms.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// A size as a comparable pair.
std::pair<int64_t, int64_t> Pair(const CKwzSize& size)
{
    return {size.cx, size.cy};
}

CKwzParameterSet NewSet()
{
    return CKwzParameterSet(KwzCreateParameterSet(0), false);
}

class PictureTest : public ::testing::Test, public TopicMap {
protected:
    PictureTest()
    {
        picture = new CPlvSomaPicture;
        EXPECT_TRUE(picture->_InitCtrl(Ctx(), nullptr));
        nerve._InsertSubSoma(Ctx(), head, nullptr, picture);
        Settle();
        // Cleared last, so that flags seen in a test come from its own calls and not from
        // inserting the picture.
        head->_SetInvalidFlags(0, false);
    }

    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    CPlvSomaPicture* picture = nullptr;
};

TEST_F(PictureTest, NewPictureIsAFiveThousandUnitRectangle)
{
    EXPECT_EQ(picture->_GetItemID(), 2u);
    EXPECT_EQ(picture->_GetPictureCatalog(), 1u);
    EXPECT_EQ(Pair(picture->_GetPictureSize()), Pair(CKwzSize(5000, 5000)));
    EXPECT_EQ(picture->_GetRect(0), CKwzRect(0, 0, 5000, 5000));
    // Corner 2 lies opposite the origin, so it carries both width and height.
    EXPECT_EQ(picture->_GetCorners()[2], CKwzPoint(5000, 5000));
    EXPECT_EQ(picture->_CalcInsideHorzMargin() + picture->_CalcInsideVertMargin(), 0);
    EXPECT_EQ(picture->GetKindInterface(), static_cast<IPlvSomaPicture*>(picture));
}

TEST(CPlvSomaPicture, BothStoredFormsKeepFrameSizeMarginsAndShape)
{
    for (StoredForm form : {StoredForm::Binary, StoredForm::Xml}) {
        SCOPED_TRACE(form == StoredForm::Binary ? "binary" : "xml");
        CPlvSomaPicture written;
        written._SetDefault(nullptr, nullptr);
        written._SetPictureCatalog(5);
        written._ResetPictureSize(7200, 3600);
        CKwzParameterSet set = NewSet();
        set.SetInt(PLVPICTURE_ITEM_CX, 9, 7200);
        set.SetInt(PLVPICTURE_ITEM_CY, 9, 3600);
        ASSERT_TRUE(written._SetProperty(set));
        for (int side = 0; side < 4; ++side)
            written._SetInsideMargin(side, 720 * (side + 1));
        CPlvSomaPicture read;
        // The reader starts with shape 0 so that the 1 found after loading has to come from the
        // stored form and cannot be a default left in place.
        read._SetPresentShapeID(0, false);
        RoundTrip(form, written, read);
        EXPECT_EQ(read._GetPictureCatalog(), 5u);
        EXPECT_EQ(Pair(read._GetPictureSize()), Pair(CKwzSize(7200, 3600)));
        // Side 3 was given 720 * 4. Four different margins make sure that sides mixed up on the
        // way would be noticed.
        EXPECT_EQ(read._GetInsideMargin(3), 2880);
        EXPECT_EQ(read._GetPresentShapeID(), 1u);
        // Whatever the item's own size said, it comes back at the picture's, unrotated.
        EXPECT_EQ(read._GetWidth(), 7200);
        EXPECT_TRUE(read._GetHasSize());
        EXPECT_EQ(read._GetRect(0), CKwzRect(0, 0, 7200, 3600));
    }
}

TEST(CPlvSomaPicture, XmlReaderClampsAndKnowsNoneInAnyCase)
{
    CPlvSomaPicture read;
    LoadItemXml(
        "<m:root><m:picture m:cx=\"20000mm\" m:cy=\"0.1mm\" m:marginTop=\"50mm\" m:shapeID=\"NONE\" "
        "m:pictureCatalog=\"Blob\"/></m:root>",
        read);
    // Both sizes are out of range: 20000mm is cut to 3174808 units and 0.1mm is raised to 283. The
    // top margin of 50mm is limited too and comes back as 9076.
    EXPECT_EQ(Pair(read._GetPictureSize()), Pair(CKwzSize(3174808, 283)));
    EXPECT_EQ(read._GetInsideMargin(2), 9076);
    EXPECT_EQ(read._GetPresentShapeID(), 0u);
    // An unknown frame name falls back to kind 1, the same as a new picture has.
    EXPECT_EQ(read._GetPictureCatalog(), 1u);

    CPlvSomaPicture unshaped;
    unshaped._SetPresentShapeID(0, false);
    // The writer uses lower case, while the reader above also took the word in capitals.
    EXPECT_NE(SavedItemXml(unshaped).find("m:shapeID=\"none\""), std::string::npos);

    // Without the element the load still completes: a component of the least size.
    CPlvSomaPicture empty;
    LoadItemXml("<m:root/>", empty);
    EXPECT_EQ(empty._GetRect(0), CKwzRect(0, 0, 10, 10));
}

// The outer rectangle grows on each side by that side's margin and the full line width of 50. On
// the left this is 100 + 50 = 150. The sides are numbered left, right, top, bottom.
TEST_F(PictureTest, OuterRectangleAddsInsideMarginsAndTheFrameLine)
{
    picture->_SetPresentShapeID(present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 50}), false);
    const int margins[4] = {100, 200, 300, 400};
    for (int side = 0; side < 4; ++side)
        picture->_SetInsideMargin(side, margins[side]);
    const CKwzRect inner = picture->_GetRect(0);
    const CKwzRect outer = picture->_GetRect(1);
    EXPECT_EQ(inner.left - outer.left, 150);
    EXPECT_EQ(outer.right - inner.right, 250);
    EXPECT_EQ(inner.top - outer.top, 350);
    EXPECT_EQ(outer.bottom - inner.bottom, 450);
}

TEST_F(PictureTest, ResizeScalesOnlyWhatChanges)
{
    // Asking for the size the frame already has must leave it as it is.
    picture->_ResizeTo(CKwzSize(5000, 5000));
    EXPECT_EQ(picture->_GetRect(0), CKwzRect(0, 0, 5000, 5000));
    CKwzSize size(10000, 5000);
    // Width doubles and height stays, so the two directions are scaled separately. The layout
    // hands the size back unchanged and settles the placement.
    EXPECT_TRUE(picture->_Layout(nullptr, 0, 0, &size, false, nullptr));
    EXPECT_EQ(Pair(size), Pair(CKwzSize(10000, 5000)));
    EXPECT_EQ(picture->_GetRect(0), CKwzRect(0, 0, 10000, 5000));
    EXPECT_FALSE(picture->_GetHasInvalidPlacement());
}

// Turns add up. After 90 degrees the picture counts as rotated, after 180 it does not, since its
// width and height then lie along the same axes as before.
TEST_F(PictureTest, OnlyAQuarterTurnCountsAsRotation)
{
    picture->_Rotate(2500, 2500, 90);
    // The rectangle itself is not used. The call comes first so that the turned frame has been
    // worked out when the flag is read.
    picture->_GetRect(0);
    EXPECT_TRUE(picture->_GetHasRotation());
    picture->_Rotate(2500, 2500, 90);
    picture->_GetRect(0);
    EXPECT_FALSE(picture->_GetHasRotation());
}

TEST_F(PictureTest, PropertiesRefuseNoFrameAndIgnoreTinySizes)
{
    // Frame kind 0 makes _SetProperty refuse the whole set. The margin of 77 in the same set is
    // not applied either, and the topic gets no mark.
    CKwzParameterSet underline = NewSet();
    underline.SetInt(PLVPICTURE_ITEM_CATALOG, 9, 0);
    underline.SetInt(PLVPICTURE_ITEM_MARGIN_LEFT, 3, 77);
    EXPECT_FALSE(picture->_SetProperty(underline));
    EXPECT_EQ(picture->_GetInsideMargin(0), 0);
    EXPECT_EQ(head->_GetInvalidFlags(), 0u);

    // Stretches the frame away from the picture size. The next set holds a width of 50, which is
    // ignored as too small, but the call succeeds and brings the frame back to the kept 5000 by
    // 5000.
    picture->_ResizeTo(CKwzSize(9000, 9000));
    CKwzParameterSet tiny = NewSet();
    tiny.SetInt(PLVPICTURE_ITEM_CX, 9, 50);
    EXPECT_TRUE(picture->_SetProperty(tiny));
    EXPECT_EQ(Pair(picture->_GetPictureSize()), Pair(CKwzSize(5000, 5000)));
    EXPECT_EQ(picture->_GetCorners()[2], CKwzPoint(5000, 5000));
    // The mask asks for the three bits 0x100, 0x4 and 0x1 together and leaves others open.
    EXPECT_EQ(head->_GetInvalidFlags() & 0x105, 0x105u);

    CKwzParameterSet out = NewSet();
    EXPECT_TRUE(picture->_GetProperty(out));
    EXPECT_EQ(out.GetInt(PLVPICTURE_ITEM_CX), 5000);
    EXPECT_EQ(out.GetUInt(PLVPICTURE_ITEM_CATALOG), 1u);
}

TEST_F(PictureTest, DrawsAtItsPlaceInTheFrameOfItsCatalog)
{
    TestView view;
    RecordingCanvas canvas(&designer);
    canvas.view = &view;
    picture->_SetPictureCatalog(5);
    head->_GetMappingData(0)->m_horzOffset = 1000;
    PLVMAPPINGDATA* result = picture->_GetMappingData(0);
    result->m_vertOffset = 300;
    picture->_CreateDiagram(&canvas, 0);
    ASSERT_EQ(canvas.updates.size(), 1u);
    // The canvas is told 401 as its catalog, while the designer's frame gets the shape type that
    // belongs to catalog 5.
    EXPECT_EQ(canvas.updates[0].catalog, 401u);
    EXPECT_TRUE(picture->_UpdateDiagram(&canvas, 0));
    ASSERT_EQ(canvas.sketches.size(), 1u);
    // The topic's offset is the base in both directions, and the 300 from the picture's own
    // mapping data is added downwards.
    EXPECT_EQ(canvas.sketches[0].x, head->_GetOffset(0).x);
    EXPECT_EQ(canvas.sketches[0].y, head->_GetOffset(0).y + 300);
    EXPECT_EQ(canvas.sketches[0].width, 5000);
    EXPECT_EQ(designer.frameCatalogs[picture->_GetDiagrams()->_GetDiagram(0)], PlvGetCatalogShapeType(5));
    EXPECT_FALSE(picture->_UpdateDiagram(&canvas, 4));

    // Off the view: the frame still follows the catalog.
    view.visible = CKwzRect(-9000, -9000, -8000, -8000);
    // The kind changes while the picture is out of view. No sketch is added, but the frame takes
    // the new shape, so it is right when the picture comes back into view.
    picture->_SetPictureCatalog(2);
    EXPECT_TRUE(picture->_UpdateDiagram(&canvas, 0));
    EXPECT_EQ(canvas.sketches.size(), 1u);
    EXPECT_EQ(designer.frameCatalogs[picture->_GetDiagrams()->_GetDiagram(0)], PlvGetCatalogShapeType(2));
}

}  // namespace
