// What a topic drag shows on the canvas while the pointer moves: the frame of the topic
// the drop goes to, the dropping line to the place, the ghosts of items and of a dragged
// callout, the box of a new topic, and nothing left when the drag ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "tests/engine/view/support/DefaultMotionWorld.h"
#include "tests/engine/view/support/PreviewCanvas.h"

namespace {

class DragPreviewTest : public DefaultMotionTest {
protected:
    DragPreviewTest()
    {
        for (CPlvNeuron* topic : {head, a, b, c}) {
            topic->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
            topic->_GetMappingData(0)->SetMoveZonePt(CKwzPoint(-50000, -50000));
        }
        // Branch lines from H's right edge to the left edge of each child.
        for (CPlvNeuron* child : {a, b, c}) {
            const CKwzRect own = Box(child);
            const CKwzRect parent = Box(head);
            const int64_t y = (own.top + own.bottom) / 2;
            const CKwzPoint line[4] = {CKwzPoint(parent.right, (parent.top + parent.bottom) / 2),
                                       CKwzPoint(parent.right + 2000, (parent.top + parent.bottom) / 2),
                                       CKwzPoint(parent.right + 2000, y), CKwzPoint(own.left, y)};
            child->_GetMappingData(0)->SetFiberPt(line);
            child->_SetMappingGrowthSide(2);
        }
        real = view->_GetPresentCanvas();
        canvas = std::make_unique<PreviewCanvas>(real);
        designer.canvas = canvas.get();
        EXPECT_TRUE(view->_SetPresentCanvas(nullptr));
        drag._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        drag._SetPresentView(view);
        dragHit = static_cast<ScriptedMotion*>(drag.GetPresentMotion());
        Caret(a);
        Range()._SetEditMode(1);
        Grab(a, 1);
    }
    ~DragPreviewTest() override
    {
        designer.canvas = real;
        view->_SetPresentCanvas(nullptr);
    }
    // A drag of the topic in the mode, pressed at its centre and moved nowhere yet.
    void Grab(CPlvNeuron* topic, uint8_t moveMode)
    {
        drag._SetMoveMode(moveMode);
        drag._SetStartTarget(topic);
        drag._SetTarget(topic);
        drag._SetDragTopics({topic});
        drag._SetPreviewDuplicateTarget(0);
        drag._SetPreviewDiagram(nullptr);
        const CKwzRect box = Box(topic);
        drag._SetPressPoint(CKwzPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        drag._GetTopicPoints() = {drag._GetPressPoint()};
    }
    CKwzPoint Fiber(CPlvNeuron* topic, int i) { return topic->_GetMappingData(0)->GetFiberPt(i); }
    IPresentObject* Diagram(CPlvNeuron* topic) { return topic->_GetDiagrams()->_GetDiagram(0); }
    bool Marked(CPlvNeuron* topic) { return Canvas()->IsDiagramMarked(Diagram(topic)); }
    const PreviewCanvas::Path& Line() { return canvas->paths.back(); }
    // Where the new topic's box was last shown (map units); none before it was.
    std::optional<CKwzRect> NewTopicBox()
    {
        if (canvas->previews.empty())
            return std::nullopt;
        for (auto at = canvas->etudes.rbegin(); at != canvas->etudes.rend(); ++at)
            if (at->m_diagram == canvas->previews.back().m_diagram)
                return CKwzRect(at->m_x, at->m_y, at->m_x + 5500, at->m_y + 1800);
        return std::nullopt;
    }
    // The topics whose boxes the box runs into.
    std::string Under(const CKwzRect& box)
    {
        std::string names;
        const char* letters = "HABC";
        const CPlvNeuron* topics[] = {head, a, b, c};
        for (int i = 0; i < 4; ++i) {
            const CKwzRect other = Box(const_cast<CPlvNeuron*>(topics[i]));
            if (other.left < box.right && box.left < other.right && other.top < box.bottom && box.top < other.bottom)
                names += letters[i];
        }
        return names;
    }

    IPresentCanvas* real = nullptr;
    std::unique_ptr<PreviewCanvas> canvas;
    CPlvTopicDraggerMotion drag;
    ScriptedMotion* dragHit = nullptr;
};

TEST_F(DragPreviewTest, ASiblingPlaceShowsTheParentsFrameOnceAndALineBeyondTheSibling)
{
    const CKwzRect own = c->_GetNeuronBoundRect_Lock(0);
    const int64_t reach = own.Height() / 2 + c->_GetSpacingBetweenSiblings() + 900;
    struct Case {
        const char* name;
        int32_t kind;
        int64_t sign;
    };
    const Case cases[] = {{"before C", PLVDRAGSIDE_BEFORE, -1}, {"after C", PLVDRAGSIDE_AFTER, 1}};
    for (const Case& test : cases) {
        Grab(a, 1);
        canvas->Clear();
        drag._SetTarget(c);
        drag._DragTopics(Centre(c), test.kind, false);
        EXPECT_EQ(drag._GetDragSide(), test.kind) << test.name;
        EXPECT_EQ(drag._GetTarget(), c) << test.name;
        ASSERT_EQ(canvas->boxes.size(), 1u) << test.name;
        const PresentMovingDesc& frame = canvas->boxes[0];
        EXPECT_EQ(frame.m_diagram, Diagram(head)) << test.name << ": the drop goes under H";
        EXPECT_EQ(CKwzPoint(frame.m_x, frame.m_y), head->_GetOffset(0)) << test.name;
        EXPECT_EQ(frame.m_width, a->_GetNeuronBoundRect_Lock(0).Width()) << test.name;
        EXPECT_EQ(frame.m_catalog, PlvGetFiberCatalogShapeType(head->_GetFiberCatalog())) << test.name;
        EXPECT_EQ(frame.m_highlight, 1) << test.name;
        ASSERT_EQ(Line().points.size(), 4u) << test.name;
        EXPECT_EQ(Line().points[0].y, Fiber(c, 0).y) << test.name;
        EXPECT_EQ(Line().points[3].y, Fiber(c, 3).y + test.sign * reach) << test.name;
        EXPECT_EQ(Line().style, 3) << test.name << ": a figure growing right";
        // The next move over the same parent draws its frame no more.
        drag._DragTopics(Centre(c), test.kind, false);
        EXPECT_EQ(canvas->boxes.size(), 1u) << test.name;
    }
}

TEST_F(DragPreviewTest, TheCentralTopicsBandsGoBeforeItsFirstChildOrUnderIt)
{
    Grab(b, 1);
    drag._SetTarget(head);
    drag._DragTopics(Centre(head), PLVDRAGSIDE_BEFORE, false);
    EXPECT_EQ(drag._GetTarget(), a);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_BEFORE);

