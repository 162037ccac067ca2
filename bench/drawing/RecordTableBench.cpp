// The shape-format record tables at document scale: storing 20,000 distinct records of
// four types, 100,000 finds of an equal record, 100,000 references taken and dropped
// with entries released and their slots reused, and 10,000 records of each type through
// the binary table form and the XML form (read through the block's node list, as a table
// pass reads). Each runs at two sizes: time per record that stays flat shows the work is
// linear in the records handled.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "fuzz/support/PlvXmlFuzzDoc.h"
#include "fuzz/support/PresentRecordFuzz.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/CKwzMemFile.h"

namespace {

// The i-th of a family of distinct records.
template <class R>
R Distinct(int i);

// The angle carries the low part of i and a stop position the carry, so two indices never give the
// same record: 7205 becomes angle 5 with position 2. At 20,000 records the position reaches only
// 5, and both values fit in 16 bits.
template <>
CPresentGradient Distinct<CPresentGradient>(int i)
{
    CPresentGradient g;
    g._Init(1);
    g.m_fields.angle = static_cast<int16_t>(i % 3600);
    g.m_fields.positions[1] = static_cast<int16_t>(i / 3600);
    return g;
}
// Indices from 0 give distances from 1 upwards. Negative indices give 0 and below, which
// BM_IncDecReuse relies on for records that match none of the stored ones.
template <>
CPresentShadow Distinct<CPresentShadow>(int i)
{
    CPresentShadow s;
    s.m_fields.distance = i + 1;
    return s;
}
// Two fields share the index in base 1000: 19,999 becomes brightness 999 and contrast 19.
template <>
CPresentPicture Distinct<CPresentPicture>(int i)
{
    CPresentPicture p;
    p.m_fields.brightness = static_cast<int16_t>(i % 1000);
    p.m_fields.contrast = static_cast<int16_t>(i / 1000);
    return p;
}
template <>
CPresentTexture Distinct<CPresentTexture>(int i)
{
    CPresentTexture t;
    t._Init(0);
    t.m_fields.offsetX = i;
    return t;
}
template <>
CPresentHatch Distinct<CPresentHatch>(int i)
{
    CPresentHatch h;
    h.m_fields.foreColor = static_cast<uint64_t>(i);
    return h;
}
template <>
CPresent3DFormat Distinct<CPresent3DFormat>(int i)
{
    CPresent3DFormat f;
    f.m_fields.objectDistance = i;
    return f;
}

template <class R>
std::vector<R> DistinctRecords(int count)
{
    std::vector<R> records;
    records.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        records.push_back(Distinct<R>(i));
    return records;
}

// Declared without a general body, so a record type needs its own specialization below before
// BM_InsertDistinct can use it. R appears only in the return type, so callers must name it.
template <class R>
CKwzShapeTbl<R>* Table();
template <>
CKwzShapeTbl<CPresentGradient>* Table()
{
    return GetPresentGradientTbl();
}
template <>
CKwzShapeTbl<CPresentShadow>* Table()
{
    return GetPresentShadowTbl();
}
template <>
CKwzShapeTbl<CPresentPicture>* Table()
{
    return GetPresentPictureTbl();
}
template <>
CKwzShapeTbl<CPresentTexture>* Table()
{
    return GetPresentTextureTbl();
}

// Times only the storing. The table has to be emptied of these records between iterations, or the
// next one would find equal entries instead of inserting new ones.
template <class R>
void BM_InsertDistinct(benchmark::State& state)
{
    FuzzRecordEnv::Get();
    const int count = static_cast<int>(state.range(0));
    std::vector<R> records = DistinctRecords<R>(count);
    std::vector<int32_t> ids(records.size());
    for (auto _ : state) {
        // Each returned id stands for one reference and is kept so that exactly that reference can
        // be dropped below.
        for (size_t i = 0; i < records.size(); ++i)
            ids[i] = Table<R>()->_New(records[i]);
        // Dropping the references is housekeeping, so the clock stops for it.
        state.PauseTiming();
        for (int32_t id : ids)
            Table<R>()->_Dec(id);
        state.ResumeTiming();
    }
    // Counts records, not passes, so the rates at 5,000 and 20,000 can be compared directly
    // although the larger pass handles four times as many.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_TEMPLATE(BM_InsertDistinct, CPresentGradient)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_InsertDistinct, CPresentTexture)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_InsertDistinct, CPresentPicture)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_InsertDistinct, CPresentShadow)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Finds of one record among count stored ones.
void BM_NewEqual(benchmark::State& state)
{
    FuzzRecordEnv::Get();
    std::vector<int32_t> stored;
    for (int i = 0; i < state.range(0); ++i)
        stored.push_back(GetPresentShadowTbl()->_New(Distinct<CPresentShadow>(i)));
    // The probe equals the record at the middle index: with 1,000 stored it is number 500, whose
    // distance is 501.
    const CPresentShadow probe = Distinct<CPresentShadow>(static_cast<int>(state.range(0)) / 2);
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i)
            benchmark::DoNotOptimize(GetPresentShadowTbl()->_New(probe));
        state.PauseTiming();
        // Each find above took one more reference on the middle entry and its id was not kept. The
        // same number of drops on the stored id brings the entry back to its single original
        // reference, so it survives into the next iteration.
        for (int i = 0; i < 100000; ++i)
            GetPresentShadowTbl()->_Dec(stored[stored.size() / 2]);
        state.ResumeTiming();
    }
    for (int32_t id : stored)
        GetPresentShadowTbl()->_Dec(id);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_NewEqual)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

