// Record blocks over memory for tests: what a writing block produced, as bytes, and a
// reading block over its own copy of such bytes, the way a load reads a document.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/CKwzMemFile.h"

using Bytes = std::vector<uint8_t>;

template <typename Fill>
Bytes WrittenBlock(Fill fill)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    fill(block);
    block.Close();
    return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

class BlockReader {
public:
    explicit BlockReader(const Bytes& bytes) : m_file(Copy(bytes), static_cast<uint32_t>(bytes.size()))
    {
        m_block.Attach(&m_file, CKwzDataBlock::kReadAheadSize);
    }
    CKwzDataBlock& operator*() { return m_block; }
    CKwzDataBlock* operator->() { return &m_block; }
    CKwzMemFile& File() { return m_file; }

private:
    // A spare byte, so that even empty bytes get a buffer of their own.
    static void* Copy(const Bytes& bytes)
    {
        void* data = std::malloc(bytes.size() + 1);
        if (!bytes.empty())
            std::memcpy(data, bytes.data(), bytes.size());
        return data;
    }
    CKwzMemFile m_file;
    CKwzDataBlock m_block;
};