    drag._SetTarget(head);
    drag._DragTopics(Centre(head), PLVDRAGSIDE_AFTER, false);
    EXPECT_EQ(drag._GetTarget(), head);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_CHILD);
    // As a child after the last child, C: the line goes on past C.
    EXPECT_EQ(Line().points[3].x, Fiber(c, 3).x);
    EXPECT_GT(Line().points[3].y, Fiber(c, 3).y);
}

TEST_F(DragPreviewTest, PuttingBackFollowsThePointerAndASplitParentsSide)
{
    // An invalid target keeps the side found and shows the topic at its dragged place.
    drag._SetPreviewDuplicateTarget(1);
    drag._SetDragSide(PLVDRAGSIDE_SELF);
    drag._GetTopicPoints()[0] = CKwzPoint(drag._GetPressPoint().x + 1000, drag._GetPressPoint().y + 500);
    drag._DragTopics(Centre(b), PLVDRAGSIDE_SELF, false);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_SELF);
    EXPECT_EQ(drag._GetTarget(), a);
    EXPECT_EQ(Line().points[3].x, Fiber(a, 3).x + 1000);
    EXPECT_EQ(Line().points[3].y, Fiber(a, 3).y + 500);
    EXPECT_EQ(Line().style, 3);

    // Left of a split parent's centre the line takes the left side's style.
    head->_SetMappingGrowthSide(0);
    drag._DragTopics(Pixel(Box(head).left - 3000, 0), PLVDRAGSIDE_SELF, false);
    EXPECT_EQ(Line().style, 5);

    // A floating topic put back is placed freely: its line shrinks to its end.
    a->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    drag._DragTopics(Centre(b), PLVDRAGSIDE_SELF, false);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_SELF);
    EXPECT_EQ(Line().points[2].x, Line().points[3].x - 1);
    EXPECT_EQ(Line().points[0].x, Line().points[3].x - 3);
}

