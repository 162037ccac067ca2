// The fuzz input as a record stream: a data block over a memory file that owns a copy
// of the bytes, the way a load reads a document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "storage/CKwzDataBlock.h"
#include "storage/CKwzMemFile.h"

// Runs read(block) over the bytes, with a block of the given class. The copy has a spare
// byte so that even the empty input has a buffer of its own; nothing is read when it
// cannot be made.
template <class Block = CKwzDataBlock, class Read>
void ReadRecordInput(const uint8_t* data, size_t size, Read read)
{
    void* copy = std::malloc(size + 1);
    if (!copy)
        return;
    if (size)
        std::memcpy(copy, data, size);
    CKwzMemFile file(copy, static_cast<uint32_t>(size));
    Block block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    read(block);
}

// As ReadRecordInput, for readers run in throw mode: a failure thrown ends the read, as
// it ends a load.
template <class Read>
void ReadRecordInputCatching(const uint8_t* data, size_t size, Read read)
{
    ReadRecordInput(data, size, [&read](CKwzDataBlock& block) {
        try {
            read(block);
        } catch (uint32_t) {
        }
    });
}
