// The invalid-target test of a drag of 50 topics against the walk of the target's
// ancestors alone. 500 drag moves of 100 topics across a map of 10,000 (topic points,
// drop-target scan, invalid-target test and cursor each move) against 500 moves through
// the gesture's dispatch alone. 5,000 pointer moves over a map of 1,000 topics, each with an icon
// marker: the default motion's work for a move that rests on another icon marker each time (its hit control
// looked up, cursor, tooltip record and highlight), with the hit results scripted, against
// the same moves sent through the engine's entry to a motion that does nothing (the
// entry, the gesture's dispatch and its hit test alone).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "bench/view/SketchedTopic.h"
#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/sign/CPlvIconMarker.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "engine/view/motion/CPlvDefaultMotion.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvSomaDraggerMotion.h"
#include "engine/view/motion/CPlvTopicDraggerMotion.h"
#include "engine/view/motion/PlvDropHitTest.h"
#include "engine/view/motion/PlvFloatingPlace.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "platform/graphics/CBitmapContext.h"
#include "tests/engine/view/support/MotionDoubles.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

constexpr int kTopics = 1000;
constexpr int kMoves = 5000;
constexpr int kColumns = 40;

// The map's topics in a grid of 3000 × 1200 boxes 4000 × 1600 apart, each with an icon
// marker unless told otherwise, their figures on the view's canvas; the view bound to the
// gesture's motion. The moves cross the topics of the first rows one after another.
struct MarkedMap {
    explicit MarkedMap(int topics = kTopics, int moves = kMoves, bool withIcons = true)
    {
        world.engine.madeMarker = &marker;
        marker.root = world.Root();
        world.engine.sheetContainer = &sheets;
        view = world.NewView(1);
        shape = world.FilledShape();
        CPlvRootNerve* root = world.Root();
        CPlvRootNerveCtx* ctx = root->_GetRootNerveCtx();
        CPlvNeuron* head = root->_GetHeadNeuron();
        Place(head, 0, 0);
        for (int i = 0; i < topics; ++i) {
            CPlvNeuron* topic = root->_CreateNeuron();
            root->_GetTree()._Insert(ctx, head, topic, 2);
            children.push_back(topic);
            if (withIcons) {
                auto* icon = new CPlvIconMarker;
                root->_InsertSubSoma(ctx, topic, nullptr, icon);
                icon->_InitCtrl(ctx, nullptr);
                PlvValidateCtrlSerial(icon);
                icons.push_back(icon);
            }
            Place(topic, 4000 * (i % kColumns), 1600 * (i / kColumns) + 2000);
        }
        ViewWorld::LayOut(root, 4000 * kColumns, 1600 * (topics / kColumns + 2));
        ViewWorld::MapSize() = CKwzSize(4000 * kColumns, 1600 * (topics / kColumns + 2));
        view->_GetViewLayout(0);
        view->_UpdateDiagrams(view->GetCanvas(), 0);
        bitmap = CBitmapContext::Create(1000, 600);
        view->_GetPlvViewHandle()->OnPaint(bitmap.get(), nullptr);
        for (int i = 0; i < moves; ++i) {
            tagPOINT point{4000 * (i % kColumns) + 1500, 1600 * ((i / kColumns) % 10) + 2600};
            view->PagePosToPixel(point);
            points.push_back({static_cast<int32_t>(point.x), static_cast<int32_t>(point.y)});
        }
    }
    ~MarkedMap()
    {
        CPlvMotionHelper::_Get()._Clear();
        PlvReleasePresentMotions();
        PlvReleaseShape(shape);
    }
    void Place(CPlvNeuron* topic, int32_t x, int32_t y) { PlvPlaceSketchedTopic(view, shape, topic, x, y); }
    // Sends every move of the run through the engine's entry; the number handled.
    int Run()
    {
        int handled = 0;
        for (const auto& point : points) {
            const int32_t pair[2] = {point[0], point[1]};
            handled += PlvEventPortal(0x10100, 1, pair, 1) == KWZ_S_OK ? 1 : 0;
        }
        return handled;
    }

    MotionMarker marker;
    ViewWorld world;
    OneSheet sheets{world.sheet};
    CPlvView* view = nullptr;
    uint32_t shape = 0;
    std::unique_ptr<CBitmapContext> bitmap;
    std::vector<std::array<int32_t, 2>> points;
    std::vector<CPlvIconMarker*> icons;
    std::vector<CPlvNeuron*> children;
};

