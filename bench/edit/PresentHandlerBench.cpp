// The presentation handlers at scale, through a sheet's controller in topic editing
// (no undo manager: the walks and the shape table, not the recording, are measured):
// the topic-shape read over 500 and 5,000 selected topics (the 513 cap bounds the read),
// the topic-shape apply over the same, a preview cycle (snapshot, preview, restoring
// release) on 513 topics, the boundary apply over 1,000 selected boundaries, and the
// picture read over 513 and 5,000 selected topics with a picture each and the picture
// apply over 1,000.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaBoundary.h"
#include "engine/model/soma/CPlvSomaPicture.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "params/PlvHostIds.h"
#include "tests/engine/edit/support/MergingShapes.h"

namespace {

// What each topic carries besides its shape, and so what is selected: the topics, or
// each topic's boundary, or the topics with a picture each.
enum class Items { None, Boundary, Picture };

// A sheet whose central topic has n children, each with its own topic shape (three
// values in turn) and its item.
struct ShapeMap {
    MergingPresentEngine drawing;
    BaseComObject<CPlvSheet> sheet;
    CPlvRootNerve* root = nullptr;
    IPlvMarker* made = nullptr;
    CPlvMarker* marker = nullptr;
    std::vector<CPlvNeuron*> topics;
    std::vector<CPlvSoma*> items;

    ShapeMap(int n, Items kind)
    {
        sheet._Init(nullptr);
        root = sheet._GetRootNerve();
        for (int i = 0; i < n; ++i) {
            CPlvNeuron* topic = root->_CreateNeuron();
            root->_GetTree()._Insert(root->_GetRootNerveCtx(), root->_GetHeadNeuron(), topic, 2);
            const uint32_t id =
                drawing.table.Find(ShapeValue{PRESENT_FILL_SOLID, 25, static_cast<uint8_t>(5 + i % 3), 0});
            topic->_SetPresentShapeID(0, id, false);
            drawing.table.ReleaseShape(id);
            topics.push_back(topic);
            if (kind != Items::None) {
                CPlvSoma* item = kind == Items::Boundary ? static_cast<CPlvSoma*>(new CPlvSomaBoundary)
                                                         : static_cast<CPlvSoma*>(new CPlvSomaPicture);
                root->_InsertSubSoma(root->_GetRootNerveCtx(), topic, nullptr, item);
                const uint32_t own = drawing.table.Find(ShapeValue{PRESENT_FILL_SOLID, 30, 6, 0});
                item->_SetPresentShapeID(own, false);
                drawing.table.ReleaseShape(own);
                items.push_back(item);
            }
        }
        root->_UpdateLink();
        made = PlvNewMarker(&sheet, nullptr, nullptr, PLV_MARKER_SHEET, nullptr);
        marker = static_cast<CPlvMarker*>(made);
        CPlvRange& range = *marker->_GetRange();
        range._SetEditMode(PLV_EDITMODE_TOPIC);
        if (kind == Items::Boundary) {
            for (CPlvSoma* boundary : items)
                range._SelectBoundary(boundary);
        } else {
            for (CPlvNeuron* topic : topics)
                range._AddNeuronSel(topic);
        }
    }
    ~ShapeMap()
    {
        made->Release();
        for (CPlvNeuron* topic : topics)
            topic->_SetPresentShapeID(0, 0, false);
        for (CPlvSoma* item : items)
            item->_SetPresentShapeID(0, false);
    }
    void MakeStale()
    {
        CPlvUpdateCtx update(static_cast<CPlvList*>(nullptr), 2, 0);
        marker->_OnUpdate(&update);
    }
};

CKwzParameterSet Fill(int fill)
{
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
    set.SetInt(kShapeFillItem, 2, fill);
    return set;
}

void BM_TopicShapeRead(benchmark::State& state)
{
    ShapeMap map(static_cast<int>(state.range(0)), Items::None);
    CPlvDrawShapeHandler* handler = map.marker->_GetDrawShapeHandler();
    for (auto _ : state) {
        map.MakeStale();
        benchmark::DoNotOptimize(handler->_GetProperties());
    }
}
BENCHMARK(BM_TopicShapeRead)->Arg(500)->Arg(5000);

void BM_TopicShapeApply(benchmark::State& state)
{
    ShapeMap map(static_cast<int>(state.range(0)), Items::None);
    CPlvDrawShapeHandler* handler = map.marker->_GetDrawShapeHandler();
    CKwzParameterSet sets[] = {Fill(3), Fill(4)};
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(handler->_SetProperties(sets[turn++ & 1].GetInterface()));
}
BENCHMARK(BM_TopicShapeApply)->Arg(500)->Arg(5000);

void BM_TopicShapePreviewCycle(benchmark::State& state)
{
    ShapeMap map(513, Items::None);
    CPlvDrawShapeHandler* handler = map.marker->_GetDrawShapeHandler();
    CKwzParameterSet fill = Fill(3);
    for (auto _ : state) {
        handler->_SetSnapshot();
        handler->_LivePreview(fill.GetInterface());
        benchmark::DoNotOptimize(handler->_ReleaseSnapshot(1));
    }
}
BENCHMARK(BM_TopicShapePreviewCycle);

void BM_BoundaryApply(benchmark::State& state)
{
    ShapeMap map(1000, Items::Boundary);
    CPlvBoundaryShapeHandler* handler = map.marker->_GetBoundaryShapeHandler();
    CKwzParameterSet sets[] = {Fill(3), Fill(4)};
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(handler->_SetProperties(sets[turn++ & 1].GetInterface()));
}
BENCHMARK(BM_BoundaryApply);

void BM_PictureRead(benchmark::State& state)
{
    ShapeMap map(static_cast<int>(state.range(0)), Items::Picture);
    CPlvPictureShapeHandler* handler = map.marker->_GetPictureShapeHandler();
    for (auto _ : state) {
        map.MakeStale();
        benchmark::DoNotOptimize(handler->_GetProperties());
    }
}
BENCHMARK(BM_PictureRead)->Arg(513)->Arg(5000);

void BM_PictureApply(benchmark::State& state)
{
    ShapeMap map(1000, Items::Picture);
    CPlvPictureShapeHandler* handler = map.marker->_GetPictureShapeHandler();
    CKwzParameterSet sets[] = {Fill(3), Fill(4)};
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(handler->_SetProperties(sets[turn++ & 1].GetInterface()));
}
BENCHMARK(BM_PictureApply);

}  // namespace
