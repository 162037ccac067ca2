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
#include "drawing/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/select/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/PlvHandOverMotions.h"
#include "params/CKwzAxonManager.h"
#include "params/IKwzAxon.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/view/support/ViewWorld.h"

// The bound motion: answers the hit result the test sets and keeps the handled flag.
class ScriptedMotion : public PresentUncounted<IPresentMotion> {
public:
    Present::Util::View* GetView() override { return view; }
    void SetView(Present::Util::View* newView) override { view = newView; }
    uint8_t GetHandlerStatus() override { return 0; }
    uint8_t GetHandlerCursor() override { return 0; }
    bool IsControl() override { return command; }
    bool IsShift() override { return shift; }
    void SetHitTestDiagramType(uint16_t type) override { diagramType = type; }
    IPresentObject* GetHitDiagram() override { return nullptr; }
    uint16_t GetHitDiagramType() override { return 0; }
    int32_t GetHitDiagramValue() override { return part; }
    int64_t GetHitDiagramOwner() override { return owner; }
    uint8_t GetHitPart() override { return hitKind; }
    uint8_t GetHitState() override { return state; }
    int32_t GetHitIndex() override { return -1; }
    bool IsHitMarked() override { return false; }
    bool IsHitHovered() override { return false; }
    bool IsHitSelected() override { return false; }
    bool IsHitCollapse() override { return hitKind == 8; }
    uint8_t GetModifyKind() override { return 0; }
    bool GetModify(PresentModify*) override { return false; }
    bool IsHandled() override { return handled; }
    void SetHandled(bool on) override { handled = on; }
    Present::Util::Motion* GetHostMotion() override { return host; }
    void SetHostMotion(Present::Util::Motion* motion) override { host = motion; }

    Present::Util::View* view = nullptr;
    Present::Util::Motion* host = nullptr;
    bool handled = false;
    bool command = false;
    bool shift = false;
    uint16_t diagramType = 0xFFFF;
    int64_t owner = 0;
    int32_t part = -1;
    uint8_t hitKind = 0;
    // 0 nothing hit, 1 a move hit, 2 a press hit.
    uint8_t state = 0;
};

// Makes scripted motions and records which one is current.
class ScriptedGesture : public PresentUncounted<IPresentGesture> {
public:
    IPresentMotion* GetCurrentMotion() override { return current; }
    IPresentMotion* SetCurrentMotion(IPresentMotion* motion, bool asDefault) override
    {
        if (asDefault)
            fallback = motion;
        return std::exchange(current, motion);
    }
    IPresentMotion* RestoreDefaultMotion() override { return current = fallback; }
    IPresentMotion* CreateMotion(uint8_t) override
    {
        made.push_back(std::make_unique<ScriptedMotion>());
        return made.back().get();
    }
    bool FreeMotion(IPresentMotion*) override { return true; }
    bool PreviewEvent(IPresentCanvas*, uint32_t, const tagPOINT*, int32_t) override { return false; }
    bool DispatchEvent(IPresentCanvas*, uint32_t, const tagPOINT*, int32_t) override { return false; }
    int32_t ReservedA() override { return 0; }
    int32_t Rehover(IPresentCanvas*, bool) override { return 0; }
    void NotifyScroll(IPresentCanvas*, int64_t, int64_t) override {}

    IPresentMotion* current = nullptr;
    IPresentMotion* fallback = nullptr;
    std::vector<std::unique_ptr<ScriptedMotion>> made;
};

// The real designer for contexts and diagrams, the scripted gesture for motions.
class ScriptedDesigner : public DesignerDouble {
public:
    explicit ScriptedDesigner(IPresentDesigner* real) : m_real(real) {}
    IPresentGesture* GetGesture() override { return &gesture; }
    IPresentContext* CreateContext() override { return m_real->CreateContext(); }
    bool FreeContext(IPresentContext* context) override { return m_real->FreeContext(context); }
    bool IsDiagramValid(IPresentObject* diagram) override { return m_real->IsDiagramValid(diagram); }
    bool DisposeDiagram(IPresentObject* diagram) override { return m_real->DisposeDiagram(diagram); }

    ScriptedGesture gesture;

private:
    IPresentDesigner* m_real;
};

// An editing controller with a real range over the world's map that finds controls by
// their serial and records topic insertions.
class MotionMarker : public TestMarker {
public:
    IPlvRange* _GetRange() override { return &realRange; }
    CPlvCtrl* _FindCtrl(int64_t id) override
    {
        return root != nullptr ? root->_FindCtrlBySerial(static_cast<uint32_t>(id)) : nullptr;
    }
    bool _InsertTopic(signed char test, int insertKind, IKwzParameterSet* set) override
    {
        CKwzParameterSet copy(set, true);
        CKwzParam x;
        CKwzParam y;
        copy.GetItemValue(0x4013, x);
        copy.GetItemValue(0x4014, y);
        inserts.push_back({test, insertKind, x.GetInt(), y.GetInt()});
        return insertAnswer;
    }

    struct Insert {
        int test;
        int kind;
        int32_t x;
        int32_t y;
    };
    CPlvRange realRange{this};
    std::vector<Insert> inserts;
    bool insertAnswer = true;
};

// Records the commands run instead of running them.
class RecordingAxons : public CKwzAxonManager {
public:
    int32_t Execute(const tagAxonCtx* ctx) override
    {
        ran.push_back(ctx->uID);
        return 1;
    }
    std::vector<uint32_t> ran;
};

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

    CPlvRange& Range() { return marker.realRange; }
    IPresentCanvas* Canvas() { return view->_GetPresentCanvas(); }
    void Caret(CPlvNeuron* topic)
    {
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
        caret._SetCaretBeginList();
        Range()._SetTopicPos(&caret, 1);
    }
    CKwzRect Box(CPlvNeuron* topic)
    {
        CKwzRect box;
        topic->_GetNeuronBoundRect(&box, 0);
        const CKwzPoint at = topic->_GetMappingOffset(0);
        box.OffsetRect(at.x, at.y);
        return box;
    }
    // The pixel point of a map point.
    tagPOINT Pixel(int64_t x, int64_t y)
    {
        tagPOINT point{x, y};
        EXPECT_TRUE(view->PagePosToPixel(point));
        return point;
    }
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