// References taken and dropped; every drop releases the entry, whose slot the next
// record takes again.
void BM_IncDecReuse(benchmark::State& state)
{
    FuzzRecordEnv::Get();
    std::vector<int32_t> stored;
    for (int i = 0; i < state.range(0); ++i)
        stored.push_back(GetPresentShadowTbl()->_New(Distinct<CPresentShadow>(i)));
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            // The index runs from -1 to -7, giving distances 0 to -6, while the stored records
            // start at 1. No stored entry matches, so a new one is made each time.
            const int32_t id = GetPresentShadowTbl()->_New(Distinct<CPresentShadow>(-1 - (i % 7)));
            GetPresentShadowTbl()->_Inc(id);
            GetPresentShadowTbl()->_Dec(id);
            // Two drops balance the reference from _New and the one from _Inc; with only one, the
            // entry would stay and the next equal record would find it instead of reusing a slot.
            GetPresentShadowTbl()->_Dec(id);
        }
    }
    for (int32_t id : stored)
        GetPresentShadowTbl()->_Dec(id);
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_IncDecReuse)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

template <class R>
void BM_TableFormRoundTrip(benchmark::State& state)
{
    FuzzRecordEnv& env = FuzzRecordEnv::Get();
    const int count = static_cast<int>(state.range(0));
    std::vector<R> records = DistinctRecords<R>(count);
    for (auto _ : state) {
        CKwzMemFile file;
        file.Create(KWZ_ACCESS_WRITE);
        {
            // The inner scope ends the writing block before the file gives up its buffer, so no
            // block is still attached to the file when Detach runs.
            CKwzDataBlock out;
            out.Attach(&file, CKwzDataBlock::kReadAheadSize);
            out.SetShapeMapperCtx(&env.mapper);
            for (R& record : records)
                record._Serialize(out);
            out.Close();
        }
        uint32_t size = 0;
        void* data = file.Detach(&size);
        CKwzMemFile in(data, size);
        CKwzDataBlock block;
        block.Attach(&in, CKwzDataBlock::kReadAheadSize);
        block.SetShapeMapperCtx(&env.mapper);
        // One record takes every read in turn, each overwriting the last. The values are not
        // compared with those written; only the work is measured.
        R read;
        for (int i = 0; i < count; ++i)
            read._Serialize(block);
    }
    // Runs once after the loop, so its cost is outside the measured time.
    env.ForgetWritten();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_TEMPLATE(BM_TableFormRoundTrip, CPresentGradient)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableFormRoundTrip, CPresentHatch)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableFormRoundTrip, CPresentShadow)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableFormRoundTrip, CPresent3DFormat)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableFormRoundTrip, CPresentPicture)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_TableFormRoundTrip, CPresentTexture)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

template <class R>
void BM_XmlRoundTrip(benchmark::State& state)
{
    FuzzRecordEnv& env = FuzzRecordEnv::Get();
    const int count = static_cast<int>(state.range(0));
    std::vector<R> records = DistinctRecords<R>(count);
    for (auto _ : state) {
        PlvXmlFuzzDoc doc;
        doc.block.SetShapeMapperCtx(&env.mapper);
        // Writing numbers the records from 1, whereas the reading loop below counts from 0: with
        // 2,500 records, 1 to 2,500 are written and 0 to 2,499 read.
        for (int i = 0; i < count; ++i)
            records[static_cast<size_t>(i)]._SerializePLVX(doc.block, static_cast<uint32_t>(i + 1));
        // The same block turns from writing to reading here, so all records must be written before
        // this call.
        doc.block.SetAccessMode(1);
        // The reader lists the records' elements once, as a table pass does.
        CKwzComPtr<IKWZXMLNodeList> children(doc.root->getChildNodes());
        // The element name is taken from the first record written, which keeps this template free
        // of names per type. It needs at least one record in the document.
        CKwzComPtr<IKWZXMLNode> first(children->item(0));
        // Held in a local declared after doc, the list outlives the last read and is released
        // before the document is destroyed.
        CKwzComPtr<IKWZXMLNodeList> elements(doc.root->getElementsByTagName(first->getNodeName()));
        doc.block._SetNodeList(elements);
        R read;
        for (int i = 0; i < count; ++i)
            read._SerializePLVX(doc.block, static_cast<uint32_t>(i));
    }
    env.ForgetWritten();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK_TEMPLATE(BM_XmlRoundTrip, CPresentGradient)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_XmlRoundTrip, CPresentShadow)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_XmlRoundTrip, CPresent3DFormat)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_XmlRoundTrip, CPresentTexture)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
