// The engine the filter benchmarks import into and export from: the document world of
// the fuzz harnesses, the undo layer and editing controllers, the map layout, the filter
// manager and a default template, made once per process.
#pragma once

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/book/CPlvSheet.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "engine/files/filter/CPlvFilterManager.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "foundation/KwzPathVar.h"
#include "fuzz/support/DocumentFuzzWorld.h"
#include "tests/engine/support/FakeHostTable.h"
#include "tests/engine/support/ScopedUndoLayer.h"
#include "tests/engine/support/ViewContainerSlot.h"

struct FilterBenchWorld {
    static FilterBenchWorld& Get()
    {
        static FilterBenchWorld world;
        return world;
    }
    // A new book without sheets.
    CPlvBook* NewBook()
    {
        CPlvBook* book = documents.NewBook();
        book->DeleteSheet(-1);
        return book;
    }
    std::wstring Path(const std::string& name) const { return documents.folder.WideFile(name.c_str()); }
    // Lays out the map of the book's first sheet; answers its root.
    static CPlvRootNerve* LaidOut(CPlvBook* book)
    {
        uint32_t cursor = book->_EnumSheet();
        CPlvSheet* sheet = book->_NextSheet(cursor);
        CPlvRootNerve* root = sheet != nullptr ? sheet->_GetRootNerve() : nullptr;
        PlvMappingTo(root, nullptr, nullptr, false);
        return root;
    }

    // Times making and filling a book and laying out its map, once per iteration, the
    // book's release left out of the time; fill answers the filled book.
    template <class Fill>
    static void TimeLaidOutBooks(benchmark::State& state, Fill fill)
    {
        for (auto _ : state) {
            CPlvBook* book = fill();
            benchmark::DoNotOptimize(LaidOut(book));
            state.PauseTiming();
            DocumentFuzzWorld::Release(book);
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }

    DocumentFuzzWorld& documents = DocumentFuzzWorld::Get();
    FakeHostTable host;
    ScopedUndoLayer undoLayer;
    ViewContainerSlot views;
    CPlvFilterManager manager;

private:
    FilterBenchWorld()
    {
        PlvInstallMapLayout();
        documents.engine.filterManager = &manager;
        FuzzCheck(_IntAddPathVar(L"Contents", documents.folder.Path().wstring().c_str()));
        CPlvBook* theme = documents.NewBook();
        CPlvxDocumentSave saver(theme);
        const std::wstring path = Path("Default.qdmt");
        FuzzCheck(saver.AttachXMLFactory() && saver.Process(path.c_str(), L"") && saver._SavePackage(path.c_str()));
        DocumentFuzzWorld::Release(theme);
    }
};

// A new book whose sheet holds topics of the depths (the first the central topic),
// inserted straight into its tree without texts: the reference of the imports.
inline CPlvBook* FilterBenchTreeBook(const std::vector<int>& depths)
{
    CPlvBook* book = FilterBenchWorld::Get().documents.NewBook();
    uint32_t cursor = book->_EnumSheet();
    CPlvRootNerve* root = book->_NextSheet(cursor)->_GetRootNerve();
    std::vector<CPlvNeuron*> stack{root->_GetHeadNeuron()};
    for (size_t i = 1; i < depths.size(); ++i) {
        stack.resize(static_cast<size_t>(depths[i]));
        CPlvNeuron* topic = root->_CreateNeuron();
        root->_GetTree()._Insert(root->_GetRootNerveCtx(), stack.back(), topic, 2);
        stack.push_back(topic);
    }
    return book;
}

// Times the reference book of the depths, laid out when asked, its release left out.
inline void FilterBenchInsertTopics(benchmark::State& state, const std::vector<int>& depths, bool layout)
{
    if (layout) {
        FilterBenchWorld::TimeLaidOutBooks(state, [&] { return FilterBenchTreeBook(depths); });
        return;
    }
    for (auto _ : state) {
        CPlvBook* book = FilterBenchTreeBook(depths);
        state.PauseTiming();
        DocumentFuzzWorld::Release(book);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
