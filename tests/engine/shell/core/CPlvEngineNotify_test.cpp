// The engine's notices to the controllers: the repair of controllers and registered
// positions after an edit (only those of the edited map, never without a controller,
// positions registered once) and the update notices, visual ones only to the views of
// view controllers while the gesture works in a view.
#include <gtest/gtest.h>

#include <string>

#include "drawing/IPresentGesture.h"
#include "engine/model/neuron/CPlvNeuronPos.h"
#include "engine/shell/PlvEngineUpdate.h"
#include "engine/shell/core/CPlvEngine.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/view/core/CPlvVisualCtx.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/model/support/TopicMapFixture.h"
#include "tests/engine/shell/support/GestureDoubles.h"
#include "tests/engine/support/MarkerViews.h"
#include "tests/engine/support/PlvEngineDoubles.h"

namespace {

// A controller on a map that logs the repairs it is asked for.
class AdjustMarker : public TestMarker {
public:
    AdjustMarker(CPlvRootNerve* map, std::string* log, char name) : m_log(log), m_name(name) { root = map; }
    void _DoAdjusting(int edit, const CPlvListPos&, uint32_t count) override
    {
        *m_log += std::string(1, m_name) + "t" + std::to_string(edit) + ":" + std::to_string(count) + " ";
    }
    void _DoAdjustingTopic(int edit, const CPlvNervePos&, CPlvSomaComponent* item) override
    {
        *m_log += std::string(1, m_name) + "n" + std::to_string(edit) + (item != nullptr ? "+" : "") + " ";
    }
    int32_t _OnUpdate(CPlvUpdateCtx* ctx) override
    {
        updates += std::string(1, m_name) + "u" + std::to_string(ctx->_GetKind()) + " ";
        return 0;
    }
    static inline std::string updates;

private:
    std::string* m_log;
    char m_name;
};

// An engine whose drawing facade a test may give.
class NotifyEngine : public CPlvEngine {
public:
    IPresentEngine* GetPresentEngine() override { return present; }
    IPresentEngine* present = nullptr;
};

// Two maps, each with its central topic's text "abcd", a controller on map B and two
// on map A, all listed in the engine.
class EngineAdjusting : public testing::Test {
protected:
    EngineAdjusting()
    {
        for (TopicMap* map : {&a, &b}) {
            CKwzPara* para = Text(*map)->_GetHeadPara();
            para->_InsertText(0, 4, L"abcd", false);
        }
        PlvMarkerMaker::Scoped maker(&Make);
        AdjustMarker::updates.clear();
        s_next = {&a.nerve, &log, '1'};
        engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr);
        s_next = {&b.nerve, &log, '2'};
        engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr);
        s_next = {&a.nerve, &log, '3'};
        engine._NewMarker(nullptr, nullptr, PLV_MARKER_NOVIEW, nullptr);
        int64_t cursor = engine._EnumMarker();
        first = engine._NextMarker(cursor);
    }
    ~EngineAdjusting() override
    {
        while (engine._EnumMarker() != 0) {
            int64_t cursor = engine._EnumMarker();
            IPlvMarker* marker = engine._NextMarker(cursor);
            engine._RemoveMarker(marker);
            delete static_cast<AdjustMarker*>(marker);
        }
    }

    static CPlvList* Text(TopicMap& map) { return map.head->_GetMainTextList(); }

    struct Next {
        CPlvRootNerve* root;
        std::string* log;
        char name;
    };
    static IPlvMarker* Make(IPlvSheet*, IPlvView*, IPlvEngine*, int, IPlvMarker*)
    {
        return new AdjustMarker(s_next.root, s_next.log, s_next.name);
    }
    static inline Next s_next{};

    TopicMap a;
    TopicMap b;
    std::string log;
    NotifyEngine engine;
    IPlvMarker* first = nullptr;
};

TEST_F(EngineAdjusting, TextEditsRepairTheirMapOnly)
{
    // Three cells were inserted at the start of map A's text.
    CPlvListPos inA(Text(a), Text(a)->_GetHeadPara(), 2);
    CPlvListPos inB(Text(b), Text(b)->_GetHeadPara(), 2);
    CPlvListPos cleared;
    EXPECT_TRUE(engine._RegisterTextPos(&inA));
    EXPECT_FALSE(engine._RegisterTextPos(&inA));
    EXPECT_TRUE(engine._RegisterTextPos(&inB));
    EXPECT_TRUE(engine._RegisterTextPos(&cleared));
    EXPECT_FALSE(engine._RegisterTextPos(nullptr));
    Text(a)->_GetHeadPara()->_InsertText(0, 3, L"xyz", false);
    const CPlvListPos at(Text(a), Text(a)->_GetHeadPara(), 0);

    engine._DoAdjusting(PLVTEXTADJUST_INSERTED, at, 3, first);
    EXPECT_EQ(log, "1t0:3 3t0:3 ");
    EXPECT_EQ(inA._GetPos(), 5u);
    EXPECT_EQ(inB._GetPos(), 2u);
    EXPECT_TRUE(cleared._IsNull());

    // Without a controller there is no map to repair; an unregistered position stays.
    log.clear();
    engine._DoAdjusting(PLVTEXTADJUST_INSERTED, at, 3, nullptr);
    EXPECT_EQ(log, "");
    EXPECT_TRUE(engine._UnregisterTextPos(&inA));
    EXPECT_FALSE(engine._UnregisterTextPos(&inA));
    engine._DoAdjusting(PLVTEXTADJUST_INSERTED, at, 3, first);
    EXPECT_EQ(inA._GetPos(), 5u);
}

