// The fuzz input as a record stream: a data block over a memory file that owns a copy
// of the bytes, the way a load reads a document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/support/FuzzCheck.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/storage/support/RecordBlockBytes.h"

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

// As ReadRecordInputCatching, for a read that answers whether it succeeded: true when
// it ran to its end and answered true. A harness checks what was read outside the
// read, so that a failure thrown by a later step is not taken for a refused input.
template <class Read>
bool ReadRecordInputAccepted(const uint8_t* data, size_t size, Read read)
{
    bool accepted = false;
    ReadRecordInputCatching(data, size, [&](CKwzDataBlock& block) { accepted = read(block); });
    return accepted;
}

// The round trip of a record reader: serialize(object, block) reads or writes by the
// block's direction and answers whether it succeeded. When the input is accepted, the
// object is written, the bytes are read back into a fresh object, and same(back, read)
// must hold. Runs in throw mode, as loads do; a failure thrown after the input was
// accepted is a finding.
template <class Object, class Serialize, class Same>
void CheckRecordRoundTrip(const uint8_t* data, size_t size, Serialize serialize, Same same)
{
    Object read;
    if (!ReadRecordInputAccepted(data, size, [&](CKwzDataBlock& block) { return serialize(read, block); }))
        return;
    const Bytes bytes = WrittenBlock([&](CKwzDataBlock& block) { FuzzCheck(serialize(read, block)); });
    BlockReader reader(bytes);
    Object back;
    FuzzCheck(serialize(back, *reader));
    FuzzCheck(same(back, read));
}

template <class Object, class Serialize>
void CheckRecordRoundTrip(const uint8_t* data, size_t size, Serialize serialize)
{
    CheckRecordRoundTrip<Object>(data, size, serialize, [](const Object& a, const Object& b) { return a._IsEqual(b); });
}

// The round trip of a record reader compared by its writing: serialize(object, block)
// reads or writes by the block's direction and answers whether it succeeded. When the
// input is accepted, what was read is written, the bytes are read into a fresh object,
// and that object must write the very same bytes.
template <class Object, class Serialize>
void CheckRecordRewrite(const uint8_t* data, size_t size, Serialize serialize)
{
    Object read;
    if (!ReadRecordInputAccepted(data, size, [&](CKwzDataBlock& block) { return serialize(read, block); }))
        return;
    const auto written = [&](Object& object) {
        return WrittenBlock([&](CKwzDataBlock& block) { FuzzCheck(serialize(object, block)); });
    };
    const Bytes first = written(read);
    BlockReader reader(first);
    Object back;
    FuzzCheck(serialize(back, *reader));
    FuzzCheck(written(back) == first);
}
