// The fast calls the host polls on every refresh of its interface: the state of 1,000
// menu commands (0x180004) and a document's modified state (0x180001) while 200 attached
// files are open in other applications, each against the work underneath it (the command
// manager's state query, the attachment manager's scan). And a topic found by GUID on a
// 10,000-topic map (the lookup under 0x180009) against a plain walk of the topic tree
// comparing GUIDs.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/book/CPlvBookContainer.h"
#include "engine/book/CPlvSheetContainer.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/host/PlvFastCall.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/attach/CPlvOpenAttachmentFileManager.h"
#include "foundation/KwzPathVar.h"
#include "params/axon/CKwzAxonManager.h"
#include "params/axon/CKwzAxonModule.h"
#include "params/axon/CKwzAxonState.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/QuietMapView.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/params/support/AxonRowsModule.h"

namespace {

constexpr int kWindow = 7;
constexpr int kCommandQueries = 1000;
constexpr int kOpenCopies = 200;
constexpr int kMapTopics = 10000;

class WindowView : public QuietMapView {
public:
    int32_t _GetViewID() override { return kWindow; }
    int32_t _GetWndID() override { return kWindow; }
    IPlvMarker* _GetMarker() override { return marker; }
    IPlvMarker* marker = nullptr;
};

bool TickedState(IKwzAxonManager*, const tagAxonCtx*, CKwzAxonState* state)
{
    state->SetSelect(1);
    return true;
}

// 200 menu commands, every other one with a state handler.
std::vector<AxonInfo> MenuRows()
{
    std::vector<AxonInfo> rows;
    for (uint32_t i = 0; i < 200; ++i)
        rows.push_back({0x8000 + i, L"menu", 0, 0, nullptr, i % 2 == 0 ? &TickedState : nullptr});
    return rows;
}

class OneWindow : public IPlvViewContainer {
public:
    int32_t GetViewCount() override { return 1; }
    IPlvMapView* _GetViewAt(int32_t) override { return &view; }
    IPlvMapView* CreateView(int32_t, void*) override { return nullptr; }
    void ReleaseViews(int32_t) override {}
    WindowView view;
};

// A private folder for the run, removed with everything in it.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "plv-bench-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// An engine with one open book whose sheet is shown in window 7, the application's
// command module, and an attachment manager holding 200 copies written under "${Temp}".
class RefreshWorld {
public:
    RefreshWorld()
    {
        _IntSystemReleasePath();
        _IntAddPathVar(L"Temp", m_folder.Path().wstring().c_str());
        m_attachments = std::make_unique<CPlvOpenAttachmentFileManager>();
        slot.target = &window;
        engine.bookContainer = &books;
        engine.sheetContainer = &sheets;
        engine.manager = &axons;
        engine.opener = &Attachments();
        g_pPlvEngine = &engine;
        axons.RegisterModule(&menu);
        window.view.marker = &marker;
        marker.range = &range;
        book = books.NewBook();
        book->NewSheet(&sheets);
        book->SetModified(0, true);
        // The menus ask for their commands and a few the application does not know.
        for (uint32_t i = 0; i < 250; ++i)
            commands.push_back(0x8000 + i);
        const std::filesystem::path data = m_folder.Path() / "data.bin";
        std::ofstream(data) << "attached";
        for (int i = 0; i < kOpenCopies; ++i) {
            const _GUID guid{static_cast<uint32_t>(i + 1), 0, 0, {}};
            const std::wstring name = L"file" + std::to_wstring(i) + L".txt";
            if (Attachments().WriteAttachmentFile(1, guid, data.wstring().c_str(), name.c_str()) != nullptr)
                ++copies;
        }
    }
    ~RefreshWorld()
    {
        Attachments().DeleteAllFiles();
        book->DeleteSheet(-1);
        book->Release();
        axons.UnregisterModule(&menu);
        g_pPlvEngine = nullptr;
        _IntSystemReleasePath();
    }
    RefreshWorld(const RefreshWorld&) = delete;
    RefreshWorld& operator=(const RefreshWorld&) = delete;

