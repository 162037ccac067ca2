// A view over a small laid-out map for the relationship motions, edited through the real
// editing controller with the sheet's real undo manager: the central topic H with the
// children A, B and C in a column to its right, a callout topic K under H, a relationship
// R from A to B and a callout on A that ties K to R. Every topic is a 3200 × 1600 box with
// the connection sites the test gives (none at first). The gesture's bound motions report
// the hit, handler status and trace the test scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "drawing/PresentCanvasRecords.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/motion/CPlvMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/view/support/RelationshipDoubles.h"
#include "tests/engine/view/support/TopicPlaces.h"
#include "tests/engine/view/support/ViewWorld.h"

class RelationshipMotionTest : public testing::Test {
protected:
    RelationshipMotionTest()
    {
        world.engine.madeMarker = nullptr;
        view = world.NewView(1);
        marker = view != nullptr ? dynamic_cast<CPlvMarker*>(view->_GetMarker()) : nullptr;
        present.designer = &designer;
        world.engine.presentEngine = &present;
        CPlvMotionHelper::_Get()._Clear();
        if (marker != nullptr)
            BuildMap();
        // A new sheet records once its builder resumes recording.
        if (IPlvUndoManager* undo = Undo())
            undo->SuspendRecord(false);
    }
    ~RelationshipMotionTest() override
    {
        CPlvMotionHelper::_Get()._Clear();
        PlvReleasePresentMotions();
        world.engine.presentEngine = world.drawing.engine;
    }

    void SetUp() override
    {
        ASSERT_TRUE(world.initialised && world.drawing.started);
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(relationship, nullptr);
        ASSERT_NE(Undo(), nullptr);
    }

