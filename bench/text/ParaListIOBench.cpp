// Writing and reading a text list of 10,000 paragraphs in both stored forms: the record
// form into and out of memory, and the XML form into and out of a document tree.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/field/PlvFieldKinds.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/xml/CKWZXML.h"
#include "tests/engine/text/support/ParaShapeEnv.h"
#include "tests/engine/text/support/PlvListDoubles.h"

namespace {

// Times four jobs on the same kind of list: records out, records in, XML out and XML in. Env sets
// up the tables, the owner and the filled list before a timed loop starts. The write benchmarks
// store that list on each pass, while the read benchmarks store it once and load it into a fresh
// TestList per pass. Writing and reading are handed the same owner. Items are counted in
// paragraphs, so the four rates compare directly.
constexpr uint32_t kParagraphs = 10000;

// Each paragraph: a sentence with a tab, two character-shape runs and a tag; every
// tenth also a formula field with its result.
void Fill(TestList& list, CPlvCtrl* owner, uint32_t shape)
{
    // The list needs a head paragraph from here on: the pass with n = 0 fills that one, and the
    // loop creates only the other 9,999.
    list._Init(nullptr, owner);
    static const wchar_t kSentence[] = L"The quick brown fox jumps over the lazy dog";
    CKwzPara* para = list._GetHeadPara();
    for (uint32_t n = 0; n < kParagraphs; ++n) {
        if (n > 0) {
            CKwzPara* next = list._CreatePara();
            static_cast<CPlvPara*>(next)->_Reset();
            list._InsertPara(nullptr, para, next);
            para = next;
        }
        auto* plv = static_cast<CPlvPara*>(para);
        plv->_InsertText(0, -1, kSentence, false);
        // Opens eight cells right after "The quick", which holds cells 0 to 8, so the tab occupies
        // cells 9 to 16 and the rest of the sentence moves back.
        plv->_InsertBlank(9, 8, false);
        CPlvCtrlCh* tab = plv->_GetCtrlCh(9);
        tab->_SetCtrlCh(KWZ_CH_TAB);
        if (n % 10 == 0) {
            // All field offsets derive from this position: the control takes eight cells from
            // here, the result "42" lies at at + 8 and at + 9, and the field end goes to at + 10,
            // where _InsertTextBuf must open room before _WriteCtrlCh writes.
            const uint32_t at = plv->_GetCharCount() - 1;
            auto* field = static_cast<CPlvFieldCtrl*>(PLVCTRLINFO::_Lookup(PLVCTRLID_FIELD_FORMULA)->_Create());
            field->_SetText(L"x;y;42");
            list._InsertCtrlEx(plv, at, field);
            plv->_InsertText(at + 8, 2, L"42", false);
            list._InsertTextBuf(plv, at + 10, KWZ_CTRL_CHAR_UNITS);
            list._WriteCtrlCh(nullptr, plv, at + 10, KWZ_CH_FIELDEND, nullptr, PLVCTRLID_FIELD_FORMULA & 0xFFFFFF);
        }
        // Set after the insertions, so the positions refer to the finished text; the span from 4
        // to 20 covers the tab's cells.
        plv->_SetCharShapeID(4, 20, shape, true, false);
        plv->_SetRangeTag(0, 3, CKwzRangeTagBuf::_MakeTag(1, 2));
    }
}

uint32_t NewShape()
{
    CPlvCharShape shape;
    shape._Init(0);
    shape._SetHeight(1400);
    return static_cast<uint32_t>(GetPlvCharShapeTbl()->_New(shape));
}

std::vector<uint8_t> WriteRecords(TestList& list, CPlvCtrl* owner)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    list._Archive(block, owner);
    // Closed before the bytes are copied out, so that nothing still held by the block is missed;
    // the returned vector does not depend on the local file.
    block.Close();
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetLength());
}

struct Env {
    // Members are built in declaration order, so the tables exist before NewShape adds to one of
    // them; the comma expression registers the field kinds first, and Fill runs once the list is
    // built.
    Env() : shape((PlvRegisterFieldKinds(), NewShape())) { Fill(list, &owner, shape); }
    // Releases the paragraphs while the owner and the tables are still alive.
    ~Env() { list._ReleaseList(nullptr); }
    ParaShapeEnv tables;
    TestOwner owner;
    uint32_t shape;
    TestList list;
};

void BM_WriteRecords(benchmark::State& state)
{
    Env env;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteRecords(env.list, &env.owner));
    state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(BM_WriteRecords)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State& state)
{
    Env env;
    const std::vector<uint8_t> bytes = WriteRecords(env.list, &env.owner);
    for (auto _ : state) {
        // The file gets a new copy of the bytes on each pass, made inside the timed loop, so the
        // copying counts towards the result.
        void* data = std::malloc(bytes.size());
        std::memcpy(data, bytes.data(), bytes.size());
        CKwzMemFile file(data, static_cast<uint32_t>(bytes.size()));
        CKwzDataBlock block;
        block.Attach(&file, CKwzDataBlock::kReadAheadSize);
        TestList read;
        benchmark::DoNotOptimize(read._Archive(block, &env.owner));
    }
    state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

// A document with an "m:root" element, written into when root is given.
struct XmlDoc {
    XmlDoc()
    {
        document = GetXMLFactory()->GetDOMImplementation()->createDocument(nullptr, nullptr, nullptr);
        root = document->createElement(L"m:root");
        document->appendChild(root);
        block._SetXMLDoc(document);
        block._SetParentElement(root);
    }
    CKwzComPtr<IKWZXMLDocument> document;
    CKwzComPtr<IKWZXMLElement> root;
    CKwzXMLBlock block;
};

void BM_WriteXML(benchmark::State& state)
{
    Env env;
    for (auto _ : state) {
        // A new document per pass keeps the output of earlier passes from piling up under one
        // root; creating and destroying it is timed too.
        XmlDoc doc;
        doc.block.SetAccessMode(2);
        benchmark::DoNotOptimize(env.list._SerializePLVX(doc.block, &env.owner));
    }
    state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(BM_WriteXML)->Unit(benchmark::kMillisecond);

void BM_ReadXML(benchmark::State& state)
{
    Env env;
    XmlDoc doc;
    doc.block.SetAccessMode(2);
    env.list._SerializePLVX(doc.block, &env.owner);
    // The tree is written once in mode 2, then the same block is switched to mode 1 and read on
    // every pass without setting its parent element again.
    doc.block.SetAccessMode(1);
    for (auto _ : state) {
        TestList read;
        benchmark::DoNotOptimize(read._SerializePLVX(doc.block, &env.owner));
    }
    state.SetItemsProcessed(state.iterations() * kParagraphs);
}
BENCHMARK(BM_ReadXML)->Unit(benchmark::kMillisecond);

}  // namespace
