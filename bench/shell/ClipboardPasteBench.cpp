// A paste of new pasteboard text through the engine's clipboard: the text goes into a new
// private book and sheet, which then replaces the held copy. Compared with
// BM_ImportLines (the same text imported straight into a controller), the difference is
// what taking the pasteboard in safely costs: the private book, sheet and controller.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/shell/clipboard/CPlvClipboard.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/engine/support/TextInputMarker.h"
#include "tests/engine/support/ViewContainerSlot.h"

namespace {

// The pasteboard: always text newer than the engine's last copy or paste.
struct Pasteboard {
    static std::wstring& Text()
    {
        static std::wstring text;
        return text;
    }
    static VeroRareZorezezar Table()
    {
        VeroRareZorezezar table = FakeHostTable::Complete();
        table.getClipBoard = [](const wchar_t** text, const wchar_t** picture) {
            *text = Text().c_str();
            *picture = nullptr;
            return true;
        };
        table.getClipBoardStatus = [] { return 1; };
        table.resetClipBoardStatus = [] {};
        return table;
    }
};

// A counted controller of a private sheet that keeps typed text as paragraphs.
class PrivateMarker : public TextInputMarker {
public:
    PrivateMarker(CPlvSheet* privateSheet, IPlvEngine* owner)
    {
        root = privateSheet->_GetRootNerve();
        engine = owner;
    }
    ~PrivateMarker() override { engine->_RemoveMarker(this); }
    uint64_t AddRef() override { return ++refs; }
    uint64_t Release() override
    {
        if (--refs != 0)
            return refs;
        delete this;
        return 0;
    }
    uint64_t refs = 0;
};

IPlvMarker* MakePrivateMarker(IPlvSheet* sheet, IPlvView*, IPlvEngine* engine, int, IPlvMarker*)
{
    auto* marker = new PrivateMarker(dynamic_cast<CPlvSheet*>(sheet), engine);
    marker->AddRef();
    return marker;
}

std::wstring Lines(int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += L"Line " + std::to_wstring(i) + L" of the pasted text\twith a tab\r\n";
    return text;
}

void BM_PastePasteboardText(benchmark::State& state)
{
    Pasteboard::Text() = Lines(static_cast<int>(state.range(0)));
    FakeHostTable host{Pasteboard::Table()};
    PlvMarkerMaker::Scoped maker{&MakePrivateMarker};
    ViewContainerSlot views;
    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    CPlvBookContainer books{&engine};
    engine.sheetContainer = &sheets;
    engine.bookContainer = &books;
    IPlvEngine* previous = g_pPlvEngine;
    g_pPlvEngine = &engine;
    {
        CPlvClipboard clipboard{&engine};
        size_t paragraphs = 0;
        for (auto _ : state) {
            IPlvDataObject* object = clipboard.GetDataObject();
            object->Prepare(false);
            paragraphs = static_cast<PrivateMarker*>(object->GetMarker())->paragraphs.size();
            object->Release();
        }
        state.counters["paragraphs"] = static_cast<double>(paragraphs);
    }
    // The held copy went with the clipboard; the containers end empty.
    g_pPlvEngine = previous;
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PastePasteboardText)->Arg(1000)->Arg(10000)->Complexity();

}  // namespace