    void BuildMap()
    {
        CPlvRootNerve* root = world.Root();
        head = root->_GetHeadNeuron();
        a = root->_InsertNewNeuron(head, 2, nullptr);
        b = root->_InsertNewNeuron(head, 2, nullptr);
        c = root->_InsertNewNeuron(head, 2, nullptr);
        k = root->_InsertNewNeuron(head, 2, nullptr);
        k->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
        root->_UpdateLink();
        Place(head, 0, 0);
        Place(a, 12000, -6000);
        Place(b, 12000, 0);
        Place(c, 12000, 6000);
        Place(k, -12000, 0);
        relationship = Relate(a, b);
        // The new item's id, which the callout names, comes with the links' update.
        root->_UpdateLink();
        callout = AddCallout(a, k, relationship);
        // A callout topic is shown beside what its link comments on.
        k->_SetRootCalloutLink(callout);
    }
    void Place(CPlvNeuron* topic, int32_t x, int32_t y)
    {
        PlvValidateCtrlSerial(topic);
        topic->_SetInternalZoneSize(4000, 2000);
        topic->_CalcBoundRects(0);
        topic->_GetMappingData(0)->m_horzOffset = x;
        topic->_GetMappingData(0)->m_vertOffset = y;
        topic->_GetNeuronDiagrams()._SetDiagram(NewDiagram(topic, 0, Box(topic)), 0);
        // Drawn, with its move zone far away, so that the drop-target scan takes the
        // topic by its box.
        topic->_GetMappingData(0)->m_flags |= PLVMAPPING_SKETCH;
        topic->_GetMappingData(0)->SetMoveZonePt(CKwzPoint(-50000, -50000));
    }
    IPresentObject* NewDiagram(CPlvCtrl* owner, int64_t part, const CKwzRect& box)
    {
        DiagramData data;
        data.m_width = static_cast<int32_t>(box.Width());
        data.m_height = static_cast<int32_t>(box.Height());
        DiagramDesc desc;
        desc.m_catalog = PlvGetCatalogShapeType(1);
        desc.m_owner = owner->_GetCtrlSerial();
        desc.m_zOrder = part;
        desc.m_data = &data;
        EXPECT_TRUE(Canvas()->UpdateDiagram(&desc));
        SketchInfo sketch;
        sketch.m_diagram = desc.m_diagram;
        sketch.m_x = static_cast<int32_t>(box.left);
        sketch.m_y = static_cast<int32_t>(box.top);
        sketch.m_data = &data;
        EXPECT_TRUE(Canvas()->SketchDiagram(&sketch));
        return desc.m_diagram;
    }
    // A relationship inserted on the topic through the controller, outside any step.
    CPlvSomaRelationship* Relate(CPlvNeuron* from, CPlvNeuron* to)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
        set.SetGUID(PLVRELATIONSHIP_ITEM_END, to->_GetInstUUID());
        Caret(from);
        if (!marker->_InsertSoma(0, PLVCTRLID_RELATIONSHIP, set.GetInterface(), 0))
            return nullptr;
        auto* made = dynamic_cast<CPlvSomaRelationship*>(from->_GetSoma(PLVCTRLID_RELATIONSHIP));
        if (made != nullptr) {
            // A diagram on the view's canvas over the box between the topics, for its marks.
            PlvValidateCtrlSerial(made);
            CKwzRect box = Box(from);
            const CKwzRect first = box;
            box.UnionRect(first, Box(to));
            made->_GetDiagrams()->_SetDiagram(NewDiagram(made, -1, box), 0);
            // A drawing shape of its own, as the map master gives one in a document.
            made->_SetPresentShapeID(world.FilledShape(), false);
        }
        return made;
    }
    // A callout on the owner that ties the callout topic to the relationship.
    CPlvSomaCallout* AddCallout(CPlvNeuron* owner, CPlvNeuron* topic, CPlvSomaRelationship* to)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CALLOUT), false);
        set.SetGUID(PLVCALLOUT_ITEM_NEURON, topic->_GetInstUUID());
        set.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, owner->_GetInstUUID());
        set.SetInt(PLVCALLOUT_ITEM_CONNECT_SOMA, 9, static_cast<int32_t>(to->GetInstID()));
        Caret(owner);
        if (!marker->_InsertSoma(0, PLVCTRLID_CALLOUT, set.GetInterface(), 1))
            return nullptr;
        CPlvSomaCallout* last = nullptr;
        int32_t cursor = owner->_GetSomaIndex(PLVCTRLID_CALLOUT);
        while (CPlvSomaComponent* item = owner->_GetNextSoma(&cursor, PLVCTRLID_CALLOUT))
            last = dynamic_cast<CPlvSomaCallout*>(item);
        return last;
    }

    CPlvRange& Range() { return *static_cast<CPlvRange*>(marker->_GetRange()); }
    IPresentCanvas* Canvas() { return view->_GetPresentCanvas(); }
    IPlvUndoManager* Undo() { return world.sheet->_GetUndoManager(); }
    void Caret(CPlvNeuron* topic) { PlvPutCaretOn(Range(), topic); }
    CKwzRect Box(CPlvNeuron* topic) { return PlvTopicMapBox(topic); }
    tagPOINT Pixel(int64_t x, int64_t y) { return PlvPixelOf(view, x, y); }
    // The pixel point of a point of the topic's box.
    tagPOINT At(CPlvNeuron* topic, int64_t x = 1600, int64_t y = 800)
    {
        const CKwzPoint offset = topic->_GetOffset(0);
        return Pixel(offset.x + x, offset.y + y);
    }
    // The motion's next event hits the control (null: nothing) with the part and state.
    void Hit(ScriptedMotion* motion, CPlvCtrl* ctrl, int32_t part = 0, uint8_t state = 1)
    {
        motion->owner = ctrl != nullptr ? ctrl->_GetCtrlSerial() : 0;
        motion->part = part;
        motion->hitKind = ctrl != nullptr ? 6 : 0;
        motion->state = ctrl != nullptr ? state : 0;
        motion->handled = false;
    }
    // The cursors sent to the host, in order.
    std::vector<uint32_t> Cursors()
    {
        std::vector<uint32_t> cursors;
        for (const RecordingViewHost::Request& request : world.host.Of(PLV_FRAMEAPI_CURSOR))
            cursors.push_back(request.value);
        return cursors;
    }
    int32_t UndoCount() { return Undo()->GetUndoCount(); }
    bool InMap(const CPlvNeuron* topic) { return world.Root()->_GetTree()._FindNode(topic) != nullptr; }
    // The relationship items of the topic, in item order.
    static std::vector<CPlvSomaRelationship*> Relationships(CPlvNeuron* topic)
    {
        std::vector<CPlvSomaRelationship*> found;
        int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_RELATIONSHIP);
        while (CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, PLVCTRLID_RELATIONSHIP))
            found.push_back(dynamic_cast<CPlvSomaRelationship*>(item));
        return found;
    }

    ScopedUndoLayer undoLayer;
    ViewWorld world;
    SiteDesigner designer{PlvGetPresentDesigner()};
    SitePresentEngine present{world.drawing.engine};
    CPlvView* view = nullptr;
    CPlvMarker* marker = nullptr;
    CPlvNeuron *head = nullptr, *a = nullptr, *b = nullptr, *c = nullptr, *k = nullptr;
    CPlvSomaRelationship* relationship = nullptr;
    CPlvSomaCallout* callout = nullptr;
};