TEST_F(DragPreviewTest, DetachingOrAFloatingSiblingHidesTheLine)
{
    drag._SetDragSide(PLVDRAGSIDE_FREE);
    drag._DragTopics(Centre(c), PLVDRAGSIDE_AFTER, true);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_FREE);
    EXPECT_TRUE(Line().points.empty());
    EXPECT_TRUE(canvas->boxes.empty());

    // A floating target takes the topics as its children.
    c->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    drag._SetTarget(c);
    drag._DragTopics(Centre(c), PLVDRAGSIDE_AFTER, false);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_CHILD);
    ASSERT_FALSE(canvas->boxes.empty());
    EXPECT_EQ(canvas->boxes.back().m_diagram, Diagram(c));
}

TEST_F(DragPreviewTest, ANewChildsLineLeavesTheParentAsItsFamilyGrows)
{
    const CKwzRect r = Box(a);
    const int64_t midX = (r.left + r.right) / 2;
    const int64_t midY = (r.top + r.bottom) / 2;
    const CKwzPoint pointer(r.right + 9000, r.bottom + 4000);
    struct Case {
        const char* name;
        uint32_t growth;
        int32_t kind;
        tagPOINT first;
        tagPOINT second;
        tagPOINT last;
    };
    const Case cases[] = {
        {"map, to the right",
         0x0102,
         PLVDRAGSIDE_CHILD_AT,
         {r.right, midY},
         {r.right + 1350, midY},
         {r.right + 2700, pointer.y}},
        {"tree, hanging below",
         0x0202,
         PLVDRAGSIDE_CHILD_AT,
         {r.left + r.Width() / 8, r.bottom + 200},
         {r.left + r.Width() / 8, r.bottom + 1550},
         {r.left + r.Width() / 4, pointer.y}},
        {"tree, after the children",
         0x0202,
         PLVDRAGSIDE_CHILD,
         {r.left + (r.Width() / 4 + 1500) / 2, r.bottom + 200},
         {r.left + (r.Width() / 4 + 1500) / 2, r.bottom + 1550},
         {r.left + r.Width() / 4 + 1500, r.bottom + 1550 + 4800}},
        {"org chart, downwards",
         0x0405,
         PLVDRAGSIDE_CHILD_AT,
         {midX, r.bottom},
         {midX, r.bottom + 1350},
         {pointer.x, r.bottom + 2700}},
    };
    for (const Case& test : cases) {
        a->_SetGrowthDir(test.growth);
        tagPOINT line[4];
        ASSERT_TRUE(drag._BuildChildDropLine(test.kind, nullptr, a, 0, line, pointer)) << test.name;
        EXPECT_EQ(CKwzPoint(line[0]), CKwzPoint(test.first)) << test.name;
        EXPECT_EQ(CKwzPoint(line[1]), CKwzPoint(test.second)) << test.name;
        EXPECT_EQ(CKwzPoint(line[3]), CKwzPoint(test.last)) << test.name;
    }
}

