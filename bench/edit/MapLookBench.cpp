// The sheet-wide controller operations at scale, each beside a reference measured in the
// same run. The selection picture: a begin and an end of the picture of 1,000 selected
// topics in a 20,000-topic map (marks on every topic's layout record, the selection's
// bounds, the new file beside the target; the host draws nothing, so the write is refused
// and the file removed again) against one walk of the same map marking every topic for
// layout. Shape objects: bring forward and align left over 200 selected floating objects
// against building the map's z-order list once.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeObjectList.h"
#include "engine/undo/PlvShapeObjectUndoItems.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "tests/engine/edit/support/MarkerTestKit.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Must stay a multiple of kSelected: the selection below steps through the topics by kMapTopics /
// kSelected, here 20000 / 1000 = 20.
constexpr int kMapTopics = 20000;
constexpr int kSelected = 1000;

IPlvUndoManager* NewStepUndo(CPlvSheet*)
{
    return new StepUndoManager();
}

// A 20,000-topic map under random parents with every twentieth topic selected.
struct PictureWorld {
    // Members are built in this order and destroyed in reverse, so both makers are in place before
    // the engine and sheet exist and outlive them. Keep them first.
    PlvUndoManagerFactory::Scoped undoFactory{NewStepUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvMarker* marker = nullptr;
    std::wstring target;

    PictureWorld()
    {
        sheet._Init(nullptr);
        root = sheet._GetRootNerve();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        // The fixed seed gives the same tree in every world, so the picture benchmark and its
        // reference walk maps of one shape.
        std::mt19937 random(11);
        // The head is entry 0 and the i-th new topic is entry i. Each parent is drawn from the
        // entries made so far, so it always exists already, and depth varies with the draw.
        std::vector<CPlvNeuron*> made{root->_GetHeadNeuron()};
        for (int i = 0; i < kMapTopics; ++i)
            made.push_back(root->_InsertNewNeuron(made[random() % made.size()], 2, nullptr));
        root->_UpdateLink();
        // Picks entries 20, 40 and so on up to 1000 * 20 = 20000, the last entry. The head at
        // entry 0 is never selected.
        for (int i = 1; i <= kSelected; ++i)
            marker->_GetRange()->_AddNeuronSel(made[static_cast<size_t>(i) * (kMapTopics / kSelected)]);
        // The process id in the name keeps two benchmark processes running at once from using the
        // same target.
        target = (std::filesystem::temp_directory_path() / ("plv-bench-picture-" + std::to_string(getpid()) + ".png"))
                     .wstring();
    }
    ~PictureWorld()
    {
        // Runs over a copy of the engine's list, so the loop stays valid even if a release changes
        // that list. The destructor body runs before any member is destroyed, so the sheet and
        // engine are still there.
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
    // A copy would hold the same raw marker pointers, and they would be released twice.
    PictureWorld(const PictureWorld&) = delete;
    PictureWorld& operator=(const PictureWorld&) = delete;
};

void BM_SelectionPictureBeginAndEnd(benchmark::State& state)
{
    PictureWorld world;
    for (auto _ : state) {
        // Begin and end stay paired within one iteration, so each begin starts with the previous
        // picture already ended.
        benchmark::DoNotOptimize(world.marker->_SnapshotSelection(1, world.target.c_str()));
        benchmark::DoNotOptimize(world.marker->_SnapshotSelection(0, nullptr));
    }
    // Counts all topics of the map, not the 1,000 selected, so the rate compares directly with the
    // reference walk.
    state.SetItemsProcessed(state.iterations() * kMapTopics);
}
BENCHMARK(BM_SelectionPictureBeginAndEnd)->Unit(benchmark::kMillisecond);

void BM_SelectionPictureReferenceMapWalk(benchmark::State& state)
{
    PictureWorld world;
    for (auto _ : state)
        world.marker->_InvalidateTopics(nullptr, 0);
    state.SetItemsProcessed(state.iterations() * kMapTopics);
}
BENCHMARK(BM_SelectionPictureReferenceMapWalk)->Unit(benchmark::kMillisecond);

constexpr int kShapeObjects = 200;

// Shape-object items that keep nothing.
template <class I>
class QuietItem : public PlvTestUndoItem<I> {
public:
    uint32_t GetTypeCode() override { return 0; }
};
class QuietZOrder : public QuietItem<IPlvUndoItemShapeObjectZOrder> {
public:
    // Reports success but stores none of its arguments, so a timed command makes an undo item
    // without the cost of filling one.
    bool _Init(IPlvMarker*, int32_t, int32_t, int32_t) override { return true; }
};
class QuietAlign : public QuietItem<IPlvUndoItemShapeObjectAlign> {
public:
    bool _Init(IPlvMarker*, CPlvShapeObject*, const CKwzPoint&, const CKwzPoint&) override { return true; }
};
IPlvUndoItemSelection* NewQuietSelection()
{
    struct Item : QuietItem<IPlvUndoItemSelection> {
        bool _Init(IPlvRange*, bool) override { return true; }
    };
    return new Item();
}

// 200 floating generic shape objects in one topic's title, placed on page 1 in a
// diagonal of overlapping squares, all selected.
struct ShapeWorld {
    ParaShapeEnv env;
    PlvUndoManagerFactory::Scoped undoFactory{NewStepUndo};
    PlvMarkerMaker::Scoped markerMaker{PlvNewMarker};
    PlvSelectionUndoMaker::Scoped selectionMaker{PLVSELECTIONUNDOMAKER{NewQuietSelection}};
    PlvShapeObjectUndoMaker::Scoped shapeMaker{PLVSHAPEOBJECTUNDOMAKER{
        .newShapeObjectAlign = []() -> IPlvUndoItemShapeObjectAlign* { return new QuietAlign(); },
        .newShapeObjectZOrder = []() -> IPlvUndoItemShapeObjectZOrder* { return new QuietZOrder(); }}};
    TestEngine engine;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    CPlvMarker* marker = nullptr;
    std::vector<CPlvGenShapeObject*> objects;

    ShapeWorld()
    {
        sheet._Init(nullptr);
        root = sheet._GetRootNerve();
        CPlvNeuron* topic = root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr);
        root->_UpdateLink();
        marker = static_cast<CPlvMarker*>(engine._NewMarker(&sheet, nullptr, PLV_MARKER_SHEET, nullptr));
        CPlvList* list = topic->_GetMainTextList();
        list->_Init(root->_GetRootNerveCtx(), topic->_GetMainSoma());
        CKwzPara* para = list->_GetHeadPara();
        for (int i = 0; i < kShapeObjects; ++i) {
            auto* object = new CPlvGenShapeObject();
            object->_InitCtrl(root->_GetRootNerveCtx(), nullptr);
            // Position is taken from the page in both directions, which is what the coordinates
            // written by Place are meant for.
            object->_SetFlowWithText(false);
            object->_SetVertRelTo(PLVSO_REL_PAGE);
            object->_SetHorzRelTo(PLVSO_REL_PAGE);
            // Each control takes KWZ_CTRL_CHAR_UNITS units of text, so object i goes right behind
            // the i controls before it.
            list->_InsertCtrlEx(para, static_cast<uint32_t>(i) * KWZ_CTRL_CHAR_UNITS, object);
            objects.push_back(object);
        }
        // The controls were put into the list after the first _UpdateLink, so a relink is
        // requested before the second one.
        root->_AddUpdateFlags(PLVLISTUPDATE_RELINK, 0, root->_GetRootNerveCtx());
        root->_UpdateLink();
        Place();
        for (CPlvGenShapeObject* object : objects)
            marker->_GetRange()->_SelectCtrl(object);
    }
    ~ShapeWorld()
    {
        for (IPlvMarker* made : std::vector<IPlvMarker*>(engine.markers))
            made->Release();
    }
    ShapeWorld(const ShapeWorld&) = delete;
    ShapeWorld& operator=(const ShapeWorld&) = delete;

    // Puts object i at (100 * i, 100 * i) with sides of 1000, so neighbours overlap by 900 and
    // object 0 overlaps objects 1 to 9. Called again before each timed command, it takes back the
    // moves of an align, which would otherwise find everything already in line.
    void Place()
    {
        for (size_t i = 0; i < objects.size(); ++i) {
            const auto at = static_cast<int32_t>(i * 100);
            CPlvShapePlacement* placement = objects[i]->_PreparePlacement(0);
            placement->_SetHorzPos(at);
            placement->_SetVertPos(at);
            placement->_SetConSize(1000, 1000);
            placement->_SetSizeX(1000);
            placement->_SetSizeY(1000);
            placement->_SetPageShown(1);
            // Cleared last, once the placement has been written by hand.
            objects[i]->_SetHasInvalidPlacement(false);
        }
    }
    // Drops what earlier commands recorded, so history doesn't grow with the iteration count. The
    // cast holds because NewStepUndo makes the sheet's manager. The items are raw pointers and
    // must be released before the vector is cleared.
    void ClearHistory()
    {
        auto& undo = *static_cast<StepUndoManager*>(sheet.GetUndoManager());
        for (IPlvUndoItem* item : undo.items)
            item->Release();
        undo.items.clear();
    }
};

// Shared body of the two command benchmarks. Placing the objects and emptying the history happen
// with the clock stopped, so only the command itself is timed.
void RunShapeCommand(benchmark::State& state, uint32_t id)
{
    ShapeWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.Place();
        world.ClearHistory();
        state.ResumeTiming();
        benchmark::DoNotOptimize(world.marker->_ShapeObjectCommand(0, id));
    }
    state.SetItemsProcessed(state.iterations() * kShapeObjects);
}

void BM_ShapeObjectsBringForward(benchmark::State& state)
{
    RunShapeCommand(state, 40495);
}
BENCHMARK(BM_ShapeObjectsBringForward)->Unit(benchmark::kMicrosecond);

void BM_ShapeObjectsAlignLeft(benchmark::State& state)
{
    RunShapeCommand(state, 40520);
}
BENCHMARK(BM_ShapeObjectsAlignLeft)->Unit(benchmark::kMicrosecond);

void BM_ShapeObjectsReferenceZOrderList(benchmark::State& state)
{
    ShapeWorld world;
    for (auto _ : state) {
        // Declared inside the loop so that each iteration starts from a new list, and its
        // construction and destruction count towards the time.
        CPlvShapeObjectList all(world.marker);
        benchmark::DoNotOptimize(world.root->_RenumberShapeZOrder(all));
    }
    state.SetItemsProcessed(state.iterations() * kShapeObjects);
}
BENCHMARK(BM_ShapeObjectsReferenceZOrderList)->Unit(benchmark::kMicrosecond);

}  // namespace
