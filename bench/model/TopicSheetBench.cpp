// A sheet of 100,000 topics with their titles written and read in both stored forms, each
// beside its reference on the same bytes (parsing the XML text into the DOM, walking the
// records without reading them); the link update after one insertion into such a map;
// the renumbering of 1,000 field z-orders; the numbering pass over 10,000 outline topics.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/model/BranchBenchDocs.h"
#include "engine/model/nerve/CPlvFieldCtrlList.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/text/field/CPlvFieldEnd.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

constexpr int kSheetTopics = 100000;
using Position = CPlvNeuronTreeT::iterator;

// A sheet as maps grow: 100 main topics of 999 subtopics each, every topic with its
// title (the text box that TopicBranchBench registers for the title kind) and a note of
// one short paragraph.
std::unique_ptr<CPlvMarkerNerve> BuildSheet()
{
    auto nerve = NewBenchMap();
    CPlvNeuron* central = nerve->_GetHeadNeuron();
    CPlvNeuron* main = nullptr;
    for (int i = 0; i < kSheetTopics; ++i) {
        CPlvNeuron* topic = nerve->_CreateNeuron();
        if (i % 1000 == 0) {
            nerve->_GetTree()._Insert(nullptr, central, topic, 2);
            main = topic;
        } else {
            nerve->_GetTree()._Insert(nullptr, main, topic, 2);
        }
        auto* note = new CPlvSomaNote;
        note->_InitCtrl(nerve->_GetRootNerveCtx(), nullptr);
        WriteText(note->_GetNoteList(), note->_GetNoteList()._GetHeadPara(), L"A note on the topic");
        nerve->_InsertSubSoma(nerve->_GetRootNerveCtx(), topic, nullptr, note);
    }
    nerve->_UpdateLink();
    return nerve;
}

CPlvMarkerNerve& Sheet()
{
    static const std::unique_ptr<CPlvMarkerNerve> sheet = BuildSheet();
    return *sheet;
}

const std::string& SheetXml()
{
    static const std::string text = [] {
        BenchXmlDoc sheet;
        Sheet()._SaveTopicBranchPLVX(sheet.block, Position(), 0);
        return sheet.Text();
    }();
    return text;
}

const std::vector<uint8_t>& SheetRecords()
{
    static const std::vector<uint8_t> bytes = WriteBenchRecords(Sheet());
    return bytes;
}

// ---- Writing and reading a sheet ------------------------------------------------------------------

void BM_SheetWriteXml(benchmark::State& state)
{
    CPlvMarkerNerve& sheet = Sheet();
    for (auto _ : state) {
        BenchXmlDoc doc;
        benchmark::DoNotOptimize(sheet._SaveTopicBranchPLVX(doc.block, Position(), 0));
    }
    state.SetItemsProcessed(state.iterations() * kSheetTopics);
}
BENCHMARK(BM_SheetWriteXml)->Unit(benchmark::kMillisecond);

void BM_SheetReadXml(benchmark::State& state)
{
    TimeBranchReadsXml(state, SheetXml());
    state.SetItemsProcessed(state.iterations() * kSheetTopics);
}
BENCHMARK(BM_SheetReadXml)->Unit(benchmark::kMillisecond);

// Reference: the same text parsed into the DOM, no topic made.
void BM_SheetXmlDomParse(benchmark::State& state)
{
    const std::string& text = SheetXml();
    for (auto _ : state) {
        CKwzComPtr<IKWZXMLDocument> document(GetXMLFactory()->GetDOMImplementation()->parseDocument(text.c_str()));
        benchmark::DoNotOptimize(document.operator->());
    }
    state.SetItemsProcessed(state.iterations() * kSheetTopics);
}
BENCHMARK(BM_SheetXmlDomParse)->Unit(benchmark::kMillisecond);

void BM_SheetWriteRecords(benchmark::State& state)
{
    CPlvMarkerNerve& sheet = Sheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBenchRecords(sheet));
    state.SetItemsProcessed(state.iterations() * kSheetTopics);
}
BENCHMARK(BM_SheetWriteRecords)->Unit(benchmark::kMillisecond);

void BM_SheetReadRecords(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = SheetRecords();
    TimeBranchReadsRecords(state, bytes);
    state.SetItemsProcessed(state.iterations() * kSheetTopics);
}
BENCHMARK(BM_SheetReadRecords)->Unit(benchmark::kMillisecond);