TEST_F(DragPreviewTest, ItemGhostsFollowTheSheetsShownItems)
{
    CPlvRootNerve* root = world.Root();
    auto* icon = new CPlvIconMarker;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), head, nullptr, icon);
    ASSERT_TRUE(icon->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
    PlvValidateCtrlSerial(icon);
    icon->_GetMappingData(0)->m_horzOffset = 300;
    icon->_GetMappingData(0)->m_vertOffset = 200;
    IPresentObject* ghost = NewDiagram(icon, -1, CKwzRect(0, 0, 500, 500));
    icon->_GetDiagrams()->_SetDiagram(ghost, 0);

    drag._AddItemGhosts(head, CKwzPoint(1000, 2000), 4);
    ASSERT_EQ(canvas->etudes.size(), 1u);
    EXPECT_EQ(canvas->etudes[0].m_diagram, ghost);
    EXPECT_EQ(CKwzPoint(canvas->etudes[0].m_x, canvas->etudes[0].m_y), CKwzPoint(1300, 2200));
    EXPECT_EQ(canvas->etudes[0].m_option, 4u);

    world.sheet->_SetShowHideFlag(PLVSHEET_HIDE_ICONMARKERS);
    drag._AddItemGhosts(head, CKwzPoint(1000, 2000), 4);
    EXPECT_EQ(canvas->etudes.size(), 1u) << "the sheet hides icon markers";
}

TEST_F(DragPreviewTest, ADraggedCalloutShowsAtItsPlaceUnlessTheLineShowsIt)
{
    CPlvRootNerve* root = world.Root();
    CPlvNeuron* callout = root->_InsertNewNeuron(head, PLV_INSERTTOPIC_CALLOUT, nullptr);
    root->_UpdateLink();
    Place(callout, 20000, 0);
    callout->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
    auto* link = new CPlvSomaCallout;
    root->_InsertSubSoma(root->_GetRootNerveCtx(), b, nullptr, link);
    link->_SetCalloutUUID(callout->_GetInstUUID());
    callout->_GetMappingData(0)->SetCalloutTailPt(CKwzPoint(15000, 1000));
    Grab(callout, 1);
    drag._GetTopicPoints()[0] = CKwzPoint(drag._GetPressPoint().x + 700, drag._GetPressPoint().y);

    drag._SetPreviewDuplicateTarget(1);
    drag._SetDragSide(PLVDRAGSIDE_SELF);
    drag._DragTopics(Centre(b), PLVDRAGSIDE_SELF, false);
    ASSERT_EQ(canvas->callouts.size(), 1u);
    const PresentCalloutDesc& ghost = canvas->callouts[0];
    EXPECT_EQ(ghost.m_diagram, Diagram(callout));
    EXPECT_EQ(CKwzPoint(ghost.m_offset.x, ghost.m_offset.y),
              CKwzPoint(callout->_GetOffset(0).x + 700, callout->_GetOffset(0).y));
    EXPECT_EQ(CKwzPoint(ghost.m_tail.x, ghost.m_tail.y), CKwzPoint(15000, 1000)) << "the tail stays at the link";

    drag._ShowCalloutGhost(callout, PLVDRAGSIDE_AFTER, CKwzPoint(0, 0));
    ASSERT_EQ(canvas->callouts.size(), 2u);
    EXPECT_EQ(canvas->callouts[1].m_diagram, nullptr) << "the ghost is hidden";
}

