// What the branch benchmarks share: a new map, an XML document to write a map into or
// read one from, and the record form of a map's tree written and read over memory.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/model/nerve/CPlvRootNerve.h"
#include "foundation/CKwzComPtr.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/xml/CKWZXML.h"
#include "storage/xml/CKWZXMLNode.h"
#include "storage/xml/TiXmlExDocument.h"

inline std::unique_ptr<CPlvMarkerNerve> NewBenchMap()
{
    auto nerve = std::make_unique<CPlvMarkerNerve>();
    nerve->_Init(nullptr, nullptr);
    return nerve;
}

// Writing: a new document with a "m:root" element to write under. Reading: the parsed
// text, whose document element the block reads from.
struct BenchXmlDoc {
    CKwzComPtr<IKWZXMLDocument> document;
    CKwzComPtr<IKWZXMLElement> root;
    CKwzXMLBlock block;

    BenchXmlDoc()
    {
        document = GetXMLFactory()->GetDOMImplementation()->createDocument(nullptr, nullptr, nullptr);
        root = document->createElement(L"m:root");
        document->appendChild(root);
        Bind(2);
    }
    explicit BenchXmlDoc(const std::string& text)
    {
        document = GetXMLFactory()->GetDOMImplementation()->parseDocument(text.c_str());
        root = document->getDocumentElement();
        Bind(1);
    }
    std::string Text()
    {
        return dynamic_cast<TiXmlExDocument*>(CKWZXMLNode::FromInterface(document)->Target())->PrintCompact();
    }

private:
    void Bind(uint32_t mode)
    {
        block._SetXMLDoc(document);
        block.SetAccessMode(mode);
        block._SetParentElement(root);
    }
};

inline std::vector<uint8_t> WriteBenchRecords(CPlvNerve& nerve)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    nerve._SaveTopicBranch(block, CPlvNeuronTreeT::iterator(), 0);
    block.Close();
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetLength());
}

// A reading block over its own copy of the bytes.
struct BenchRecordReader {
    explicit BenchRecordReader(const std::vector<uint8_t>& bytes)
        : file(Copy(bytes), static_cast<uint32_t>(bytes.size()))
    {
        block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    }
    static void* Copy(const std::vector<uint8_t>& bytes)
    {
        void* copy = std::malloc(bytes.size() + 1);
        if (!bytes.empty())
            std::memcpy(copy, bytes.data(), bytes.size());
        return copy;
    }
    CKwzMemFile file;
    CKwzDataBlock block;
};

// Reads the branch of the text into a fresh map on every iteration; parsing the text
// (reading takes the document apart), making and freeing the map are not timed.
inline void TimeBranchReadsXml(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto nerve = NewBenchMap();
        BenchXmlDoc doc(text);
        state.ResumeTiming();
        uint32_t counter = 0;
        CPlvNeuronTreeT::iterator position = nerve->_GetTree().begin();
        benchmark::DoNotOptimize(nerve->_LoadTopicBranchPLVX(doc.block, nullptr, counter, position));
        state.PauseTiming();
        nerve.reset();
        state.ResumeTiming();
    }
}

inline void TimeBranchReadsRecords(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto nerve = NewBenchMap();
        BenchRecordReader reader(bytes);
        state.ResumeTiming();
        bool end = false;
        CPlvNeuronTreeT::iterator position = nerve->_GetTree().begin();
        benchmark::DoNotOptimize(nerve->_LoadTopicBranch(reader.block, nullptr, end, position));
        state.PauseTiming();
        nerve.reset();
        state.ResumeTiming();
    }
}
