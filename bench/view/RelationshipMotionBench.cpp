// The relationship motions over a map of 5,000 topics, through the real editing controller
// and undo manager. 1,000 pointer moves of relationship drawing in end mode (the hit
// control looked up in the map, the nearest connection site, the relating-box preview)
// against the same 1,000 control lookups alone; 1,000 end-drag moves of the retouch
// motion (the drop-target scan over the map, the nearest site, the preview) against the
// same 1,000 drop-target scans alone; and the begin end of a relationship with 50
// callouts moved to another topic (one undo step: the relationship and its callouts made
// anew, the old ones deleted) against the insertion of one relationship and 50 callouts
// through the controller in one step.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/view/SketchedTopic.h"
#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSomaCallout.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/motion/CPlvMotionHelper.h"
#include "engine/view/motion/CPlvRelationshipMotion.h"
#include "engine/view/motion/CPlvSomaRelationshipRetouchMotion.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/engine/view/support/RelationshipDoubles.h"
#include "tests/engine/view/support/ViewWorld.h"

namespace {

constexpr int kTopics = 5000;
constexpr int kMoves = 1000;
constexpr int kColumns = 50;
constexpr int kCallouts = 50;
constexpr uint8_t kEndHandle = 6;
constexpr uint8_t kTracing = 3;
constexpr uint8_t kTraced = 4;

// The map's topics in a grid of 3000 × 1200 boxes 4000 × 1600 apart below the central
// topic, with four connection sites each, laid out for the view, edited through the real
// controller; the motions are bound through a scripted gesture.
struct RelationshipMap {
    RelationshipMap()
    {
        world.engine.madeMarker = nullptr;
        view = world.NewView(1);
        marker = dynamic_cast<CPlvMarker*>(view->_GetMarker());
        shape = world.FilledShape();
        present.designer = &designer;
        designer.sites = {CKwzPoint(1500, 0), CKwzPoint(3000, 600), CKwzPoint(1500, 1200), CKwzPoint(0, 600)};
        CPlvRootNerve* root = world.Root();
        CPlvNeuron* head = root->_GetHeadNeuron();
        Place(head, 0, 0);
        for (int i = 0; i < kTopics; ++i) {
            CPlvNeuron* topic = root->_InsertNewNeuron(head, 2, nullptr);
            topics.push_back(topic);
        }
        root->_UpdateLink();
        for (int i = 0; i < kTopics; ++i)
            Place(topics[static_cast<size_t>(i)], 4000 * (i % kColumns), 1600 * (i / kColumns) + 2000);
        ViewWorld::LayOut(root, 4000 * kColumns, 1600 * (kTopics / kColumns + 2));
        ViewWorld::MapSize() = CKwzSize(4000 * kColumns, 1600 * (kTopics / kColumns + 2));
        view->_GetViewLayout(0);
        world.engine.presentEngine = &present;
        for (int i = 0; i < kMoves; ++i) {
            CPlvNeuron* topic = topics[static_cast<size_t>((i * 37) % kTopics)];
            const CKwzPoint at = topic->_GetOffset(0);
            tagPOINT point{at.x + 300 + (i % 7) * 300, at.y + 600};
            view->PagePosToPixel(point);
            points.push_back(point);
            targets.push_back(topic);
        }
        // A new sheet records once its builder resumes recording.
        if (IPlvUndoManager* undo = world.sheet->_GetUndoManager())
            undo->SuspendRecord(false);
    }
    ~RelationshipMap()
    {
        CPlvMotionHelper::_Get()._Clear();
        PlvReleasePresentMotions();
        world.engine.presentEngine = world.drawing.engine;
        PlvReleaseShape(shape);
    }
    // Drawn, with its move zone far away, so that the drop-target scan takes the topic by
    // its box.
    void Place(CPlvNeuron* topic, int32_t x, int32_t y)
    {
        PLVMAPPINGDATANEURON* result = PlvPlaceSketchedTopic(view, shape, topic, x, y);
        result->m_flags |= PLVMAPPING_SKETCH;
        result->SetMoveZonePt(CKwzPoint(-50000, -50000));
    }
    void Caret(CPlvNeuron* topic)
    {
        CPlvTopicPos2 caret;
        caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
        caret._SetCaretBeginList();
        marker->_GetRange()->_SetTopicPos(&caret, 1);
    }
    // A relationship from the topic to the other, with its own drawing shape.
    CPlvSomaRelationship* Relate(CPlvNeuron* from, CPlvNeuron* to)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_RELATIONSHIP), false);
        set.SetGUID(PLVRELATIONSHIP_ITEM_END, to->_GetInstUUID());
        Caret(from);
        if (!marker->_InsertSoma(0, PLVCTRLID_RELATIONSHIP, set.GetInterface(), 0))
            return nullptr;
        std::vector<CPlvSomaComponent*> found;
        int32_t cursor = from->_GetSomaIndex(PLVCTRLID_RELATIONSHIP);
        while (CPlvSomaComponent* item = from->_GetNextSoma(&cursor, PLVCTRLID_RELATIONSHIP))
            found.push_back(item);
        auto* made = found.empty() ? nullptr : dynamic_cast<CPlvSomaRelationship*>(found.back());
        if (made != nullptr) {
            PlvValidateCtrlSerial(made);
            made->_SetPresentShapeID(world.FilledShape(), false);
            world.Root()->_UpdateLink();
        }
        return made;
    }
    // Callouts on the owner that tie the callout topics to the relationship.
    bool AddCallouts(CPlvNeuron* owner, const std::vector<CPlvNeuron*>& callouts, CPlvSomaRelationship* to)
    {
        for (CPlvNeuron* topic : callouts) {
            CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CALLOUT), false);
            set.SetGUID(PLVCALLOUT_ITEM_NEURON, topic->_GetInstUUID());
            set.SetGUID(PLVCALLOUT_ITEM_CONNECT_NEURON, owner->_GetInstUUID());
            set.SetInt(PLVCALLOUT_ITEM_CONNECT_SOMA, 9, static_cast<int32_t>(to->GetInstID()));
            Caret(owner);
            if (!marker->_InsertSoma(0, PLVCTRLID_CALLOUT, set.GetInterface(), 1))
                return false;
        }
        return true;
    }

    ScopedUndoLayer undoLayer;
    ViewWorld world;
    SiteDesigner designer{PlvGetPresentDesigner()};
    SitePresentEngine present{world.drawing.engine};
    CPlvView* view = nullptr;
    CPlvMarker* marker = nullptr;
    uint32_t shape = 0;
    std::vector<CPlvNeuron*> topics;
    std::vector<tagPOINT> points;
    std::vector<CPlvNeuron*> targets;
};