void BM_DefaultMotionMoves(benchmark::State& state)
{
    MarkedMap map;
    map.marker.realRange._SetEditMode(1);
    // The motion is bound through a gesture whose hit results the loop sets.
    ScriptedDesigner designer(PlvGetPresentDesigner());
    PresentEngineDouble present;
    present.designer = &designer;
    map.world.engine.presentEngine = &present;
    {
        CPlvDefaultMotion motion;
        motion._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        motion._SetPresentView(map.view);
        auto* hit = static_cast<ScriptedMotion*>(motion.GetPresentMotion());
        hit->state = 1;
        hit->hitKind = 6;
        hit->part = -1;
        for (auto _ : state) {
            for (int i = 0; i < kMoves; ++i) {
                const tagPOINT point{map.points[size_t(i)][0], map.points[size_t(i)][1]};
                hit->owner = map.icons[size_t(i % kTopics)]->_GetCtrlSerial();
                motion.OnBeforeMouseMove(point);
                motion.OnAfterMouseMove(point);
            }
            state.PauseTiming();
            map.world.host.requests.clear();
            map.world.host.invalidations.clear();
            state.ResumeTiming();
        }
    }
    map.world.engine.presentEngine = map.world.drawing.engine;
    state.SetItemsProcessed(state.iterations() * kMoves);
}

// The reference: the same moves reaching a motion that does nothing.
void BM_GestureMovesAlone(benchmark::State& state)
{
    MarkedMap map;
    CPlvMotion idle;
    PlvBoundMotion(idle, PLVMOTION_HANDLER_GENERAL);
    idle._SetPresentView(map.view);
    CPlvMotionHelper::_Get().SetGestureMotion(&idle, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.Run());
    state.SetItemsProcessed(state.iterations() * kMoves);
    CPlvMotionHelper::_Get()._Clear();
    idle._ReleasePresentMotion();
}

constexpr int kDragTopics = 10000;
constexpr int kDragMoves = 500;
constexpr int kDraggedMany = 100;

// The dragger's work for each drag move of 100 topics (the last children) over the map.
void BM_TopicDragMoves(benchmark::State& state)
{
    MarkedMap map(kDragTopics, kDragMoves, false);
    ScriptedDesigner designer(PlvGetPresentDesigner());
    PresentEngineDouble present;
    present.designer = &designer;
    map.world.engine.presentEngine = &present;
    {
        CPlvTopicDraggerMotion dragger;
        dragger._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        dragger._SetPresentView(map.view);
        const std::vector<CPlvNeuron*> dragged(map.children.end() - kDraggedMany, map.children.end());
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(dragged[0]->_GetParentNerve(), dragged[0], 0);
        map.marker.realRange._SetTopicPos(&caret, 1);
        for (auto _ : state) {
            state.PauseTiming();
            dragger._SetMoveMode(1);
            dragger._SetStartTarget(dragged[0]);
            dragger._SetTarget(dragged[0]);
            dragger._SetDragTopics(dragged);
            dragger._GetTopicPoints().assign(dragged.size(), CKwzPoint(0, 0));
            state.ResumeTiming();
            for (const auto& point : map.points)
                dragger.OnAfterPressMove(tagPOINT{point[0], point[1]});
            state.PauseTiming();
            map.world.host.requests.clear();
            state.ResumeTiming();
        }
    }
    map.world.engine.presentEngine = map.world.drawing.engine;
    state.SetItemsProcessed(state.iterations() * kDragMoves);
}

