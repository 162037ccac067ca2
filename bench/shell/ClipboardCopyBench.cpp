// Topics copied and pasted through the engine's clipboard: a branch of n topics goes into
// the clipboard's private book (with its text handed to the host), then from there into
// another map. Compared with BM_PasteBetweenMaps (the same branch pasted straight from
// the source map into the target), the difference is what the private book costs: the
// second copy of the branch, the text export and the new book, sheet and controller.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/clipboard/CPlvClipboard.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/ScopedUndoLayer.h"
#include "tests/engine/support/ViewContainerSlot.h"

namespace {

// The paste command's flags: a paste that classifies what the clipboard's map holds and
// takes its central topic's children. Straight from the source map a plain paste takes
// the caret topic's branch.
constexpr uint32_t kPasteFlags = 0x202;
constexpr uint32_t kPasteBranch = 0x2;

// The host takes what it is handed and never has newer content.
VeroRareZorezezar Host()
{
    VeroRareZorezezar table = FakeHostTable::Complete();
    table.setClipBoard = [](const wchar_t*, const wchar_t*) { return true; };
    table.getClipBoardStatus = [] { return 0; };
    table.resetClipBoardStatus = [] {};
    return table;
}

void Caret(CPlvMarker* on, CPlvNeuron* topic)
{
    CPlvTopicPos2 caret;
    caret._GetNervePos()._Set(topic->_GetParentNerve(), topic, 0);
    caret._SetCaretBeginList();
    on->_GetRange()->_SetTopicPos(&caret, 1);
}

// A source map whose central topic has one branch of n titled topics (ten to a parent),
// with the caret on that branch, and a target map with the caret on its central topic.
class Maps {
public:
    explicit Maps(int topics)
    {
        engine.bookContainer = &books;
        engine.sheetContainer = &sheets;
        source = NewMap();
        CPlvRootNerve* root = source->_GetRootNerve();
        std::vector<CPlvNeuron*> made{root->_InsertNewNeuron(root->_GetHeadNeuron(), 2, nullptr)};
        for (int i = 1; i < topics; ++i)
            made.push_back(root->_InsertNewNeuron(made[static_cast<size_t>((i - 1) / 10)], 2, nullptr));
        for (size_t i = 0; i < made.size(); ++i) {
            const std::wstring title = L"Topic " + std::to_wstring(i);
            made[i]->_GetMainTextList()->_GetHeadPara()->_InsertText(0, static_cast<uint32_t>(title.size()),
                                                                     title.c_str(), false);
        }
        root->_UpdateLink();
        Caret(source, made.front());
    }
    ~Maps()
    {
        clipboard.reset();
        if (target != nullptr)
            target->Release();
        source->Release();
        uint32_t cursor = books.EnumBook();
        while (IPlvBook* book = books.NextBook(cursor))
            book->DeleteSheet(-1);
    }
    Maps(const Maps&) = delete;
    Maps& operator=(const Maps&) = delete;

    // A new empty target map in place of the last one.
    void NewTarget()
    {
        if (target != nullptr) {
            IPlvBook* book = target->_GetBook();
            target->Release();
            book->DeleteSheet(-1);
        }
        target = NewMap();
        Caret(target, target->_GetRootNerve()->_GetHeadNeuron());
    }
    size_t TargetTopics() const
    {
        CPlvRootNerve* root = target->_GetRootNerve();
        size_t count = 0;
        for (auto it = root->_GetConstPreOrderScanHead(); it != root->_GetConstPreOrderScanEnd(); ++it)
            ++count;
        return count;
    }

    ViewContainerSlot views;
    FakeHostTable host{Host()};
    ScopedUndoLayer undoLayer;
    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    CPlvBookContainer books{&engine};
    std::unique_ptr<CPlvClipboard> clipboard = std::make_unique<CPlvClipboard>(&engine);
    CPlvMarker* source = nullptr;
    CPlvMarker* target = nullptr;

private:
    // A book of one recording sheet; its sheet controller.
    CPlvMarker* NewMap()
    {
        IPlvSheet* sheet = books.NewBook()->NewSheet(&sheets);
        sheet->GetUndoManager()->SuspendRecord(false);
        return static_cast<CPlvMarker*>(sheet->CreateMarker());
    }
};

void BM_CopyPasteThroughClipboard(benchmark::State& state)
{
    Maps maps(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        maps.NewTarget();
        state.ResumeTiming();
        CPlvClipboard& clipboard = *maps.clipboard;
        clipboard.OpenClipboard(true);
        IPlvDataSource* made = clipboard.CreateDataSource();
        made->CopyFrom(true, maps.source, false)->Release();
        made->Release();
        clipboard.OpenClipboard(false);
        IPlvDataObject* object = clipboard.GetDataObject();
        const bool pasted = object->Prepare(false) && maps.target->_PasteFrom(kPasteFlags, object->GetMarker());
        object->Release();
        benchmark::DoNotOptimize(pasted);
    }
    state.counters["pasted"] = static_cast<double>(maps.TargetTopics() - 1);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CopyPasteThroughClipboard)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_PasteBetweenMaps(benchmark::State& state)
{
    Maps maps(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        maps.NewTarget();
        state.ResumeTiming();
        benchmark::DoNotOptimize(maps.target->_PasteFrom(kPasteBranch, maps.source));
    }
    state.counters["pasted"] = static_cast<double>(maps.TargetTopics() - 1);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PasteBetweenMaps)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
