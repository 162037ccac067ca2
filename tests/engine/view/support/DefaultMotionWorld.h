// A view over a small laid-out map for the tests of the default motion: the central topic
// H with the children A, B and C in a column to its right, an editing controller with a
// real range, a gesture whose bound motion reports the hit the test scripts, recording
// doubles of the motions the default motion hands over to, and a command manager that
// records what runs.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drawing/DiagramRecords.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/PlvHandOverMotions.h"
#include "params/axon/CKwzAxonManager.h"
#include "params/axon/IKwzAxon.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/view/support/MotionDoubles.h"
#include "tests/engine/view/support/TopicPlaces.h"
#include "tests/engine/view/support/ViewWorld.h"

// A motion the default one hands over to: records each begin and takes over when told.
class HandOverMotion : public CPlvMotion {
public:
    struct Begin {
        CPlvView* view;
        tagPOINT point;
        CPlvCtrl* object;
    };
    std::vector<Begin> begins;
    bool accepts = true;
};

class DefaultMotionTest : public testing::Test {
protected:
    DefaultMotionTest()
    {
        world.engine.madeMarker = &marker;
        world.engine.manager = &axons;
        marker.engine = &world.engine;
        marker.root = world.Root();
        marker.book = &book;
        view = world.NewView(1);
        // Motions are bound through the scripted gesture from here on; contexts and
        // diagrams still come from the real drawing library.
        present.designer = &designer;
        world.engine.presentEngine = &present;
        CPlvMotionHelper::_Get()._Clear();
        for (HandOverMotion* other : {&resizer, &pictureResizer, &retouch, &dragger})
            other->_BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        motion._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        motion._SetPresentView(view);
        CPlvMotionHelper::_Get().SetGestureMotion(&motion, true);
        hit = static_cast<ScriptedMotion*>(motion.GetPresentMotion());
        BuildMap();
    }
    ~DefaultMotionTest() override
    {
        CPlvMotionHelper::_Get()._Clear();
        // Process-wide motions bound here are bound to this gesture: they let go of it.
        PlvReleasePresentMotions();
        world.engine.presentEngine = world.drawing.engine;
    }

    void SetUp() override
    {
        ASSERT_TRUE(world.initialised && world.drawing.started);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(hit, nullptr);
        ASSERT_EQ(view->_GetMarker(), &marker);
    }