// The reference: the same moves reaching a motion that does nothing.
void BM_GestureDragMovesAlone(benchmark::State& state)
{
    MarkedMap map(kDragTopics, kDragMoves, false);
    CPlvMotion idle;
    PlvBoundMotion(idle, PLVMOTION_HANDLER_GENERAL);
    idle._SetPresentView(map.view);
    CPlvMotionHelper::_Get().SetGestureMotion(&idle, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(map.Run());
    state.SetItemsProcessed(state.iterations() * kDragMoves);
    CPlvMotionHelper::_Get()._Clear();
    idle._ReleasePresentMotion();
}

constexpr int kPlaceTopics = 5000;
constexpr int kPlaces = 100;

// Pixel points in the gaps between the map's topics, where a floating topic may go.
std::vector<tagPOINT> GapPoints(CPlvView* view)
{
    std::vector<tagPOINT> points;
    for (int i = 0; i < kPlaces; ++i) {
        tagPOINT point{4000 * (i % kColumns) + 3500, 1600 * ((i / kColumns) % 10) + 2000 + 1400};
        view->PagePosToPixel(point);
        points.push_back(point);
    }
    return points;
}

void BM_FloatingPlaceSearches(benchmark::State& state)
{
    MarkedMap map(kPlaceTopics, 0, false);
    const std::vector<tagPOINT> points = GapPoints(map.view);
    for (auto _ : state) {
        for (const tagPOINT& point : points) {
            PLVFLOATINGPLACE record;
            tagPOINT placed{0, 0};
            benchmark::DoNotOptimize(PlvFindFreeFloatingPlace(record, map.view, point, placed));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlaces);
}

// The reference: the drop-target scan at the same points without the cells.
void BM_DropScansAlone(benchmark::State& state)
{
    MarkedMap map(kPlaceTopics, 0, false);
    const std::vector<tagPOINT> points = GapPoints(map.view);
    for (auto _ : state) {
        for (const tagPOINT& point : points) {
            PLVMOUSEINFO info;
            benchmark::DoNotOptimize(PlvFillMouseInfo(map.view, point, info) &&
                                     PlvHitTestDropTopicEx(info, nullptr, nullptr, PLVSCANF_MOTION, nullptr));
        }
    }
    state.SetItemsProcessed(state.iterations() * kPlaces);
}

constexpr int kItemMoves = 60;

// The item dragger's work for each drag move of a picture of the first topic, the
// pointer between the topics.
void BM_SomaDragMoves(benchmark::State& state)
{
    MarkedMap map(kPlaceTopics, kItemMoves, false);
    CPlvRootNerve* root = map.world.Root();
    auto* picture = new CPlvSomaPicture;
    picture->_InitCtrl(root->_GetRootNerveCtx(), nullptr);
    root->_InsertSubSoma(root->_GetRootNerveCtx(), map.children.front(), nullptr, picture);
    ScriptedDesigner designer(PlvGetPresentDesigner());
    PresentEngineDouble present;
    present.designer = &designer;
    map.world.engine.presentEngine = &present;
    {
        CPlvSomaDraggerMotion dragger;
        dragger._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
        const tagPOINT press{map.points[0][0], map.points[0][1]};
        // Between the topics: the scan of each move walks the whole map.
        std::vector<tagPOINT> moves = GapPoints(map.view);
        moves.resize(kItemMoves);
        for (auto _ : state) {
            state.PauseTiming();
            dragger._BeginDrag(map.view, press, picture);
            state.ResumeTiming();
            for (const tagPOINT& point : moves)
                dragger.OnAfterPressMove(point);
            state.PauseTiming();
            dragger.OnFinish();
            map.world.host.requests.clear();
            state.ResumeTiming();
        }
    }
    map.world.engine.presentEngine = map.world.drawing.engine;
    state.SetItemsProcessed(state.iterations() * kItemMoves);
}

constexpr int kDragged = 50;
constexpr int kDepth = 40;

// A target 40 levels below the central topic and 50 dragged topics beside the chain.
struct DragMap {
    DragMap()
    {
        CPlvRootNerve* root = world.Root();
        CPlvNeuron* head = root->_GetHeadNeuron();
        target = head;
        for (int level = 0; level < kDepth; ++level)
            target = root->_InsertNewNeuron(target, 2, nullptr);
        for (int i = 0; i < kDragged; ++i)
            dragged.push_back(root->_InsertNewNeuron(head, 2, nullptr));
        root->_UpdateLink();
    }
    ViewWorld world;
    CPlvNeuron* target = nullptr;
    std::vector<CPlvNeuron*> dragged;
};

void BM_IsInvalidDropTarget(benchmark::State& state)
{
    DragMap map;
    CPlvTopicDraggerMotion dragger;
    dragger._SetDragTopics(map.dragged);
    for (auto _ : state)
        benchmark::DoNotOptimize(dragger._IsInvalidDropTarget(map.target));
    state.SetItemsProcessed(state.iterations());
}

// The reference: the walk from the target up to the central topic alone.
void BM_TargetAncestorWalk(benchmark::State& state)
{
    DragMap map;
    for (auto _ : state) {
        int levels = 0;
        for (CPlvNeuron* at = map.target; at != nullptr; at = at->_GetParentNeuron())
            ++levels;
        benchmark::DoNotOptimize(levels);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_IsInvalidDropTarget);
BENCHMARK(BM_TargetAncestorWalk);
BENCHMARK(BM_DefaultMotionMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GestureMovesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopicDragMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GestureDragMovesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloatingPlaceSearches)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DropScansAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SomaDragMoves)->Unit(benchmark::kMillisecond);
