// The document blocks of the files layer over memory for the stored-form tests: a record
// block written into bytes and read back from them, and an XML block over a new or a
// parsed document. Both can carry an id mapper and a document file.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/support/XmlTestDoc.h"

using RecordBytes = std::vector<uint8_t>;

// Runs fill on a writing record block and answers what it wrote.
template <class Fill>
RecordBytes WritePlvRecords(Fill fill, IKwzShapeMapperCtx* mapper = nullptr, IPlvNativeFile* file = nullptr)
{
    CKwzMemFile memory;
    memory.Create(KWZ_ACCESS_WRITE);
    CPlvDataBlock block;
    block.Attach(&memory, CKwzDataBlock::kReadAheadSize);
    block.SetShapeMapperCtx(mapper);
    block._SetMainCtx(file);
    fill(block);
    block.Close();
    return RecordBytes(memory.GetData(), memory.GetData() + memory._GetLength());
}

// Runs read on a record block over its own copy of the bytes.
template <class Read>
void ReadPlvRecords(const RecordBytes& bytes, Read read, IKwzShapeMapperCtx* mapper = nullptr,
                    IPlvNativeFile* file = nullptr)
{
    void* copy = std::malloc(bytes.size() + 1);
    if (!bytes.empty())
        std::memcpy(copy, bytes.data(), bytes.size());
    CKwzMemFile memory(copy, static_cast<uint32_t>(bytes.size()));
    CPlvDataBlock block;
    block.Attach(&memory, CKwzDataBlock::kReadAheadSize);
    block.SetShapeMapperCtx(mapper);
    block._SetMainCtx(file);
    read(block);
}

// Writing: a new document with an "m:root" element to write under. Reading: the parsed
// text, whose document element is the block's parent element.
using PlvXmlDoc = XmlTestDocT<CPlvXMLBlock>;
