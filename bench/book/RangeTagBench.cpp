// Range tags over a large map: a sheet of 5,000 topics, each text paragraph carrying a
// tag of a memory kind, emptied of that kind by the sheet; beside the same walk over the
// topics and paragraphs that only finds the tags, the reference for the removal's cost.
#include <benchmark/benchmark.h>

#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/tree/CPlvNerveScan2.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CKwzRangeTagBuf.h"

namespace {

constexpr uint32_t kTopics = 5000;
constexpr uint32_t kKind = 200;

struct TaggedSheet {
    TaggedSheet()
    {
        sheet._Init(nullptr);
        CPlvRootNerve* root = sheet._GetRootNerve();
        CPlvNeuron* central = root->_GetHeadNeuron();
        for (uint32_t i = 0; i < kTopics; ++i) {
            CPlvNeuron* topic = root->_CreateNeuron();
            root->_GetTree()._Insert(nullptr, central, topic, 2);
        }
        root->_UpdateLink();
    }

    // Every paragraph of every topic's text; with tag a tag of the kind is set on each.
    template <class Visit>
    void ForEachPara(Visit visit)
    {
        CPlvNerveScan2 topics(sheet._GetRootNerve());
        while (CPlvNeuron* topic = topics._EnumNeuron()) {
            CPlvList* text = topic->_GetMainTextList();
            CPlvNerveScan2 paragraphs(text);
            while (CKwzPara* para = text != nullptr ? paragraphs._EnumPara() : nullptr)
                visit(*para);
        }
    }
    void Tag()
    {
        ForEachPara([](CKwzPara& para) { para._SetRangeTag(0, 1, CKwzRangeTagBuf::_MakeTag(kKind, 1)); });
    }

    BaseComObject<CPlvSheet> sheet;
};

TaggedSheet& Tagged()
{
    static TaggedSheet tagged;
    return tagged;
}

void BM_RemoveRangeTags(benchmark::State& state)
{
    TaggedSheet& tagged = Tagged();
    for (auto _ : state) {
        state.PauseTiming();
        tagged.Tag();
        state.ResumeTiming();
        benchmark::DoNotOptimize(tagged.sheet.RemoveRangeTags(kKind));
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_RemoveRangeTags)->Unit(benchmark::kMillisecond);

void BM_FindRangeTagsReference(benchmark::State& state)
{
    TaggedSheet& tagged = Tagged();
    tagged.Tag();
    for (auto _ : state) {
        uint32_t found = 0;
        tagged.ForEachPara([&](CKwzPara& para) { found += para._FindRangeTagType(kKind) != 0 ? 1 : 0; });
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kTopics);
}
BENCHMARK(BM_FindRangeTagsReference)->Unit(benchmark::kMillisecond);

}  // namespace
