/*
 * Checks which shapes a topic's figure and branch line are drawn with, how diagrams are made from
 * them and how outline numbers reach a title. A topic's own shapes are resolved by
 * _ResolvePresentShapes into an effective pair, in which an Auto line takes its values from a
 * master or from the parent's branch line. _CreateDiagram then passes catalogue, size and
 * effective shape id to a canvas that records the calls. In the fixture, topics and masters share
 * one counted shape table, so an id means the same to both. The last outline tests work without
 * the fixture and follow level links between topics.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/text/para/CPlvParaShape.h"
#include "foundation/CKwzStringW.h"
#include "tests/engine/model/support/ModelTestKinds.h"
#include "tests/engine/model/support/PresentDoubles.h"
#include "tests/engine/model/support/QuietMapMasters.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

const ShapeValue kAuto{PRESENT_FILL_AUTO, 0};

// Branch-line shapes of the level-0 masters by master type.
class TestMasters : public QuietMapMasters {
public:
    explicit TestMasters(TestShapeTable& table) : m_table(table) {}
    // Null when no line is set for the type, which the callout test uses as the case of a missing
    // master.
    IPresentShape* _GetMasterFiberShape(uint32_t type) override
    {
        auto found = fibers.find(type);
        return found != fibers.end() ? m_table.GetShape(found->second) : nullptr;
    }
    // Holds shape ids by master type. They are looked up in the table at each call, so a test can
    // add or replace an entry between two resolves.
    std::map<uint32_t, uint32_t> fibers;

private:
    TestShapeTable& m_table;
};

class ShapesTest : public ::testing::Test, public TopicMap {
protected:
    // The sheet belongs to the TopicMap base and the masters are a member here, so the sheet
    // outlives them. They are attached once they are built and detached before they are destroyed.
    ShapesTest() { sheet._SetMapMasterManager(&masters); }
    ~ShapesTest() override { sheet._SetMapMasterManager(nullptr); }

    // Enters a value in the table and gives the reference back at once. The counts in table.refs
    // then show only what topics hold: a shape set on one topic reads 1, not 2.
    uint32_t Shape(const ShapeValue& value)
    {
        const uint32_t id = present.table.Find(value);
        present.table.ReleaseShape(id);
        return id;
    }
    // Looks up whatever shape type is asked for, the topic's own as well as the effective ones.
    const ShapeValue& Effective(CPlvNeuron* topic, int type)
    {
        return present.table.Value(topic->_GetPresentShapeID(type));
    }

    // Each member uses one declared above it: the engine and the canvas the designer, the masters
    // the engine's table. The order must stay.
    TestDesigner designer;
    ScopedPresentEngine present{&designer};
    TestMasters masters{present.table};
    RecordingCanvas canvas{&designer};
};

struct CatalogCase {
    const char* name;
    uint32_t catalog;
    uint32_t figure;
};

class FigureKinds : public ::testing::TestWithParam<CatalogCase> {};

TEST_P(FigureKinds, FollowTheCatalogueTable)
{
    EXPECT_EQ(PlvGetCatalogShapeType(GetParam().catalog), GetParam().figure);
}

// The numbers follow no formula: catalogue 5 gives 407 but 6 gives 406. Catalogue 11 and the far
// too large 0xFFFFFFFF both give 408, so a value past the table still yields a figure.
INSTANTIATE_TEST_SUITE_P(Cases, FigureKinds,
                         ::testing::Values(CatalogCase{"Underline", 0, 400}, CatalogCase{"Rectangle", 1, 402},
                                           CatalogCase{"Ellipse", 5, 407}, CatalogCase{"Diamond", 6, 406},
                                           CatalogCase{"EllipseBallon", 9, 410}, CatalogCase{"Thought", 10, 408},
                                           CatalogCase{"DamagedCallout", 11, 408},
                                           CatalogCase{"FarOff", 0xFFFFFFFF, 408}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PlvCatalogShapes, BranchLinesAndMoveZones)
{
    EXPECT_EQ(PlvGetFiberCatalogShapeType(0), 100u);
    EXPECT_EQ(PlvGetFiberCatalogShapeType(7), 107u);
    // Indexed by zone, 0 to 5. Several zones share a side, and numbers outside the range, negative
    // ones included, give 0.
    const int sides[] = {3, 4, 3, 1, 2, 1};
    for (int side = 0; side < 6; ++side)
        EXPECT_EQ(PlvGetMoveZoneSide(side), sides[side]) << side;
    EXPECT_EQ(PlvGetMoveZoneSide(255), 0);
    EXPECT_EQ(PlvGetMoveZoneSide(-1), 0);
}

TEST_F(ShapesTest, ChangingAShapeIdMovesOneReference)
{
    const uint32_t first = Shape(ShapeValue{PRESENT_FILL_SOLID, 40});
    const uint32_t second = Shape(ShapeValue{PRESENT_FILL_SOLID, 50});
    Settle();
    // Cleared first, so that the 0x100 read below comes from the shape change alone.
    head->_SetInvalidFlags(0, false);
    head->_SetPresentShapeID(PLVNEURON_SHAPE_FIBER, first, true);
    EXPECT_EQ(present.table.refs[first], 1);
    EXPECT_EQ(head->_GetInvalidFlags(), 0x100u);
    // The old shape drops from 1 to 0 and the new one rises from 0 to 1. A missed release would
    // leave the first at 1.
    head->_SetPresentShapeID(PLVNEURON_SHAPE_FIBER, second, true);
    EXPECT_EQ(present.table.refs[first], 0);
    EXPECT_EQ(present.table.refs[second], 1);
    head->_SetInvalidFlags(0, false);
    // An effective shape is counted like the others, but changing it raises no invalid flag even
    // with the last argument true.
    head->_SetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_FIBER, first, true);
    EXPECT_EQ(head->_GetInvalidFlags(), 0u);
    EXPECT_EQ(present.table.refs[first], 1);
}

// What a figure or branch line says of its line is asked many times per layout and sketch
// and kept with the shape it was read from: a new shape of either type reads its own.
TEST_F(ShapesTest, TheLineIsReadFromTheCurrentShapeOfEachType)
{
    const uint32_t thin = Shape(ShapeValue{PRESENT_FILL_SOLID, 40});
    const uint32_t thick = Shape(ShapeValue{PRESENT_FILL_SOLID, 90});
    const uint32_t none = Shape(ShapeValue{PRESENT_FILL_NONE, 70});
    head->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, thin, false);
    // The width is read between the changes on purpose: a value kept from the thin shape would
    // still give 40 after the thick one is set.
    EXPECT_EQ(head->_GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC), 40);
    head->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, thick, false);
    EXPECT_EQ(head->_GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC), 90);
    head->_SetPresentShapeID(PLVNEURON_SHAPE_FIBER, thin, false);
    EXPECT_EQ(head->_GetPresentLineWidth(PLVNEURON_SHAPE_FIBER), 40);
    // Reading the branch line must not disturb what is kept for the figure, so this is still 90
    // and not 40.
    EXPECT_EQ(head->_GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC), 90);
    head->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, none, false);
    // A line without fill counts as width 0, although the shape itself stores 70.
    EXPECT_EQ(head->_GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC), 0);

    // A figure whose line turns Auto takes the effective branch line's when resolved.
    head->_SetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_FIBER, Shape(ShapeValue{PRESENT_FILL_HATCH, 80}), false);
    CPlvNeuron* topic = Add(head, 2, "A");
    topic->_SetPresentShapeID(PLVNEURON_SHAPE_FIBER, Shape(kAuto), false);
    topic->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, thin, false);
    bool changed = false;
    ASSERT_TRUE(topic->_ResolvePresentShapes(changed));
    // The figure has a solid line of its own here, so it keeps 40 and ignores the branch line's
    // 80.
    EXPECT_EQ(Effective(topic, PLVNEURON_SHAPE_EFFECTIVE_TOPIC).lineWidth, 40);
    topic->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, Shape(ShapeValue{PRESENT_FILL_AUTO, 0, PRESENT_FILL_GRADIENT}),
                              false);
    ASSERT_TRUE(topic->_ResolvePresentShapes(changed));
    EXPECT_EQ(Effective(topic, PLVNEURON_SHAPE_EFFECTIVE_TOPIC).lineWidth, 80);
}

TEST_F(ShapesTest, PropertiesChangeTheShapeOnlyWhenSomethingChanges)
{
    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    set.SetInt(kShapeLineWidthItem, 4, 25);
    // The shape already has a width of 25, so nothing changes: the call returns false and the id
    // stays 1.
    EXPECT_FALSE(head->_SetPresentShapeProperty(set, PLVNEURON_SHAPE_TOPIC));
    EXPECT_EQ(head->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC), 1u);
    set.SetInt(kShapeLineWidthItem, 4, 60);
    ASSERT_TRUE(head->_SetPresentShapeProperty(set, PLVNEURON_SHAPE_TOPIC));
    EXPECT_EQ(Effective(head, PLVNEURON_SHAPE_TOPIC).lineWidth, 60);
    // Exactly one reference, the topic's. One left over from finding or building the new shape
    // would make it 2.
    EXPECT_EQ(present.table.refs[head->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC)], 1);

    CKwzParameterSet own(KwzCreateParameterSet(1), false);
    ASSERT_TRUE(head->_GetPresentShapeProperty(own, PLVNEURON_SHAPE_TOPIC, false));
    EXPECT_EQ(own.GetInt(kShapeLineWidthItem), 60);
    CKwzParameterSet drawn(KwzCreateParameterSet(1), false);
    // The last argument chooses the effective shape instead of the topic's own. It has not been
    // resolved since the change, so it still reads 25 while the own shape reads 60.
    ASSERT_TRUE(head->_GetPresentShapeProperty(drawn, PLVNEURON_SHAPE_TOPIC, true));
    EXPECT_EQ(drawn.GetInt(kShapeLineWidthItem), 25);
    EXPECT_EQ(present.openCtxs, 0);
}

TEST_F(ShapesTest, FloatingTopicTakesItsAutoLineFromTheFloatingMaster)
{
    CPlvNeuron* floating = Add(head, 2, "F", PLVNEURON_KIND_FLOATING);
    floating->_SetPresentShapeID(PLVNEURON_SHAPE_FIBER, Shape(kAuto), false);
    // The two masters have different widths, so a floating topic that asked for the plain master
    // would show 11 instead of 77.
    masters.fibers[PLVMASTER_TOPIC] = Shape(ShapeValue{PRESENT_FILL_SOLID, 11});
    masters.fibers[PLVMASTER_FLOATING] = Shape(ShapeValue{PRESENT_FILL_SOLID, 77});
    bool changed = false;
    ASSERT_TRUE(floating->_ResolvePresentShapes(changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Effective(floating, PLVNEURON_SHAPE_EFFECTIVE_FIBER).lineWidth, 77);
    EXPECT_EQ(Effective(floating, PLVNEURON_SHAPE_EFFECTIVE_FIBER).lineFill, PRESENT_FILL_SOLID);
    // The own figure line is not Auto: the figure is drawn as it is.
    EXPECT_EQ(floating->_GetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_TOPIC),
              floating->_GetPresentShapeID(PLVNEURON_SHAPE_TOPIC));

    // Reset by hand, so a false afterwards means that the second resolve, with the same input, did
    // not report a change.
    changed = false;
    ASSERT_TRUE(floating->_ResolvePresentShapes(changed));
    EXPECT_FALSE(changed);
}

TEST_F(ShapesTest, CalloutFallsBackToItsParentsBranchLine)
{
    head->_SetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_FIBER, Shape(ShapeValue{PRESENT_FILL_SOLID, 55}), false);
    CPlvNeuron* callout = Add(head, 1, "C", PLVNEURON_KIND_CALLOUT);
    callout->_SetPresentShapeID(PLVNEURON_SHAPE_FIBER, Shape(kAuto), false);
    // The first round has no callout master at all, the second has one that is Auto itself.
    // Neither offers a usable line, so both must end at the head's 55.
    for (const bool masterIsAuto : {false, true}) {
        SCOPED_TRACE(masterIsAuto);
        if (masterIsAuto)
            masters.fibers[PLVMASTER_CALLOUT] = Shape(kAuto);
        bool changed = false;
        ASSERT_TRUE(callout->_ResolvePresentShapes(changed));
        EXPECT_EQ(Effective(callout, PLVNEURON_SHAPE_EFFECTIVE_FIBER).lineWidth, 55);
    }
}

TEST_F(ShapesTest, AutoFigureLineFollowsTheEffectiveBranchLine)
{
    // The values go down in two steps: the head's effective line fills the topic's Auto branch
    // line, and that in turn fills the Auto line of the topic's figure.
    head->_SetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_FIBER, Shape(ShapeValue{PRESENT_FILL_HATCH, 90}), false);
    CPlvNeuron* topic = Add(head, 2, "A");
    topic->_SetPresentShapeID(PLVNEURON_SHAPE_FIBER, Shape(kAuto), false);
    topic->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, Shape(ShapeValue{PRESENT_FILL_AUTO, 0, PRESENT_FILL_GRADIENT}),
                              false);
    bool changed = false;
    ASSERT_TRUE(topic->_ResolvePresentShapes(changed));
    EXPECT_TRUE(changed);
    const ShapeValue& figure = Effective(topic, PLVNEURON_SHAPE_EFFECTIVE_TOPIC);
    EXPECT_EQ(figure.lineFill, PRESENT_FILL_HATCH);
    EXPECT_EQ(figure.lineWidth, 90);
    // Only the line is inherited; the area fill remains the topic's own gradient.
    EXPECT_EQ(figure.fill, PRESENT_FILL_GRADIENT);

    // An unknown topic kind resolves nothing.
    topic->_SetKindNeuron(3);
    EXPECT_FALSE(topic->_ResolvePresentShapes(changed));
    // Without a source there is nothing to inherit.
    EXPECT_FALSE(topic->_InheritPresentLine(PLVNEURON_SHAPE_EFFECTIVE_TOPIC, nullptr));
}

TEST_F(ShapesTest, DiagramsAreMadeForViewZeroAndRemadeOnlyWhenNeeded)
{
    head->_SetCtrlSerial(4242);
    // The figure's width is taken from the bound rectangle, so this has to be calculated before
    // the diagrams are made.
    head->_CalcBoundRects(0);
    head->_CreateDiagram(&canvas, 1);
    EXPECT_TRUE(canvas.updates.empty());

    // Only the address is of use here: it stands for a diagram left in slot 2, and is listed as
    // live so that the designer knows it when it is disposed of.
    int spare[2] = {};
    auto* extra = reinterpret_cast<IPresentObject*>(&spare[0]);
    head->_GetNeuronDiagrams()._SetDiagram(extra, 2);
    designer.live.insert(extra);
    head->_CreateDiagram(&canvas, 0);
    // The figure comes first and the branch line second; slot 0 and slot 1 of the holder follow
    // the same order.
    ASSERT_EQ(canvas.updates.size(), 2u);
    const RecordingCanvas::Update& figure = canvas.updates[0];
    EXPECT_EQ(figure.catalog, 402u);
    EXPECT_EQ(figure.signType, 0xD03u);
    EXPECT_EQ(figure.zOrder, 0);
    EXPECT_EQ(figure.owner, 4242);
    EXPECT_EQ(figure.shapeID, head->_GetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_TOPIC));
    EXPECT_TRUE(figure.hasData);
    EXPECT_EQ(figure.width, head->_GetNeuronBoundRect_Lock(0).Width());
    const RecordingCanvas::Update& fiber = canvas.updates[1];
    EXPECT_EQ(fiber.catalog, 100u);
    EXPECT_EQ(fiber.signType, 0x10101u);
    EXPECT_EQ(fiber.zOrder, 1);
    EXPECT_FALSE(fiber.hasData);
    EXPECT_NE(head->_GetNeuronDiagrams()._GetDiagram(0), nullptr);
    EXPECT_NE(head->_GetNeuronDiagrams()._GetDiagram(1), nullptr);
    EXPECT_EQ(head->_GetNeuronDiagrams()._GetDiagram(2), nullptr);
    // Slots 0 and 1 were empty before, so the leftover from slot 2 is the only object given up.
    EXPECT_EQ(designer.disposed, std::vector<IPresentObject*>{extra});

    // Nothing changed and the map is valid: no canvas call.
    head->_SetInvalidFlags(0, false);
    head->_CreateDiagram(&canvas, 0);
    EXPECT_EQ(canvas.updates.size(), 2u);
    // An invalid map replaces both diagrams.
    head->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    head->_CreateDiagram(&canvas, 0);
    ASSERT_EQ(canvas.updates.size(), 4u);
    EXPECT_EQ(canvas.updates[2].diagram, head->_GetNeuronDiagrams()._GetDiagram(0));
}

TEST_F(ShapesTest, CalloutFigureCarriesItsTailAndChildrenTheirParentsLine)
{
    // The line to a child is drawn in the parent's branch catalogue: the 3 set on the head gives
    // 103 for the callout's line below.
    head->_SetFiberCatalog(3);
    CPlvNeuron* callout = Add(head, 1, "C", PLVNEURON_KIND_CALLOUT);
    callout->_SetNeuronCatalog(9);
    // The layout result is filled in by hand, so the offsets and the tail point are known numbers.
    PLVMAPPINGDATANEURON* result = callout->_GetMappingData(0);
    result->m_horzOffset = 1000;
    result->m_vertOffset = 2000;
    result->m_calloutTailPt = CKwzPoint(5000, 6000);
    callout->_CreateDiagram(&canvas, 0);
    ASSERT_EQ(canvas.updates.size(), 2u);
    EXPECT_EQ(canvas.updates[0].catalog, 410u);
    // The tail is passed relative to the topic: 5000 - 1000 and 6000 - 2000 give (4000, 4000).
    EXPECT_EQ(canvas.updates[0].points, std::vector<CKwzPoint>{CKwzPoint(4000, 4000)});
    EXPECT_EQ(canvas.updates[1].catalog, 103u);
}

TEST_F(ShapesTest, TypingIntoAFigureWithoutFillMarksTheHolder)
{
    head->_SetPresentShapeID(PLVNEURON_SHAPE_TOPIC, Shape(ShapeValue{PRESENT_FILL_SOLID, 25, PRESENT_FILL_NONE}),
                             false);
    head->_SetFlagsTemporary(PLVNEURON_TMP_INPUT_IME);
    head->_CreateDiagram(&canvas, 0);
    EXPECT_EQ(head->_GetNeuronDiagrams()._GetFlag(), 16u);
    head->_SetFlagsTemporary(0);
    // The map is made invalid again, since _CreateDiagram leaves valid diagrams alone and the flag
    // is to be worked out anew.
    head->_SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    head->_CreateDiagram(&canvas, 0);
    EXPECT_EQ(head->_GetNeuronDiagrams()._GetFlag(), 0u);
}

TEST_F(ShapesTest, PreviewDiagramOfATopicToCome)
{
    CPlvNeuronDiagrams holder;
    // A marker value: without a canvas the call must return before it touches the holder, so the 9
    // survives. The real call afterwards sets it to 0.
    holder._SetFlag(9);
    PlvCreateNeuronPreviewDiagram(nullptr, &holder, 0, 1, 7, CKwzRect(0, 0, 100, 50));
    EXPECT_EQ(holder._GetFlag(), 9u);
    PlvCreateNeuronPreviewDiagram(&canvas, &holder, PLVNEURON_KIND_CALLOUT, 8, 7, CKwzRect(10, 10, 110, 60));
    ASSERT_EQ(canvas.updates.size(), 1u);
    EXPECT_EQ(canvas.updates[0].catalog, 409u);
    EXPECT_EQ(canvas.updates[0].shapeID, 7u);
    EXPECT_EQ(canvas.updates[0].width, 100);
    EXPECT_EQ(canvas.updates[0].points, std::vector<CKwzPoint>{CKwzPoint(0, 0)});
    EXPECT_EQ(holder._GetFlag(), 0u);
    EXPECT_NE(holder._GetDiagram(0), nullptr);
    // Kind 4 does not get the callout figure for catalogue 8, which was 409 above, but 402, the
    // rectangle.
    PlvCreateNeuronPreviewDiagram(&canvas, &holder, 4, 8, 7, CKwzRect(0, 0, 1, 1));
    EXPECT_EQ(canvas.updates[1].catalog, 402u);
}

TEST_F(ShapesTest, OutlineRootLiesAtMostNineLevelsUp)
{
    CPlvNeuron* a = Add(head, 2, "A");
    CPlvNeuron* a1 = Add(a, 2, "A1");
    CPlvNeuron* a11 = Add(a1, 2, "A11");
    a->_SetOutline(true);
    // Depth 1 covers one level below the root: A1 finds it, while A11, two levels down, does not.
    a->_SetOutlineDepth(1);
    EXPECT_EQ(a1->_GetOutlineRootNeuron(), a);
    EXPECT_EQ(a11->_GetOutlineRootNeuron(), nullptr);
    a->_SetOutlineDepth(15);
    EXPECT_EQ(a11->_GetOutlineRootNeuron(), a);
    // A floating topic has no outline root even though it hangs well within the depth of A.
    CPlvNeuron* floating = Add(a1, 2, "F", PLVNEURON_KIND_FLOATING);
    EXPECT_EQ(floating->_GetOutlineRootNeuron(), nullptr);

    CPlvNeuron* deep = a11;
    // A11 lies two levels below A, and seven more make nine, the last level that still finds the
    // root. The tenth does not, although the depth is set to 15.
    for (int level = 0; level < 7; ++level)
        deep = Add(deep, 2, "D");
    EXPECT_TRUE(deep->_HasOutlineRoot());
    deep = Add(deep, 2, "D");
    EXPECT_FALSE(deep->_HasOutlineRoot());
    EXPECT_EQ(deep->_GetEffectiveKindNeuron(), PLVNEURON_KIND_TOPIC);
    // Added as an ordinary child, but it counts as floating because the topic above it floats.
    EXPECT_EQ(Add(floating, 2, "G")->_GetEffectiveKindNeuron(), PLVNEURON_KIND_FLOATING);
}

TEST(NeuronOutline, HeadingShapeIsTheRootsOutlineShape)
{
    // Built before the map and therefore destroyed after it, so the paragraph shape environment is
    // there for as long as the topics are.
    ParaShapeEnv env;
    TopicMap map;
    CPlvNeuron* a = map.Add(map.head, 2, "A");
    CPlvNeuron* a1 = map.Add(a, 2, "A1");
    a->_SetOutline(true);
    a->_SetOutlineDepth(2);
    // The outline is on, but without a numbering there is no heading shape to hand down.
    EXPECT_EQ(a1->_GetOutlineHeadingShape(), nullptr);
    CPlvNumberingShape shape;
    shape._Init(0);
    shape._SetStartNumber(3);
    ASSERT_TRUE(a->_SetOutlineShape(&shape));
    ASSERT_NE(a->_GetOutlineShape(), nullptr);
    EXPECT_EQ(a->_GetOutlineShape()->_GetStartNumber(), 3u);
    // The same pointer, not an equal shape: the child reads the root's numbering and holds none
    // itself.
    EXPECT_EQ(a1->_GetOutlineHeadingShape(), a->_GetOutlineShape());
    ASSERT_TRUE(a->_SetOutlineShape(nullptr));
    EXPECT_EQ(a1->_GetOutlineHeadingShape(), nullptr);
}

// The title's head paragraph takes the outline number through the paragraph shape; no
// other paragraph, no topic off the outline and no topic without a numbering does.
TEST(NeuronOutline, TitleHeadingIsTheOutlineNumber)
{
    ParaShapeEnv env;
    TopicMap map;
    CPlvNeuron* a = map.Add(map.head, 2, "A");
    CPlvNeuron* a1 = map.Add(a, 2, "A1");
    CPlvNeuron* a11 = map.Add(a1, 2, "A11");
    a->_SetOutline(true);
    a->_SetOutlineDepth(2);
    // A numbering equal to the table's default entry would be no numbering at all.
    CPlvNumberingShape numbering;
    numbering._Init(0);
    numbering._SetStartNumber(3);
    ASSERT_TRUE(a->_SetOutlineShape(&numbering));
    // Levels, links and numbers are set by hand instead of by a numbering pass: A1 is number 7 on
    // level 1, and A11 is number 2 on level 2 with its link leading to A1.
    a1->_SetOutlineLevel(1);
    a1->_SetLevInfo0(PLVLEVLINK{}, 7);
    a11->_SetOutlineLevel(2);
    a11->_SetLevInfo0(PLVLEVLINK{a1, 0}, 2);

    TestList title;
    FillList(title, a11->_GetMainSoma(), L"x|y");
    const CPlvParaShape plain;
    const auto heading = [&](uint32_t para) {
        // Starts with some text, so an empty result proves that the call cleared it and did not
        // just leave it alone.
        CKwzStringW text = L"old";
        EXPECT_TRUE(plain._GetHeadingText(&title, title.Para(para), text));
        return std::wstring(static_cast<const wchar_t*>(text));
    };
    // A11's link leads to A1, so level 1 gives 7 and level 2 gives 2. The second paragraph of the
    // same title gets nothing.
    EXPECT_EQ(heading(0), L"7.2.");
    EXPECT_EQ(heading(1), L"");
    EXPECT_NE(plain._GetHeadingShape(&title, title.Para(0)), nullptr);

    a11->_SetOutlineLevel(0);
    EXPECT_EQ(heading(0), L"");
    a11->_SetOutlineLevel(2);
    ASSERT_TRUE(a->_SetOutlineShape(nullptr));
    EXPECT_EQ(heading(0), L"");
    EXPECT_EQ(plain._GetHeadingShape(&title, title.Para(0)), nullptr);
}

TEST(NeuronOutline, NumbersFollowTheLevelLinksUp)
{
    CPlvNeuron first;
    CPlvNeuron second;
    CPlvNeuron third;
    first._SetOutlineLevel(1);
    first._SetLevInfo0(PLVLEVLINK{}, 7);
    second._SetOutlineLevel(2);
    second._SetLevInfo0(PLVLEVLINK{&first, 0}, 2);
    third._SetOutlineLevel(3);
    third._SetLevInfo0(PLVLEVLINK{&second, 0}, 4);
    // Filled from the topic's own level upwards: third puts 4 in slot 2, second 2 in slot 1 and
    // first 7 in slot 0. The deeper levels read 1.
    uint16_t numbers[9] = {};
    third._GetOutlineNumbers(numbers);
    const uint16_t expected[9] = {7, 2, 4, 1, 1, 1, 1, 1, 1};
    EXPECT_TRUE(std::equal(numbers, numbers + 9, expected));

    // Without a topic above, the level-previous field is the start number of level 1.
    CPlvNeuron lone;
    lone._SetOutlineLevel(2);
    // With no topic in the link, its second value, 5, goes to slot 0 and the topic's own 3 to slot
    // 1. Slot 2 must change from the earlier 4 back to 1.
    lone._SetLevInfo0(PLVLEVLINK{nullptr, 5}, 3);
    lone._GetOutlineNumbers(numbers);
    EXPECT_EQ(numbers[0], 5);
    EXPECT_EQ(numbers[1], 3);
    EXPECT_EQ(numbers[2], 1);

    // A link that does not lead upwards ends the walk.
    CPlvNeuron looped;
    looped._SetOutlineLevel(3);
    // The link leads to the same topic, whose level 3 is not above level 3, so the walk stops at
    // once. Slot 2 gets 6, and slot 0 is 1 and not the 5 from before.
    looped._SetLevInfo0(PLVLEVLINK{&looped, 0}, 6);
    looped._GetOutlineNumbers(numbers);
    EXPECT_EQ(numbers[2], 6);
    EXPECT_EQ(numbers[0], 1);
}

}  // namespace
