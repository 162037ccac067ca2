/*
 * Checks how a topic works out its size and position, using exact numbers that add up from a few
 * fixed inputs. The fixture gives the central topic a known title, margins and figure, so that a
 * test can change one thing and trace the difference in the result. _CalcBoundRects fills the
 * stored rectangles and therefore runs after content is added and before they are read, while
 * _CalcNeuronBoundRect hands its result straight back. Later tests cover resizing, local offsets
 * and growth sides, changes applied through a controller, and the rectangle of a whole branch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"

namespace {

// The central topic with a 2000 × 1000 title, inside margins (100, 100, 50, 50) and an
// effective figure without a line; every figure leaves 100 around its zone.
class GeometryTest : public ::testing::Test, public TopicMap {
protected:
    // The body runs after the members are built, so NoLine() can already search present's table.
    // The resulting plain topic measures 2400 × 1300: 2000 + 2 × 100 of margins + 2 × 100 of
    // figure across, and 1000 + 2 × 50 + 2 × 100 down. Many expectations below start from these
    // two numbers.
    GeometryTest()
    {
        Sized(head->_GetMainSoma(), 2000, 1000);
        // Sides 0 and 1 are the horizontal pair and take 100; sides 2 and 3 are the vertical pair
        // and take 50.
        for (int side = 0; side < 4; ++side)
            head->_SetInsideMargins(side, side < 2 ? 100 : 50);
        head->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, NoLine(), false);
        // The qualified name runs the component's own version on the topic instead of dispatching
        // to an override.
        head->CPlvSomaComponent::_SetDefault(nullptr, nullptr);
    }
    uint32_t NoLine() { return present.table.Find(ShapeValue{PRESENT_FILL_NONE, 0}); }

    static void Sized(CPlvSomaComponent* item, uint32_t width, uint32_t height)
    {
        // Defaults come before the size, so they cannot replace the size the test asks for.
        item->_SetDefault(nullptr, nullptr);
        item->_InitSize(width, height);
    }
    // The item is sized before it goes under the central topic. Callers keep the returned pointer
    // only to change or query the item and do not delete it.
    template <class T = TestSoma, class... Args>
    T* AddItem(uint32_t width, uint32_t height, Args... args)
    {
        auto* item = new T(args...);
        Sized(item, width, height);
        nerve._InsertSubSoma(Ctx(), head, nullptr, item);
        return item;
    }
    TestSoma* AddKind(uint32_t id, uint32_t width, uint32_t height) { return AddItem<TestSoma>(width, height, id); }

    // Declared before present, which is given its address: members are destroyed in reverse order,
    // so the designer outlives the engine.
    TestDesigner designer;
    ScopedPresentEngine present{&designer};
};

// One row: the kinds to add, the sheet's hide flags, and the strips expected on side 0 (left) and
// side 1 (right).
struct StripCase {
    const char* name;
    std::vector<uint32_t> kinds;
    uint32_t hidden;
    CKwzRect left;
    CKwzRect right;
};

class IconStrips : public GeometryTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(IconStrips, MeasureTheKindsThatShowAsIcons)
{
    sheet._SetShowHideFlag(GetParam().hidden);
    // Each item is 300 wide, and the last hex digit of its id sets a height from 200 to 350, so
    // the strip's height also tells which kinds were measured.
    for (uint32_t id : GetParam().kinds)
        AddKind(id, 300, 200 + (id & 0xF) * 10);
    EXPECT_EQ(head->_CalcIconSomaBoundRect(0, 0, PLVNEURON_SHEET_FLAGS), GetParam().left);
    EXPECT_EQ(head->_CalcIconSomaBoundRect(1, 0, PLVNEURON_SHEET_FLAGS), GetParam().right);
}

// One, two and three items of width 300 give strips of 400, 900 and 1500, so the surplus over the
// items is 100, 300 and 600 and grows faster than their number. A side without icons measures
// zero, with no surplus. Icon markers count on the left; hyperlinks, labels and attachments count
// on the right.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconStrips,
    ::testing::Values(
        StripCase{"None", {}, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        StripCase{"ThreeIconMarkers",
                  {PLVCTRLID_ICONMARKER, PLVCTRLID_ICONMARKER, PLVCTRLID_ICONMARKER},
                  0,
                  {0, 0, 1500, 230},
                  {0, 0, 0, 0}},
        StripCase{"TwoFieldIcons", {PLVCTRLID_HYPERLINK, PLVCTRLID_LABEL}, 0, {0, 0, 0, 0}, {0, 0, 900, 290}},
        StripCase{"MarkersTakeNoPart", {PLVCTRLID_TEXTMARKER, PLVCTRLID_RESOURCE}, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        StripCase{"HiddenKind",
                  {PLVCTRLID_ICONMARKER, PLVCTRLID_ATTACHMENT},
                  PLVSHEET_HIDE_ICONMARKERS,
                  {0, 0, 0, 0},
                  {0, 0, 400, 310}}),
    [](const auto& row) { return std::string(row.param.name); });

// A single note gives 300 + 100 = 400. The temporary flag is looked at on every measurement, so
// setting it on an inserted note empties the strip without removing the item.
TEST_F(GeometryTest, TemporaryNoteStaysOutOfTheStrip)
{
    auto* note = AddItem<CPlvSomaNote>(300, 300);
    EXPECT_EQ(head->_CalcIconSomaBoundRect(1, 0, 0).Width(), 400);
    note->_SetTemporary(true);
    EXPECT_EQ(head->_CalcIconSomaBoundRect(1, 0, 0), CKwzRect(0, 0, 0, 0));
}

// The zone starts where the figure's 100 ends. _GetInternalZoneSize answers without the inside
// margins (2000 × 1000), whereas _CompareInternalZoneSize with true compares with them included:
// 2000 + 200 by 1000 + 100.
TEST_F(GeometryTest, BoundRectangleIsTheFigureAroundTextAndMargins)
{
    EXPECT_EQ(head->_CalcNeuronBoundRect(0, 0), CKwzRect(0, 0, 2400, 1300));
    EXPECT_EQ(head->_GetInternalZoneOffset(), CKwzPoint(100, 100));
    EXPECT_EQ(head->_GetInternalZoneSize().cx, 2000);
    EXPECT_EQ(head->_GetInternalZoneSize().cy, 1000);
    EXPECT_TRUE(head->_CompareInternalZoneSize(2200, 1100, true));

    // The figure's line adds its width.
    head->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 30}), false);
    // The 30 counts once per direction, not once per side.
    EXPECT_EQ(head->_CalcNeuronBoundRect(0, 0), CKwzRect(0, 0, 2430, 1330));
}

// Across: 2000 + 1400 + 500 = 3900, then 200 of margins and 200 of figure make 4300. Down: the
// picture's 3000 replaces the title's 1000, and 100 + 200 make 3300.
TEST_F(GeometryTest, PictureAndIconsWidenTheText)
{
    AddKind(PLVCTRLID_PICTURE, 1000, 3000);
    AddKind(PLVCTRLID_ICONMARKER, 300, 300);
    head->_CalcBoundRects(0);
    // The text, 1000 + 400 for the picture beside it and the 500 of the icon strip,
    // as tall as the picture; then the margins and the figure.
    EXPECT_EQ(head->_GetNeuronBoundRect_Lock(0), CKwzRect(0, 0, 4300, 3300));
    // Hidden by the sheet, neither takes part.
    sheet._SetShowHideFlag(PLVSHEET_HIDE_PICTURES | PLVSHEET_HIDE_ICONMARKERS);
    EXPECT_EQ(head->_GetNeuronBoundRect_Lock(1), CKwzRect(0, 0, 2400, 1300));
    // Calculating with 0 measures hidden items as well, so the large rectangle comes back although
    // the sheet still hides both kinds. Only PLVNEURON_SHEET_FLAGS below lets the sheet's flags
    // take effect in rectangle 0.
    head->_CalcBoundRects(0);
    EXPECT_EQ(head->_GetNeuronBoundRect_Lock(0), CKwzRect(0, 0, 4300, 3300));
    head->_CalcBoundRects(PLVNEURON_SHEET_FLAGS);
    EXPECT_EQ(head->_GetNeuronBoundRect_Lock(0), CKwzRect(0, 0, 2400, 1300));
}

// With wrap 2 the widths no longer add up: the wider picture decides, 3000 + 200 + 200 = 3400. The
// heights do, with the same 400 as beside the text: 1000 + 500 + 400, then 100 + 200, make 2200.
TEST_F(GeometryTest, PictureAboveTheTextWidensItToThePicture)
{
    head->_SetPictureWrap(2);
    AddKind(PLVCTRLID_PICTURE, 3000, 500);
    EXPECT_EQ(head->_CalcNeuronBoundRect(0, 0), CKwzRect(0, 0, 3400, 2200));
}

// The stored size acts as a minimum for each direction separately. A stored 1000 × 4000 against
// content of 2400 × 1300 gives the content's width and the stored height.
TEST_F(GeometryTest, UserDefinedLayoutNeverShrinksBelowTheStoredSize)
{
    head->_SetSize(5000, 4000);
    head->_SetUserDefinedLayout(true);
    EXPECT_EQ(head->_CalcNeuronBoundRect(0, 0), CKwzRect(0, 0, 5000, 4000));
    head->_SetSize(1000, 4000);
    EXPECT_EQ(head->_CalcNeuronBoundRect(0, 0), CKwzRect(0, 0, 2400, 4000));
}

// The height is the plain topic's 1300 + 200 + the 566 drawn = 2066. The width stays 2400, because
// 366 is narrower than the title.
TEST_F(GeometryTest, ShownNoteGrowsTheTopic)
{
    auto* note = AddItem<CPlvSomaNote>(1400, 1400);
    head->_SetNoteUnroll(true);
    // Laid out in a 3000 wide form as the layout does it, the empty text takes only its
    // margins (566 square) less the topic's inside margins: the topic measures what is
    // drawn, 200 below the title, not the form.
    CKwzSize laidOut(3000, 0);
    // The note has to be laid out before the topic is measured, since the measurement uses the
    // text's drawn size.
    ASSERT_TRUE(note->_FormatText(0, &laidOut, false));
    ASSERT_EQ(note->_GetTextListSize().cx, 366);
    ASSERT_EQ(note->_GetTextListSize().cy, 566);
    EXPECT_EQ(head->_CalcNeuronBoundRect(0, 0), CKwzRect(0, 0, 2400, 2066));
    int32_t x = 0;
    int32_t y = 0;
    ASSERT_TRUE(head->_GetNoteOffset(&x, &y, nullptr));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 1300);

    // Shown rolled by the engine, or hidden by the sheet: no note.
    present.site.options[PLVSITE_OPTION_NOTES_ROLLED] = 1;
    EXPECT_EQ(head->_CalcNeuronBoundRect(0, 0), CKwzRect(0, 0, 2400, 1300));
    EXPECT_FALSE(head->_GetNoteOffset(&x, &y, nullptr));
    // Switched back so that the sheet's flag alone can be the reason the note is left out next.
    present.site.options[PLVSITE_OPTION_NOTES_ROLLED] = 0;
    sheet._SetShowHideFlag(PLVSHEET_HIDE_NOTES);
    EXPECT_EQ(head->_CalcNeuronBoundRect(0, 0), CKwzRect(0, 0, 2400, 1300));
}

// A plain topic's layout rectangle is 200 wider than its figure. A hyperlink's strip takes the
// place of that 200 rather than adding to it: 2400 + 300 + 100 = 2800.
TEST_F(GeometryTest, LayoutRectangleTakesMarkersAndTheRightStrip)
{
    head->_CalcBoundRects(0);
    EXPECT_EQ(head->_GetRect(0), CKwzRect(0, 0, 2600, 1300));

    AddKind(PLVCTRLID_HYPERLINK, 300, 300);
    head->_CalcBoundRects(0);
    CKwzRect external;
    head->_GetExternalBoundRect(&external, 0);
    EXPECT_EQ(external, CKwzRect(0, 0, 2800, 1300));
    EXPECT_EQ(head->_GetRect(0), CKwzRect(0, 0, 2800, 1300));

    AddKind(PLVCTRLID_TEXTMARKER, 3000, 400);
    head->_CalcBoundRects(0);
    CKwzRect internal;
    head->_GetInternalBoundRect(&internal, 0);
    // The text marker adds its 400 to the height, 1300 + 400 = 1700, and the width grows to 3000 +
    // 200 because that exceeds the 2800 reached with the strip.
    EXPECT_EQ(internal, CKwzRect(0, 0, 3200, 1700));
    EXPECT_EQ(head->_GetRect(0), CKwzRect(0, 0, 3200, 1700));

    // The figure's line grows the rectangle by its even part on each far side.
    head->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, present.table.Find(ShapeValue{PRESENT_FILL_SOLID, 31}), false);
    // Read without another _CalcBoundRects: the line is added when the rectangle is asked for, 31
    // counting as 30.
    EXPECT_EQ(head->_GetRect(0), CKwzRect(0, 0, 3230, 1730));
}

// The picture's place (0 left, 1 right, 2 above, 3 below), its vertical alignment, and the
// rectangle left for the text.
struct AlignCase {
    const char* name;
    uint8_t wrap;
    uint8_t vertAlign;
    CKwzRect rect;
};

class TextAlign : public GeometryTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlign, TextMovesAwayFromThePicture)
{
    head->_SetPictureWrap(GetParam().wrap);
    head->_SetPictureVertAlign(GetParam().vertAlign);
    AddKind(PLVCTRLID_PICTURE, 1000, 3000);
    head->_CalcBoundRects(0);
    CKwzRect rect;
    head->_GetTextAlignBoundRect(&rect, 0);
    EXPECT_EQ(rect, GetParam().rect);
}

// The 400 beside a picture is split in two. With the picture on the left the text starts at 1000 +
// 200 = 1200 and ends at 1200 + 2000 + 200 = 3400. The vertical alignment picks the whole height
// (1), the top 1000 (0) or the bottom 1000 (2). Above and below use the same split on the heights:
// 3000 + 200 = 3200, then 1000 + 200 more.
INSTANTIATE_TEST_SUITE_P(Cases, TextAlign,
                         ::testing::Values(AlignCase{"LeftCentred", 0, 1, {1200, 0, 3400, 3000}},
                                           AlignCase{"LeftTop", 0, 0, {1200, 0, 3400, 1000}},
                                           AlignCase{"RightBottom", 1, 2, {0, 2000, 2200, 3000}},
                                           AlignCase{"Top", 2, 1, {0, 3200, 2000, 4400}},
                                           AlignCase{"Bottom", 3, 1, {0, 0, 2000, 1200}}),
                         [](const auto& row) { return std::string(row.param.name); });

// A request of 100 × 100 is raised to 500 × 500, and the zone follows as 500 less 100 of figure on
// each side, which is 300 × 300.
TEST_F(GeometryTest, ResizingKeepsAtLeastHalfAThousandAndTheZoneFollows)
{
    head->_CalcBoundRects(0);
    head->CPlvSomaComponent::_InitSize(2400, 1300);
    // Settling and clearing the flags first means that the flags read afterwards come from the
    // resize alone.
    Settle();
    head->_SetInvalidFlags(0, false);
    ASSERT_TRUE(head->_ResizeNeuron(100, 100));
    int32_t cx = 0;
    int32_t cy = 0;
    head->_GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 500);
    EXPECT_EQ(cy, 500);
    EXPECT_EQ(head->_GetInvalidFlags(), 0x101u);
    EXPECT_TRUE(head->_CompareInternalZoneSize(300, 300, true));
    // The cached bound rectangle is what the resize measures from.
    ASSERT_TRUE(head->_ResizeNeuron(2400, 1300));
    // The second request equals the cached 2400 × 1300, so there is no difference to apply and the
    // size stays at 500.
    head->_GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 500);
}

// Catalogue 5 draws an ellipse, whose figure leaves 300 around its zone.
TEST_F(GeometryTest, NewCatalogueKeepsTheZoneOrWithUserLayoutTheSize)
{
    designer.insets[407] = 300;
    for (const bool userLayout : {false, true}) {
        SCOPED_TRACE(userLayout);
        // With the user layout on, the stored size would act as a minimum, so it is off while the
        // rectangles are calculated and takes the tested value only afterwards.
        head->_SetUserDefinedLayout(false);
        head->_CalcBoundRects(0);
        head->CPlvSomaComponent::_InitSize(2400, 1300);
        head->_SetUserDefinedLayout(userLayout);
        Settle();
        head->_SetInvalidFlags(0, false);
        ASSERT_TRUE(head->_ChangeNeuronCatalog(5, nullptr));
        int32_t cx = 0;
        int32_t cy = 0;
        head->_GetCurrentSize(&cx, &cy);
        EXPECT_EQ(head->_GetInternalZoneOffset(), CKwzPoint(300, 300));
        // Without a user layout the zone of 2200 × 1100 is kept and the size gives way: 2200 + 600
        // by 1100 + 600. With one, the size of 2400 × 1300 is kept and the zone shrinks to 1800 ×
        // 700, which also sets flag 2 because the title has to be laid out again.
        if (!userLayout) {
            EXPECT_EQ(cx, 2800);
            EXPECT_EQ(cy, 1700);
            EXPECT_TRUE(head->_CompareInternalZoneSize(2200, 1100, true));
            EXPECT_EQ(head->_GetInvalidFlags(), 0x105u);
        } else {
            EXPECT_EQ(cx, 2400);
            EXPECT_EQ(cy, 1300);
            EXPECT_TRUE(head->_CompareInternalZoneSize(1800, 700, true));
            EXPECT_EQ(head->_GetInvalidFlags(), 0x107u);
        }
    }
}

// With false the zone is the whole size and starts at the corner. With true the figure's 100 comes
// off each side, leaving 800 × 600.
TEST_F(GeometryTest, InitialSizeTakesTheZoneFromTheFigureWhenAsked)
{
    ASSERT_TRUE(head->_InitSize(1000, 800, false));
    EXPECT_EQ(head->_GetInternalZoneOffset(), CKwzPoint(0, 0));
    EXPECT_TRUE(head->_CompareInternalZoneSize(1000, 800, true));
    // The size alone does not produce a layout rectangle; no _CalcBoundRects has run here.
    EXPECT_EQ(head->_GetRect(0).Width(), 0);
    int32_t cx = 0;
    int32_t cy = 0;
    head->_GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 1000);

    EXPECT_TRUE(head->_InitSize(1000, 800, true));
    EXPECT_EQ(head->_GetInternalZoneOffset(), CKwzPoint(100, 100));
    EXPECT_TRUE(head->_CompareInternalZoneSize(800, 600, true));
    // The same size again leaves the zone as it is, and the answer is false.
    EXPECT_FALSE(head->_UpdateInternalZone(1000, 800));
}

// The factors differ, 2 across and 0.5 down, so a mix-up of the directions would show. The stored
// width and the rolled height must follow the current size.
TEST_F(GeometryTest, FittingTheRenderMatrixTakesTheSize)
{
    head->CPlvSomaComponent::_InitSize(2400, 1300);
    ASSERT_TRUE(head->_FitRenderMatrixToSize(Ctx(), CKwzSize(4800, 650)));
    int32_t cx = 0;
    int32_t cy = 0;
    head->_GetCurrentSize(&cx, &cy);
    EXPECT_EQ(cx, 4800);
    EXPECT_EQ(cy, 650);
    EXPECT_EQ(head->_GetWidth(), 4800);
    EXPECT_EQ(head->_GetHeightRoll(), 650);
}

// With 4 the given size is not taken and the widths are 18000 unrolled and 500 rolled. With 0 the
// size goes to the pair for the present note state, the other pair keeps its values, and _GetWidth
// answers from the present state.
TEST_F(GeometryTest, SizesAreRememberedForTheNoteState)
{
    head->_SetSizeByNoteState(3000, 2000, 4);
    EXPECT_EQ(head->_GetWidthUnroll(), 18000);
    EXPECT_EQ(head->_GetWidthRoll(), 500);
    head->_SetSizeByNoteState(3000, 2000, 0);
    EXPECT_EQ(head->_GetWidthRoll(), 3000);
    EXPECT_EQ(head->_GetHeightRoll(), 2000);
    head->_SetNoteUnroll(true);
    head->_SetSizeByNoteState(4000, 700, 0);
    EXPECT_EQ(head->_GetWidthUnroll(), 4000);
    EXPECT_EQ(head->_GetHeightUnroll(), 700);
    EXPECT_EQ(head->_GetWidthRoll(), 3000);
    EXPECT_EQ(head->_GetWidth(), 4000);
}

// Sides 1 and 2 are opposite horizontally, 4 and 5 vertically. A change within a pair negates the
// offset of that direction only; a change from one pair to the other, as from 1 to 4, negates
// nothing. The skip mark suppresses one mirroring and is used up by it.
TEST_F(GeometryTest, GrowthSideChangesMirrorTheLocalOffset)
{
    CPlvNeuron* topic = Add(head, 2, "A");
    topic->_SetHorzLocalOffset(100);
    topic->_SetVertLocalOffset(200);
    topic->_SetSkipRedirectionGrowthSide(true);
    topic->_MirrorLocalOffset(2, 1);
    EXPECT_EQ(topic->_GetHorzLocalOffset(), 100);
    EXPECT_FALSE(topic->_GetSkipRedirectionGrowthSide());
    topic->_MirrorLocalOffset(2, 1);
    EXPECT_EQ(topic->_GetHorzLocalOffset(), -100);
    topic->_MirrorLocalOffset(4, 5);
    EXPECT_EQ(topic->_GetVertLocalOffset(), -200);
    topic->_MirrorLocalOffset(1, 4);
    EXPECT_EQ(topic->_GetHorzLocalOffset(), -100);

    // No side yet, or a floating topic: the offsets stay.
    topic->_ChangeMappingGrowthSide(false, 1, false);
    EXPECT_EQ(topic->_GetHorzLocalOffset(), -100);
    EXPECT_EQ(topic->_GetMappingGrowthSide(), 1);
    topic->_ChangeMappingGrowthSide(false, 2, false);
    EXPECT_EQ(topic->_GetHorzLocalOffset(), 100);
    // With true as the first argument the offset is mirrored but the recorded side stays 2.
    topic->_ChangeMappingGrowthSide(true, 1, false);
    EXPECT_EQ(topic->_GetHorzLocalOffset(), -100);
    EXPECT_EQ(topic->_GetMappingGrowthSide(), 2);
    topic->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    topic->_ChangeMappingGrowthSide(false, 1, false);
    EXPECT_EQ(topic->_GetHorzLocalOffset(), -100);

    // The swap exchanges offset, side and split mark, so the fresh topic's zero offset and cleared
    // mark end up on the first one. The side of 1 that arrives shows that a floating topic still
    // records a new side although its offset stays.
    CPlvNeuron* other = Add(head, 2, "B");
    topic->_SetMappingGrowthSplit(true);
    topic->_SwapLayoutPlacement(other);
    EXPECT_EQ(other->_GetHorzLocalOffset(), -100);
    EXPECT_EQ(other->_GetMappingGrowthSide(), 1);
    EXPECT_TRUE(other->_GetMappingGrowthSplit());
    EXPECT_EQ(topic->_GetHorzLocalOffset(), 0);
    EXPECT_FALSE(topic->_GetMappingGrowthSplit());

    // The reset with true leaves the offset of this subtopic alone and clears that of the central
    // topic.
    other->_ResetLocalOffset(true);
    EXPECT_EQ(other->_GetHorzLocalOffset(), -100);
    head->_SetHorzLocalOffset(9);
    head->_ResetLocalOffset(true);
    EXPECT_EQ(head->_GetHorzLocalOffset(), 0);
}

TEST_F(GeometryTest, MovingAndScalingGoThroughTheController)
{
    head->_CalcBoundRects(0);
    head->_SetHorzLocalOffset(100);
    head->_SetVertLocalOffset(200);
    TestMarker marker;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
    CKwzPoint offset(10, 20);
    // Without a marker nothing is applied. The offset is passed by reference and must come back
    // unchanged here, as the next call still adds 10 and 20 to the topic's own 100 and 200.
    EXPECT_FALSE(head->_MoveByParameterSet(set, nullptr, offset));
    Settle();
    head->_SetInvalidFlags(0, false);
    ASSERT_TRUE(head->_MoveByParameterSet(set, &marker, offset));
    EXPECT_EQ(offset, CKwzPoint(110, 220));
    EXPECT_EQ(set.GetInt(0x4013), 110);
    EXPECT_EQ(set.GetInt(0x4014), 220);
    EXPECT_EQ(marker.applied, 1);
    EXPECT_EQ(head->_GetInvalidFlags(), 0x100u);

    head->_SetInvalidFlags(0, false);
    CKwzParameterSet scale(KwzCreateParameterSet(PLVSET_CTRL_PROPERTY), false);
    // The factors are in thousandths: 2400 × 500 / 1000 = 1200 and 1300 × 2000 / 1000 = 2600.
    ASSERT_TRUE(head->_ScaleByParameterSet(scale, &marker, 500, 2000, nullptr));
    EXPECT_EQ(scale.GetInt(0x4011), 1);
    EXPECT_EQ(scale.GetInt(0x4001), 1200);
    EXPECT_EQ(scale.GetInt(0x4002), 2600);
    // Applying a size and a new user layout also asks for the title's layout (2).
    EXPECT_EQ(head->_GetInvalidFlags(), 0x107u);

    // When the marker refuses the set, the call fails and must not leave the topic marked for a
    // new layout.
    marker.applyAnswer = false;
    head->_SetInvalidFlags(0, false);
    EXPECT_FALSE(head->_ScaleByParameterSet(scale, &marker, 500, 500, nullptr));
    EXPECT_EQ(head->_GetInvalidFlags(), 0u);
}

struct PointSideCase {
    const char* name;
    int side;
    int position;
    CKwzPoint answer;
};

class AlignToRectSideTest : public ::testing::TestWithParam<PointSideCase> {};

TEST_P(AlignToRectSideTest, PutsThePointOnTheSide)
{
    CKwzPoint point(7, 9);
    AlignToRectSide(point, CKwzRect(100, 200, 1101, 601), GetParam().side, GetParam().position);
    EXPECT_EQ(point, GetParam().answer);
}

// Sides 0 to 3 are left, right, top and bottom. Position 4 is the middle with the half cut off:
// (200 + 601) / 2 gives 400 and (100 + 1101) / 2 gives 600. A position that does not lie along the
// chosen side, such as the bottom on the top side, leaves the other coordinate alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignToRectSideTest,
    ::testing::Values(PointSideCase{"LeftMiddle", 0, 4, {100, 400}}, PointSideCase{"LeftTop", 0, 2, {100, 200}},
                      PointSideCase{"RightBottom", 1, 3, {1101, 601}}, PointSideCase{"RightKeepsY", 1, 0, {1101, 9}},
                      PointSideCase{"TopRightEnd", 2, 1, {1101, 200}}, PointSideCase{"BottomMiddle", 3, 4, {600, 601}},
                      PointSideCase{"TopKeepsX", 2, 3, {7, 200}},
                      PointSideCase{"OtherSideChangesNothing", 5, 4, {7, 9}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(GeometryTest, RectangularShapesAreTheUnderlineRectangleAndRectangleBalloon)
{
    for (uint32_t catalog : {0u, 1u, 7u}) {
        head->_SetNeuronCatalog(catalog);
        EXPECT_FALSE(_HasNonRectShape(head)) << catalog;
    }
    for (uint32_t catalog : {2u, 5u, 10u}) {
        head->_SetNeuronCatalog(catalog);
        EXPECT_TRUE(_HasNonRectShape(head)) << catalog;
    }
    // A missing topic counts as not rectangular.
    EXPECT_TRUE(_HasNonRectShape(nullptr));
}

TEST_F(GeometryTest, CollapseDepthMovesDownOnlyForTallContent)
{
    // The top margin 50 and the figure's 100 above the zone make the top 150; content up
    // to 1400 high keeps the button just below it.
    head->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, NoLine(), false);
    Sized(head->_GetMainSoma(), 2000, 1400);
    head->_CalcBoundRects(0);
    EXPECT_EQ(head->_GetCollapseDepth(0), 150 + 50);
    // One unit more of content takes the extra depth from 50 to 1 at once, so 1400 still belongs
    // to the first case.
    Sized(head->_GetMainSoma(), 2000, 1401);
    head->_CalcBoundRects(0);
    EXPECT_EQ(head->_GetCollapseDepth(0), 150 + 1);
}

// The box is 601 + 400 = 1001 by 401 + 300 = 701. Each half is cut to 500 and 350 before the
// position is added; cutting the sum instead would turn -489.5 into -489, not the expected -490.
TEST_F(GeometryTest, CentreOfAnOddBoxTruncates)
{
    Sized(head->_GetMainSoma(), 601, 401);
    head->_CalcBoundRects(0);
    ASSERT_EQ(head->_GetNeuronBoundRect_Lock(0).Width(), 1001);
    head->_GetMappingData(0)->SetHorzOffset(-1000);
    head->_SetHorzLocalOffset(10);
    EXPECT_EQ(head->_GetCenterPoint(0), CKwzPoint(-1000 + 10 + 500, 350));
}

TEST_F(GeometryTest, ShapeOutsetDropsTheSideTheLineLeavesFrom)
{
    head->_CalcBoundRects(0);
    // Starting at -1 makes an output that was never written stand out from a real zero.
    int64_t width = -1;
    int64_t height = -1;
    head->_GetShapeOutsetSize(&width, &height);
    CKwzRect external;
    head->_GetExternalBoundRect(&external, 0);
    EXPECT_EQ(width, external.Width() - head->_GetNeuronBoundRect_Lock(0).Width());
    EXPECT_EQ(height, external.Height() - head->_GetNeuronBoundRect_Lock(0).Height());
    const int64_t full = width;
    // Side 1 is horizontal and drops the width; side 4 is vertical and drops the height, while the
    // full width returns.
    head->_GetShapeOutset(&width, &height, 1);
    EXPECT_EQ(width, 0);
    head->_GetShapeOutset(&width, &height, 4);
    EXPECT_EQ(width, full);
    EXPECT_EQ(height, 0);
}

TEST_F(GeometryTest, BranchRectangleTakesTheShownBranchAndTheBoundary)
{
    head->_CalcBoundRects(0);
    CPlvNeuron* child = nerve._CreateNeuron();
    ASSERT_TRUE(TheTree()._Insert(Ctx(), head, child, 2));
    Sized(child->_GetMainSoma(), 1000, 500);
    child->_CalcBoundRects(0);
    child->_GetMappingData(0)->SetHorzOffset(8000);
    child->_GetMappingData(0)->SetVertOffset(3000);
    head->_GetMappingData(0);
    const CKwzRect own = head->_GetRect(0);
    // _GetRect is relative to the topic itself, so the child's mapping offset has to be added
    // before comparing it with the branch.
    CKwzRect childBox = child->_GetRect(0);
    childBox.OffsetRect(8000, 3000);

    tagRECT rect{};
    EXPECT_EQ(head->GetBranchRect(&rect, 0), KWZ_S_OK);
    EXPECT_EQ(CKwzRect(rect), CKwzRect(0, 0, childBox.right, childBox.bottom));
    // Collapsed, the topic stands alone.
    head->_SetCollapse(true);
    head->GetBranchRect(&rect, 0);
    EXPECT_EQ(CKwzRect(rect), own);
    // A boundary adds its margin around the topic.
    auto* boundary = new CPlvSomaBoundary();
    boundary->_SetBoundary(3);
    nerve._InsertSubSoma(Ctx(), head, nullptr, boundary);
    head->GetBranchRect(&rect, 0);
    // The margin of 1000 goes on all four sides and applies although the branch is collapsed, so
    // the rectangle now begins at negative coordinates.
    CKwzRect grown = own;
    grown.InflateRect(1000, 1000);
    EXPECT_EQ(CKwzRect(rect), grown);
}

// The answer needs a relationship connection and a topic of callout kind together. Each is changed
// alone to show that it matters, and the connection is restored before the kind is changed.
TEST_F(GeometryTest, RelationshipCalloutOfAMainBranchIsTold)
{
    CPlvNeuron* callout = nerve._CreateNeuron();
    callout->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
    ASSERT_TRUE(TheTree()._Insert(Ctx(), head, callout, 1));
    auto* item = new CPlvSomaCallout();
    nerve._InsertSubSoma(Ctx(), callout, nullptr, item);
    callout->_SetRootCalloutLink(item);
    item->_SetConnectType(PLVCALLOUT_CONNECT_RELATIONSHIP);
    EXPECT_TRUE(CPlvNeuron::_IsRelationshipCalloutOfMainBranch(item));
    item->_SetConnectType(PLVCALLOUT_CONNECT_BOUNDARY);
    EXPECT_FALSE(CPlvNeuron::_IsRelationshipCalloutOfMainBranch(item));
    item->_SetConnectType(PLVCALLOUT_CONNECT_RELATIONSHIP);
    callout->_SetKindNeuron(PLVNEURON_KIND_TOPIC);
    EXPECT_FALSE(CPlvNeuron::_IsRelationshipCalloutOfMainBranch(item));
    EXPECT_FALSE(CPlvNeuron::_IsRelationshipCalloutOfMainBranch(nullptr));
    // Cleared so that the topic no longer refers to the item when the map is taken down.
    callout->_SetRootCalloutLink(nullptr);
}

}  // namespace