// Reference: every record of the same bytes opened and skipped.
void BM_SheetRecordPass(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = SheetRecords();
    for (auto _ : state) {
        state.PauseTiming();
        BenchRecordReader reader(bytes);
        state.ResumeTiming();
        int records = 0;
        while (reader.block.ReadRecord(0) != 0) {
            reader.block.EndRecord();
            ++records;
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * kSheetTopics);
}
BENCHMARK(BM_SheetRecordPass)->Unit(benchmark::kMillisecond);

// ---- Map-wide passes ----------------------------------------------------------------------------

// One topic inserted into the sheet, then the link update it asks for (topic information,
// control chain, numbering).
void BM_UpdateLinkAfterInsertion(benchmark::State& state)
{
    CPlvMarkerNerve& sheet = Sheet();
    CPlvNeuron* base = sheet._GetHeadNeuron()->_GetChildNeuron(0);
    for (auto _ : state) {
        CPlvNeuron* topic = sheet._InsertNewNeuron(base, 2, nullptr);
        sheet._UpdateLink();
        state.PauseTiming();
        sheet._DeleteNeuron(sheet._GetRootNerveCtx(), topic, 1, nullptr);
        sheet._UpdateLink();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSheetTopics);
}
BENCHMARK(BM_UpdateLinkAfterInsertion)->Unit(benchmark::kMillisecond);

// 1,000 fields in 100 paragraphs, numbered backwards, chained as the link pass chains
// them; each run renumbers them from the reversed numbers.
void BM_RenumberFieldZOrder(benchmark::State& state)
{
    constexpr int kFields = 1000;
    auto nerve = NewBenchMap();
    nerve->_UpdateLink();
    TestOwner owner;
    TestList list;
    std::wstring text;
    for (int i = 0; i < kFields; ++i)
        text += (i % 10 == 9 && i + 1 < kFields) ? L"[f]|" : L"[f]";
    FillList(list, &owner, text);
    std::vector<TestField*> begins;
    std::vector<CPlvCtrlCh*> ends;
    for (CKwzPara* para = list._GetHeadPara();; para = para->_GetNext()) {
        auto* at = static_cast<CPlvPara*>(para);
        for (uint32_t i = 0; i < at->_GetCharCount(); i += KwzCellGroupSize(at->_GetChar(i))) {
            if (at->_GetChar(i) == KWZ_CH_FIELDBEGIN)
                begins.push_back(static_cast<TestField*>(at->_GetCtrl(i)));
            else if (at->_GetChar(i) == KWZ_CH_FIELDEND)
                ends.push_back(at->_GetCtrlCh(i));
        }
        if (para->_IsLast())
            break;
    }
    CPlvRootNerveCtx* ctx = nerve->_GetRootNerveCtx();
    for (std::size_t i = 0; i < begins.size(); ++i) {
        begins[i]->_SetPrevLink(i > 0 ? begins[i - 1] : nullptr);
        begins[i]->_SetNextLink(i + 1 < begins.size() ? begins[i + 1] : nullptr);
    }
    ctx->m_linkHead = begins.front();
    ctx->m_linkTail = begins.back();
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < begins.size(); ++i) {
            const auto z = static_cast<uint32_t>(begins.size() - i);
            begins[i]->_SetZOrder(z);
            CPlvFieldEnd end(*ends[i]);
            end._Init(TestField::s_info._GetCtrlID() & 0xFFFFFF);
            end._SetZOrder(z);
        }
        CPlvFieldCtrlList fields;
        state.ResumeTiming();
        benchmark::DoNotOptimize(nerve->_RenumberFieldZOrder(fields));
    }
    state.SetItemsProcessed(state.iterations() * kFields);
}
BENCHMARK(BM_RenumberFieldZOrder)->Unit(benchmark::kMicrosecond);

// 10,000 topics below an outline of depth 3: 10 main topics, 10 subtopics each, 100 below
// each of those.
void BM_NumberingPass(benchmark::State& state)
{
    auto nerve = NewBenchMap();
    CPlvNeuron* central = nerve->_GetHeadNeuron();
    int count = 0;
    for (int a = 0; a < 10; ++a) {
        CPlvNeuron* main = nerve->_CreateNeuron();
        nerve->_GetTree()._Insert(nullptr, central, main, 2);
        ++count;
        for (int b = 0; b < 10; ++b) {
            CPlvNeuron* sub = nerve->_CreateNeuron();
            nerve->_GetTree()._Insert(nullptr, main, sub, 2);
            ++count;
            for (int c = 0; c < 98; ++c) {
                nerve->_GetTree()._Insert(nullptr, sub, nerve->_CreateNeuron(), 2);
                ++count;
            }
        }
    }
    CPlvNumberingShape shape;
    shape._Init(0);
    shape._SetStartNumber(1);
    central->_SetOutline(true);
    central->_SetOutlineDepth(3);
    central->_SetOutlineShape(&shape);
    nerve->_UpdateLink();
    for (auto _ : state) {
        nerve->_AddUpdateFlags(PLVNERVE_UPDATE_NUMBERING | PLVNERVE_UPDATE_QUIET, 0, nerve->_GetRootNerveCtx());
        nerve->_UpdateLink();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NumberingPass)->Unit(benchmark::kMillisecond);

}  // namespace