    BenchFolder m_folder;
    ViewContainerSlot slot;
    OneWindow window;
    TestEngine engine;
    CPlvSheetContainer sheets{&engine};
    CPlvBookContainer books{&engine};
    AxonRowsModule menu{L"menu", MenuRows()};
    CKwzAxonManager axons;
    // Made once "${Temp}" names the run's folder: the manager takes its folder from it.
    std::unique_ptr<CPlvOpenAttachmentFileManager> m_attachments;
    CPlvOpenAttachmentFileManager& Attachments() { return *m_attachments; }
    TestRange range;
    TestMarker marker;
    IPlvBook* book = nullptr;
    std::vector<uint32_t> commands;
    int copies = 0;
};

void BM_RefreshFastCalls(benchmark::State& state)
{
    RefreshWorld world;
    const uint64_t bookID = world.book->GetBookID();
    int answered = 0;
    for (auto _ : state) {
        answered = 0;
        for (int i = 0; i < kCommandQueries; ++i) {
            PLVAXONSTATE record{0, 0, {0, 0}, PLVAXONSTATE_ENABLE | PLVAXONSTATE_SELECT, 0};
            const uint32_t command = world.commands[static_cast<size_t>(i) % world.commands.size()];
            if (PlvSendEnginePortal(PLVFAST_AXON_STATE, kWindow, reinterpret_cast<void*>(uintptr_t{command}),
                                    &record) == KWZ_S_OK)
                ++answered;
            benchmark::DoNotOptimize(record.enable);
        }
        benchmark::DoNotOptimize(
            PlvSendEnginePortal(PLVFAST_BOOK_MODIFIED, 0, reinterpret_cast<void*>(uintptr_t{bookID}), nullptr));
    }
    state.counters["answered"] = answered;
    state.counters["copies"] = world.copies;
}
BENCHMARK(BM_RefreshFastCalls)->Unit(benchmark::kMillisecond);

// The reference: the same state queries asked of the command manager directly, and the
// attachment manager's scan.
void BM_RefreshDirect(benchmark::State& state)
{
    RefreshWorld world;
    for (auto _ : state) {
        for (int i = 0; i < kCommandQueries; ++i) {
            const tagAxonCtx ctx{world.commands[static_cast<size_t>(i) % world.commands.size()], &world.marker};
            CKwzAxonState enable(AXON_QUERY_ENABLE);
            world.axons.UpdateState(&ctx, &enable);
            CKwzAxonState select(AXON_QUERY_SELECT);
            world.axons.UpdateState(&ctx, &select);
            benchmark::DoNotOptimize(enable.GetEnable() + select.GetSelect());
        }
        benchmark::DoNotOptimize(world.Attachments().UpdateChangedFiles());
    }
}
BENCHMARK(BM_RefreshDirect)->Unit(benchmark::kMillisecond);

// A map of 10,000 topics under the central one, three levels deep, with the sheet whose
// controller edits it.
struct LookupWorld {
    class MapSheet : public TestSheet {
    public:
        IPlvMarker* GetMarker() override { return marker; }
        IPlvMarker* marker = nullptr;
    };

    ParaShapeEnv env;
    std::unique_ptr<CPlvMarkerNerve> nerve = std::make_unique<CPlvMarkerNerve>();
    TestMarker marker;
    MapSheet sheet;
    _GUID last{};

    LookupWorld()
    {
        nerve->_Init(nullptr, nullptr);
        CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
        std::vector<CPlvNeuron*> parents{nerve->_GetHeadNeuron()};
        for (int i = 0; i < kMapTopics; ++i) {
            CPlvNeuron* topic = nerve->_CreateNeuron();
            nerve->_GetTree()._Insert(ctx, parents[static_cast<size_t>(i) / 10], topic, 2);
            parents.push_back(topic);
            last = topic->_GetInstUUID();
        }
        marker.root = nerve.get();
        sheet.marker = &marker;
    }
};

void BM_FindTopicByGUID(benchmark::State& state)
{
    LookupWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlvFindTopicByGUID(&world.sheet, world.last));
}
BENCHMARK(BM_FindTopicByGUID)->Unit(benchmark::kMicrosecond);

// The reference: every topic of the tree visited and its GUID compared.
void BM_WalkTopicsComparingGUIDs(benchmark::State& state)
{
    LookupWorld world;
    auto& tree = world.nerve->_GetTree();
    for (auto _ : state) {
        CPlvNeuron* found = nullptr;
        for (auto it = tree.pre_order_begin(); it != tree.pre_order_end() && found == nullptr; ++it)
            if (*it != nullptr && (*it)->_GetInstUUID() == world.last)
                found = *it;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_WalkTopicsComparingGUIDs)->Unit(benchmark::kMicrosecond);

}  // namespace