void BM_RelationshipDrawingMoves(benchmark::State& state)
{
    RelationshipMap map;
    CPlvRelationshipMotion motion;
    motion._BindPresentMotion(PLVMOTION_HANDLER_GENERAL);
    motion._Begin(map.view, 0);
    motion._SetBeginNeuron(map.topics.front());
    auto* hit = static_cast<ScriptedMotion*>(motion.GetPresentMotion());
    hit->state = 1;
    hit->part = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < map.points.size(); ++i) {
            hit->owner = map.targets[i]->_GetCtrlSerial();
            motion.OnAfterMouseMove(map.points[i]);
        }
        benchmark::DoNotOptimize(motion._GetEndSite());
    }
    motion.OnCancel();
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_RelationshipDrawingMoves)->Unit(benchmark::kMillisecond);

void BM_ControlLookupsAlone(benchmark::State& state)
{
    RelationshipMap map;
    for (auto _ : state) {
        for (size_t i = 0; i < map.points.size(); ++i)
            benchmark::DoNotOptimize(map.marker->_FindCtrl(map.targets[i]->_GetCtrlSerial()));
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_ControlLookupsAlone)->Unit(benchmark::kMillisecond);

void BM_RetouchEndDragMoves(benchmark::State& state)
{
    RelationshipMap map;
    CPlvSomaRelationship* relationship = map.Relate(map.topics[0], map.topics[1]);
    CPlvSomaRelationshipRetouchMotion motion;
    motion._BindPresentMotion(PLVMOTION_HANDLER_EDITOR);
    auto* hit = static_cast<ScriptedMotion*>(motion.GetPresentMotion());
    motion._Begin(map.view, map.points.front(), relationship);
    hit->handlerStatus = kEndHandle;
    hit->index = 3;
    motion.OnAfterPressDown(map.points.front());
    hit->handlerStatus = kTracing;
    for (auto _ : state) {
        for (const tagPOINT& point : map.points)
            motion.OnAfterPressMove(point);
        benchmark::DoNotOptimize(motion._GetCurrentNeuron());
    }
    motion.OnCancel();
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_RetouchEndDragMoves)->Unit(benchmark::kMillisecond);

void BM_DropTargetScansAlone(benchmark::State& state)
{
    RelationshipMap map;
    for (auto _ : state) {
        for (const tagPOINT& point : map.points) {
            CPlvTopicPos2 position;
            benchmark::DoNotOptimize(CPlvMotionHelper::_HitTestDropTopic(map.view, point, &position));
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_DropTargetScansAlone)->Unit(benchmark::kMillisecond);

// The owner, the end, the topic the begin end goes to and the 50 callout topics.
struct CalloutFamily {
    explicit CalloutFamily(RelationshipMap& map)
    {
        owner = map.topics[0];
        end = map.topics[1];
        target = map.topics[2];
        for (int i = 0; i < kCallouts; ++i) {
            CPlvNeuron* topic = map.topics[static_cast<size_t>(10 + i)];
            topic->_SetKindNeuron(PLVNEURON_KIND_CALLOUT);
            callouts.push_back(topic);
        }
    }
    CPlvNeuron* owner = nullptr;
    CPlvNeuron* end = nullptr;
    CPlvNeuron* target = nullptr;
    std::vector<CPlvNeuron*> callouts;
};

void BM_ReattachBeginEndWith50Callouts(benchmark::State& state)
{
    RelationshipMap map;
    CalloutFamily family(map);
    CPlvSomaRelationshipRetouchMotion motion;
    motion._BindPresentMotion(PLVMOTION_HANDLER_EDITOR);
    auto* hit = static_cast<ScriptedMotion*>(motion.GetPresentMotion());
    const CKwzPoint from = family.owner->_GetOffset(0);
    const CKwzPoint to = family.target->_GetOffset(0);
    tagPOINT press{from.x + 1500, from.y + 600};
    tagPOINT release{to.x + 1500, to.y + 1100};
    map.view->PagePosToPixel(press);
    map.view->PagePosToPixel(release);
    IPlvUndoManager* undo = map.world.sheet->_GetUndoManager();
    for (auto _ : state) {
        state.PauseTiming();
        // The history of earlier rounds goes, so that its limit does not drop a step.
        undo->TrimSteps(-1);
        CPlvSomaRelationship* relationship = map.Relate(family.owner, family.end);
        map.AddCallouts(family.owner, family.callouts, relationship);
        const int32_t steps = undo->GetUndoCount();
        motion._Begin(map.view, press, relationship);
        hit->index = 0;
        hit->handlerStatus = kEndHandle;
        motion.OnAfterPressDown(press);
        hit->handlerStatus = kTracing;
        motion.OnAfterPressMove(release);
        hit->handlerStatus = kTraced;
        state.ResumeTiming();
        motion.OnAfterPressUp(release);
        state.PauseTiming();
        if (undo->GetUndoCount() != steps + 1) {
            state.SkipWithError("the move is not one undo step");
            break;
        }
        // The moved relationship and its callouts go again for the next round.
        map.Caret(family.target);
        while (CPlvSomaComponent* item = family.target->_GetSoma(PLVCTRLID_CALLOUT))
            map.marker->_DeleteCtrl(0, item);
        while (CPlvSomaComponent* item = family.target->_GetSoma(PLVCTRLID_RELATIONSHIP))
            map.marker->_DeleteCtrl(0, item);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReattachBeginEndWith50Callouts)->Unit(benchmark::kMillisecond);

void BM_InsertRelationshipAnd50Callouts(benchmark::State& state)
{
    RelationshipMap map;
    CalloutFamily family(map);
    IPlvUndoManager* undo = map.world.sheet->_GetUndoManager();
    for (auto _ : state) {
        state.PauseTiming();
        undo->TrimSteps(-1);
        state.ResumeTiming();
        undo->BeginRecord();
        CPlvSomaRelationship* relationship = map.Relate(family.target, family.end);
        map.AddCallouts(family.target, family.callouts, relationship);
        undo->EndRecord();
        state.PauseTiming();
        map.Caret(family.target);
        while (CPlvSomaComponent* item = family.target->_GetSoma(PLVCTRLID_CALLOUT))
            map.marker->_DeleteCtrl(0, item);
        while (CPlvSomaComponent* item = family.target->_GetSoma(PLVCTRLID_RELATIONSHIP))
            map.marker->_DeleteCtrl(0, item);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertRelationshipAnd50Callouts)->Unit(benchmark::kMillisecond);

}  // namespace