TEST_F(DragPreviewTest, ANewTopicShowsItsBoxAndLineAndTheCursorOfAPlace)
{
    // A's own figure is not the one its children get from the master.
    a->_SetNeuronCatalog(5);
    Grab(a, 0);
    // Right of A, over nothing of A's: a child of A where the pointer is.
    const CKwzRect box = Box(a);
    const tagPOINT pointer = Pixel(box.right + 6000, (box.top + box.bottom) / 2 + 400);
    tagPOINT at = pointer;
    ASSERT_TRUE(view->PixelToPagePos(at));
    EXPECT_EQ(drag._TrackDropTarget(pointer), 2);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_CHILD_AT);
    EXPECT_EQ(drag._GetCursorType(), PLVCURSOR_NEW_TOPIC_SIDE);
    EXPECT_EQ(drag._GetNewTopicPoint(), CKwzPoint(at.x, at.y));
    ASSERT_EQ(canvas->boxes.size(), 1u);
    EXPECT_EQ(canvas->boxes[0].m_diagram, Diagram(a));
    EXPECT_EQ(canvas->boxes[0].m_width, 5500);
    EXPECT_EQ(canvas->boxes[0].m_highlight, 0);
    // The line leaves A's right edge and reaches the box, drawn right of the point.
    ASSERT_EQ(Line().points.size(), 4u);
    EXPECT_EQ(Line().points[0].x, box.right);
    EXPECT_EQ(CKwzPoint(Line().points[3]), CKwzPoint(at.x, at.y)) << "the middle of the box's near side";
    EXPECT_EQ(Line().style, 3);
    ASSERT_FALSE(canvas->etudes.empty());
    const EtudeInfo& newBox = canvas->etudes.back();
    ASSERT_EQ(canvas->previews.size(), 1u);
    EXPECT_EQ(newBox.m_diagram, canvas->previews[0].m_diagram);
    EXPECT_EQ(CKwzPoint(newBox.m_x, newBox.m_y), CKwzPoint(at.x, at.y - 900));
    EXPECT_EQ(newBox.m_option, 6u);
    const DiagramDesc look = canvas->previews[0];

    // The next move reuses the box; the end of the drag takes it and the line away.
    drag._TrackDropTarget(pointer);
    EXPECT_EQ(canvas->previews.size(), 1u);
    IPresentObject* preview = canvas->previews[0].m_diagram;
    canvas->Clear();
    drag.OnFinish();
    EXPECT_THAT(canvas->removed, testing::ElementsAre(preview));
    ASSERT_FALSE(canvas->paths.empty());
    EXPECT_TRUE(Line().points.empty());
    EXPECT_THAT(canvas->resets, testing::Contains(3));

    // The box looked as the child made there does: a new child of A takes its master's
    // figure and shape, not A's.
    CPlvNeuron* made = world.Root()->_InsertNewNeuron(a, 2, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(look.m_catalog, PlvGetCatalogShapeType(made->_GetNeuronCatalog()));
    EXPECT_NE(look.m_catalog, PlvGetCatalogShapeType(5));
    EXPECT_EQ(look.m_shapeID, made->_GetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_TOPIC));
}

TEST_F(DragPreviewTest, NewTopicPlacesAmongThePressedTopicsChildren)
{
    CPlvRootNerve* root = world.Root();
    CPlvNeuron* first = head;
    // Over a floating child of the central topic there is no place.
    CPlvNeuron* floating = root->_InsertNewNeuron(head, 2, nullptr);
    root->_UpdateLink();
    Place(floating, -20000, 0);
    floating->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
    floating->_GetMappingData(0)->SetMoveZonePt(CKwzPoint(-50000, -50000));
    floating->_SetKindNeuron(PLVNEURON_KIND_FLOATING);
    Grab(first, 0);
    drag._TrackDropTarget(Centre(floating));
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_FREE);
    EXPECT_EQ(drag._GetCursorType(), PLVCURSOR_NEW_TOPIC);
    EXPECT_TRUE(Line().points.empty());

    // Just above or below a child: a sibling before or after it.
    Grab(first, 0);
    const CKwzRect box = Box(b);
    drag._TrackDropTarget(Pixel(box.left + 100, box.top + 100));
    EXPECT_EQ(drag._GetTarget(), b);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_BEFORE);
    drag._TrackDropTarget(Pixel(box.left + 100, box.bottom - 100));
    EXPECT_EQ(drag._GetTarget(), b);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_AFTER);
}

