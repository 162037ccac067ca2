// Shape records at document scale: collecting the ids of 20,000 shapes; saving and
// loading a part of 20,000 fills (each with its own gradient, texture and hatch) and
// 20,000 shapes, as XML and in the compound form; 1M attribute-cache lookups over the
// shape ids of a 20,000-topic map (its hit rate as a counter); finding a shape among
// 20,000. Sizes vary where the work should stay linear.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "drawing/facade/CPresentShapeHandler.h"
#include "drawing/facade/PresentAttributeCache.h"
#include "drawing/records/CPresentShape.h"
#include "fuzz/support/PlvXmlFuzzDoc.h"
#include "fuzz/support/PresentRecordFuzz.h"
#include "storage/archive/CKwzDataBlock.h"
#include "tests/storage/support/RecordBlockBytes.h"

namespace {

// n stored shapes, the i-th with a fill of its own (its own gradient, texture and hatch)
// and a line painted by it; released when the set ends.
class ShapeSet {
public:
    explicit ShapeSet(int n)
    {
        FuzzRecordEnv::Get();
        for (int i = 0; i < n; ++i) {
            CPresentFill fill;
            fill._Init(0);
            fill.m_fields = {PRESENT_FILL_GRADIENT, 0x00FF0000FF000000ull | static_cast<uint64_t>(i), 0};
            CPresentGradient gradient;
            gradient._Init(1);
            gradient.m_fields.colors[0] = static_cast<uint64_t>(i);
            fill.m_gradient._New(gradient);
            CPresentTexture texture;
            texture._Init(1);
            texture.m_fields.offsetX = i;
            fill.m_texture._New(texture);
            CPresentHatch hatch;
            hatch._Init(1);
            hatch.m_fields.foreColor = static_cast<uint64_t>(i);
            fill.m_hatch._New(hatch);
            CPresentLine line;
            line._Init(1);
            line.m_fields.width = i;
            line.m_fill._New(fill);
            CPresentShape shape;
            shape.m_fill._New(fill);
            shape.m_line._New(line);
            ids.push_back(static_cast<uint32_t>(GetPresentShapeTbl()->_New(shape)));
        }
    }
    ~ShapeSet()
    {
        for (uint32_t id : ids)
            GetPresentShapeTbl()->_Dec(static_cast<int32_t>(id));
    }
    CPresentShape& Shape(size_t i) { return *GetPresentShapeTbl()->_Get(static_cast<int32_t>(ids[i])); }

    std::vector<uint32_t> ids;
};

void Collect(ShapeSet& set, TestMainMapper& mapper)
{
    for (size_t i = 0; i < set.ids.size(); ++i)
        set.Shape(i)._CollectIds(mapper.sub);
    mapper.sub.EndCollect();
}

void BM_CollectShapeIds(benchmark::State& state)
{
    ShapeSet set(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TestMainMapper mapper;
        Collect(set, mapper);
        benchmark::DoNotOptimize(mapper.sub.GetIDMapCount(3));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectShapeIds)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The part and the shapes' elements written by a save, then read by a load.
void BM_SaveLoadXml(benchmark::State& state)
{
    ShapeSet set(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TestMainMapper save;
        Collect(set, save);
        PlvXmlFuzzDoc out;
        out.block.SetShapeMapperCtx(&save);
        save.sub.SerializeTablesPLVX(&out.block);
        for (size_t i = 0; i < set.ids.size(); ++i)
            set.Shape(i)._SerializePLVX(out.block, 0);
        out.block.SetAccessMode(1);
        TestMainMapper load;
        out.block.SetShapeMapperCtx(&load);
        load.sub.SerializeTablesPLVX(&out.block);
        CKwzComPtr<IKWZXMLNodeList> shapes(out.block._GetParentElement()->getElementsByTagName(L"m:presentShape"));
        out.block._SetNodeList(shapes);
        for (size_t i = 0; i < set.ids.size(); ++i) {
            CPresentShape read;
            read._SerializePLVX(out.block, static_cast<uint32_t>(i));
            benchmark::DoNotOptimize(read.m_fill);
        }
        out.block._SetNodeList(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveLoadXml)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_SaveLoadCompound(benchmark::State& state)
{
    ShapeSet set(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TestMainMapper save;
        Collect(set, save);
        const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) {
            block.SetShapeMapperCtx(&save);
            block.BeginRecord(18);
            save.sub.SerializeCounts(&block);
            block.EndRecord();
            save.sub.SerializeTables(&block);
            for (size_t i = 0; i < set.ids.size(); ++i)
                set.Shape(i)._Serialize(block);
        });
        TestMainMapper load;
        BlockReader reader(bytes);
        CKwzDataBlock& block = *reader;
        block.SetShapeMapperCtx(&load);
        block.ReadRecord(18);
        load.sub.SerializeCounts(&block);
        block.EndRecord();
        load.sub.SerializeTables(&block);
        for (size_t i = 0; i < set.ids.size(); ++i) {
            CPresentShape read;
            read._Serialize(block);
            benchmark::DoNotOptimize(read.m_fill);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveLoadCompound)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A 20,000-topic map whose topics use range(0) distinct shapes, looked up 1M times.
void BM_CacheLookups(benchmark::State& state)
{
    ShapeSet set(static_cast<int>(state.range(0)));
    std::mt19937 random(7);
    std::vector<uint32_t> topics(20000);
    for (uint32_t& topic : topics)
        topic = set.ids[random() % set.ids.size()];
    uint64_t lookups = 0;
    uint64_t builds = 0;
    for (auto _ : state) {
        PresentAttributeCache cache;
        for (int i = 0; i < 1000000; ++i)
            benchmark::DoNotOptimize(cache.GetShape(topics[static_cast<size_t>(i) % topics.size()]));
        lookups += cache._GetLookups();
        builds += cache._GetBuilds();
    }
    state.counters["hit_rate"] = 1.0 - static_cast<double>(builds) / static_cast<double>(lookups);
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_CacheLookups)->Arg(200)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FindShape(benchmark::State& state)
{
    ShapeSet set(static_cast<int>(state.range(0)));
    CPresentShapeHandler handler;
    size_t i = 0;
    for (auto _ : state) {
        CPresentShape& shape = set.Shape(i++ % set.ids.size());
        const uint32_t id = handler.FindShape(&shape);
        handler.ReleaseShape(id);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindShape)->Arg(1000)->Arg(20000);

}  // namespace