    // H at the origin, A, B and C below one another to its right; each topic has a
    // diagram on the view's canvas.
    void BuildMap()
    {
        CPlvRootNerve* root = world.Root();
        head = root->_GetHeadNeuron();
        a = root->_InsertNewNeuron(head, 2, nullptr);
        b = root->_InsertNewNeuron(head, 2, nullptr);
        c = root->_InsertNewNeuron(head, 2, nullptr);
        root->_UpdateLink();
        int64_t y = -6000;
        for (CPlvNeuron* topic : {head, a, b, c}) {
            Place(topic, topic == head ? 0 : 12000, topic == head ? 0 : y);
            if (topic != head)
                y += 6000;
        }
        Caret(head);
    }
    void Place(CPlvNeuron* topic, int32_t x, int32_t y)
    {
        PlvValidateCtrlSerial(topic);
        topic->_SetInternalZoneSize(4000, 2000);
        topic->_CalcBoundRects(0);
        topic->_GetMappingData(0)->m_horzOffset = x;
        topic->_GetMappingData(0)->m_vertOffset = y;
        topic->_GetNeuronDiagrams()._SetDiagram(NewDiagram(topic, 0, Box(topic)), 0);
    }
    // A diagram of the control sketched on the view's canvas over the box, so that the
    // canvas keeps its marks.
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
        EXPECT_TRUE(view->_GetPresentCanvas()->UpdateDiagram(&desc));
        SketchInfo sketch;
        sketch.m_diagram = desc.m_diagram;
        sketch.m_x = static_cast<int32_t>(box.left);
        sketch.m_y = static_cast<int32_t>(box.top);
        sketch.m_data = &data;
        EXPECT_TRUE(view->_GetPresentCanvas()->SketchDiagram(&sketch));
        return desc.m_diagram;
    }

    // A picture item of the topic at the topic's place in the view.
    CPlvSomaPicture* AddPicture(CPlvNeuron* topic)
    {
        CPlvRootNerve* root = world.Root();
        auto* picture = new CPlvSomaPicture;
        EXPECT_TRUE(picture->_InitCtrl(root->_GetRootNerveCtx(), nullptr));
        root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, picture);
        PlvValidateCtrlSerial(picture);
        picture->_GetMappingData(0)->m_horzOffset = 0;
        picture->_GetMappingData(0)->m_vertOffset = 0;
        return picture;
    }

    CPlvRange& Range() { return marker.realRange; }
    IPresentCanvas* Canvas() { return view->_GetPresentCanvas(); }
    void Caret(CPlvNeuron* topic) { PlvPutCaretOn(Range(), topic); }
    CKwzRect Box(CPlvNeuron* topic) { return PlvTopicMapBox(topic); }
    tagPOINT Pixel(int64_t x, int64_t y) { return PlvPixelOf(view, x, y); }
    tagPOINT Centre(CPlvNeuron* topic)
    {
        const CKwzRect box = Box(topic);
        return Pixel((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    }
    // The next event hits the control (null: nothing) with the part and hit kind.
    void Hit(CPlvCtrl* ctrl, int32_t part = 0, uint8_t kind = 6, uint8_t state = 2)
    {
        hit->owner = ctrl != nullptr ? ctrl->_GetCtrlSerial() : 0;
        hit->part = part;
        hit->hitKind = ctrl != nullptr ? kind : 0;
        hit->state = ctrl != nullptr ? state : 0;
        hit->handled = false;
    }
    std::vector<CPlvNeuron*> Selected()
    {
        std::vector<CPlvNeuron*> topics;
        for (int32_t index = 0; index < Range()._GetSelCount(); ++index)
            topics.push_back(Range()._GetSelectedNeuron(index));
        return topics;
    }
    // Installs the recording doubles as the hand-over motions for the test's life.
    PLVHANDOVERMOTIONS HandOvers()
    {
        PLVHANDOVERMOTIONS table;
        table.topicResizer = {[] { return static_cast<CPlvMotion*>(&Self().resizer); },
                              &Begin<&DefaultMotionTest::resizer>};
        table.pictureResizer = {[] { return static_cast<CPlvMotion*>(&Self().pictureResizer); },
                                &Begin<&DefaultMotionTest::pictureResizer>};
        table.relationshipRetouch = {[] { return static_cast<CPlvMotion*>(&Self().retouch); },
                                     &Begin<&DefaultMotionTest::retouch>};
        table.somaDragger = {[] { return static_cast<CPlvMotion*>(&Self().dragger); },
                             &Begin<&DefaultMotionTest::dragger>};
        return table;
    }
    template <HandOverMotion DefaultMotionTest::*member>
    static bool Begin(CPlvView* on, const tagPOINT& point, CPlvCtrl* object)
    {
        HandOverMotion& other = Self().*member;
        other.begins.push_back({on, point, object});
        return other.accepts;
    }
    static DefaultMotionTest& Self() { return *s_self; }

    inline static DefaultMotionTest* s_self = nullptr;
    // The controller outlives the world, whose view holds it to the end.
    MotionMarker marker;
    TestBook book;
    RecordingAxons axons;
    ViewWorld world;
    ScriptedDesigner designer{PlvGetPresentDesigner()};
    PresentEngineDouble present;
    CPlvView* view = nullptr;
    CPlvDefaultMotion motion;
    HandOverMotion resizer, pictureResizer, retouch, dragger;
    ScriptedMotion* hit = nullptr;
    CPlvNeuron *head = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
    PlvHandOverMotions::Scoped handOvers{(s_self = this, HandOvers())};
};