// Drawn onto another topic, a new topic goes before, under or after it, by the third of
// its box or the band beside it the pointer is in: never at the pointer over it. Its box,
// styled after the topic it goes beside, or as a new child of the topic it goes under
// (which has no child yet) is, shows where it will stand, clear of the map.
TEST_F(DragPreviewTest, ANewTopicDrawnOntoAnotherGoesBesideOrUnderIt)
{
    c->_SetNeuronCatalog(5);
    const CKwzRect box = Box(c);
    const int64_t middle = (box.left + box.right) / 2;
    struct Case {
        const char* name;
        int64_t y;
        int32_t side;
    };
    const Case cases[] = {
        {"in its top third", box.top + 200, PLVDRAGSIDE_BEFORE},
        {"in its middle", (box.top + box.bottom) / 2, PLVDRAGSIDE_CHILD},
        {"in its bottom third", box.bottom - 200, PLVDRAGSIDE_AFTER},
        {"just above it", box.top - 300, PLVDRAGSIDE_BEFORE},
        {"just below it", box.bottom + 300, PLVDRAGSIDE_AFTER},
    };
    uint32_t childLook = 0;
    for (const Case& test : cases) {
        Grab(a, 0);
        canvas->Clear();
        EXPECT_EQ(drag._TrackDropTarget(Pixel(middle, test.y)), 2) << test.name;
        EXPECT_EQ(drag._GetTarget(), c) << test.name;
        EXPECT_EQ(drag._GetDragSide(), test.side) << test.name;
        EXPECT_EQ(drag._GetCursorType(), PLVCURSOR_NEW_TOPIC_SIDE) << test.name;
        ASSERT_FALSE(canvas->previews.empty()) << test.name;
        if (test.side == PLVDRAGSIDE_CHILD)
            childLook = canvas->previews.back().m_catalog;
        else
            EXPECT_EQ(canvas->previews.back().m_catalog, PlvGetCatalogShapeType(5)) << test.name << ": styled after C";
        const std::optional<CKwzRect> shown = NewTopicBox();
        ASSERT_TRUE(shown) << test.name;
        EXPECT_EQ(Under(*shown), "") << test.name;
        drag.OnFinish();
    }
    CPlvNeuron* made = world.Root()->_InsertNewNeuron(c, 2, nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(childLook, PlvGetCatalogShapeType(made->_GetNeuronCatalog())) << "under C: as C's new child";
}

// Where the new topic's box would run over a topic, it is not placed at the pointer: it
// takes the place among the pressed topic's children that the pointer falls at, laid
// out as they are, and its box shows it there.
TEST_F(DragPreviewTest, ANewTopicThatWouldLieOverATopicAtThePointerTakesItsPlaceAmongTheChildren)
{
    // Left of C and clear of its bands, with A's children growing to the right.
    const CKwzRect box = Box(c);
    const tagPOINT pointer = Pixel(box.left - 3000, (box.top + box.bottom) / 2);
    Grab(a, 0);
    drag._TrackDropTarget(pointer);
    EXPECT_EQ(drag._GetTarget(), a);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_CHILD) << "A's only child";
    std::optional<CKwzRect> shown = NewTopicBox();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Under(*shown), "");
    drag.OnFinish();

    // Below A's child the pointer falls after it.
    CPlvRootNerve* root = world.Root();
    CPlvNeuron* child = root->_InsertNewNeuron(a, 2, nullptr);
    root->_UpdateLink();
    Place(child, 22000, -6000);
    child->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
    child->_SetMappingGrowthSide(2);
    Grab(a, 0);
    drag._TrackDropTarget(pointer);
    EXPECT_EQ(drag._GetTarget(), child);
    EXPECT_EQ(drag._GetDragSide(), PLVDRAGSIDE_AFTER);
    drag.OnFinish();
}

TEST_F(DragPreviewTest, TheInvalidMarkComesOffTheTopicItWasPutOn)
{
    // Over itself A is invalid and marked; over C it is valid: A loses the mark, though
    // the target is C by then.
    drag._TrackDropTarget(Centre(a));
    ASSERT_EQ(drag._GetCursorType(), PLVCURSOR_DRAG_INVALID);
    EXPECT_TRUE(Marked(a));
    drag._TrackDropTarget(Pixel(13500, 6700));
    EXPECT_EQ(drag._GetTarget(), c);
    EXPECT_FALSE(Marked(a));
    EXPECT_FALSE(Marked(c));
}

}  // namespace