TEST_F(EngineAdjusting, TopicEditsMoveRegisteredPositionsToTheirTopicsText)
{
    // Positions on the central topic's item 1, the text caret inside the title; one item
    // is inserted after item 0 of map A's central topic.
    CPlvTopicPos2 inA;
    inA._GetNervePos()._Set(&a.nerve, a.head, 1);
    inA._GetListPos()._Set(Text(a), Text(a)->_GetHeadPara(), 3);
    CPlvTopicPos2 inB;
    inB._GetNervePos()._Set(&b.nerve, b.head, 1);
    EXPECT_TRUE(engine._RegisterTopicPos(&inA));
    EXPECT_FALSE(engine._RegisterTopicPos(&inA));
    EXPECT_TRUE(engine._RegisterTopicPos(&inB));
    CPlvNervePos at;
    at._Set(&a.nerve, a.head, 0);
    CPlvSomaComponent* item = a.head->_GetMainSoma();

    engine._DoAdjustingTopic(PLVADJUST_ITEMS_INSERTED, at, first, item);
    EXPECT_EQ(log, "1n3+ 3n3+ ");
    EXPECT_EQ(inA._GetNervePos()._GetIndex(), 2);
    EXPECT_EQ(inA._GetListPos()._GetList(), Text(a));
    EXPECT_EQ(inA._GetListPos()._GetPos(), Text(a)->_GetHeadPara()->_GetBufBegin());
    EXPECT_EQ(inB._GetNervePos()._GetIndex(), 1);

    log.clear();
    engine._DoAdjustingTopic(PLVADJUST_ITEMS_INSERTED, at, nullptr, nullptr);
    EXPECT_EQ(log, "");
    EXPECT_TRUE(engine._UnregisterTopicPos(&inB));
    EXPECT_FALSE(engine._UnregisterTopicPos(&inB));
}

// The view of controller 1, which logs the notices it is handed.
class LoggingViews : public IPlvViewContainer {
public:
    class View : public MarkerViews::View {
    public:
        void _OnUpdate(const CPlvUpdateCtx& ctx) override { updates += "v" + std::to_string(ctx._GetKind()) + " "; }
        std::string updates;
    };
    int32_t GetViewCount() override { return 1; }
    IPlvMapView* _GetViewAt(int32_t index) override { return index == 0 ? &view : nullptr; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}
    View view;
};

class LoggingViewSheet : public TestSheet {
public:
    IPlvViewContainer* GetViewContainer() override { return &views; }
    LoggingViews views;
};

TEST_F(EngineAdjusting, UpdatesReachTheControllersOfTheirMap)
{
    // Controller 1 is the view controller of a sheet whose view it edits; 2 and 3 have
    // no view.
    LoggingViewSheet sheet;
    auto* viewMarker = static_cast<AdjustMarker*>(first);
    viewMarker->sheet = &sheet;
    viewMarker->view = TestViewHandle();
    sheet.views.view.marker = first;
    int64_t cursor = engine._EnumMarker();
    engine._NextMarker(cursor);
    static_cast<AdjustMarker*>(engine._NextMarker(cursor))->kind = PLV_MARKER_NOVIEW;
    static_cast<AdjustMarker*>(engine._NextMarker(cursor))->kind = PLV_MARKER_NOVIEW;

    struct Case {
        const char* name;
        CPlvUpdateCtx ctx;
        const char* controllers;
    };
    const Case cases[] = {
        {"BranchOfMapA", CPlvUpdateCtx(&a.nerve, 0, 0), "1u0 3u0 "},
        {"TextOfMapB", CPlvUpdateCtx(Text(b), 1, 0), "2u1 "},
        {"Neither", CPlvUpdateCtx(static_cast<CPlvNerve*>(nullptr), 0, 0), ""},
        // Without a drawing facade the gesture works in no view.
        {"VisualWithoutGesture", CPlvVisualCtx(&a.nerve), ""},
    };
    for (const Case& row : cases) {
        AdjustMarker::updates.clear();
        engine._OnUpdate(row.ctx);
        EXPECT_EQ(AdjustMarker::updates, row.controllers) << row.name;
    }
    EXPECT_EQ(sheet.views.view.updates, "");
    // The model's notices come through the installed dispatch.
    AdjustMarker::updates.clear();
    PlvEngineOnUpdate(CPlvUpdateCtx(&a.nerve, 0, 0));
    EXPECT_EQ(AdjustMarker::updates, "1u0 3u0 ");

    // A visual notice goes to the view of the view controller, never to a controller,
    // and only while the gesture's motion works in a view.
    MotionDesigner designer;
    PresentEngineDouble present;
    present.designer = &designer;
    engine.present = &present;
    AdjustMarker::updates.clear();
    engine._OnUpdate(CPlvVisualCtx(&a.nerve));
    EXPECT_EQ(sheet.views.view.updates, "");
    designer.gesture.motion.view = reinterpret_cast<Present::Util::View*>(TestViewHandle());
    engine._OnUpdate(CPlvVisualCtx(&a.nerve));
    engine._OnUpdate(CPlvVisualCtx(&b.nerve));
    viewMarker->view = nullptr;
    engine._OnUpdate(CPlvVisualCtx(&a.nerve));
    EXPECT_EQ(sheet.views.view.updates, "v5 ");
    EXPECT_EQ(AdjustMarker::updates, "");
    engine.present = nullptr;
}

TEST(EngineUpdates, AreReceivedFromConstructionToDestruction)
{
    const PLVENGINEUPDATEPROC before = PlvEngineUpdateProc::Get();
    {
        CPlvEngine engine;
        EXPECT_NE(PlvEngineUpdateProc::Get(), before);
    }
    EXPECT_EQ(PlvEngineUpdateProc::Get(), before);
}

}  // namespace
