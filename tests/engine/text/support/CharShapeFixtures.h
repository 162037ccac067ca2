// Shared set-up of the character shape tests: an engine font list with two faces per
// language slot, the character shape table filled with its default entry, and record
// blocks over memory.
#pragma once

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/styles/CPlvFontList.h"
#include "engine/text/CPlvCharShapeTbl.h"
#include "storage/CKwzDataBlock.h"
#include "storage/CKwzMemFile.h"

// Faces: slot 0 "DejaVu Sans" (id 1, the default) and "Serif Two" (id 2, with metrics);
// slot 1 "Noto Sans CJK SC" (id 1, CJK) and "Plain Other" (id 2, no CJK).
class CharShapeEnv {
public:
    CharShapeEnv()
    {
        static const tagKWZTEXTMETRICS serifMetrics = {1000, 2048, 800, 200};
        list._AddFace(0, L"DejaVu Sans", 1);
        list._AddFace(0, L"Serif Two", 1, &serifMetrics);
        list._AddFace(1, L"Noto Sans CJK SC", 1, nullptr, true);
        list._AddFace(1, L"Plain Other", 1);
        m_previous = g_pPlvFontList;
        g_pPlvFontList = &list;
        GetPlvCharShapeTbl()->_Init();
    }
    ~CharShapeEnv()
    {
        GetPlvCharShapeTbl()->_Exit();
        g_pPlvFontList = m_previous;
    }
    CPlvFontList list;

private:
    CPlvFontList* m_previous;
};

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

// A reading block over its own copy of the bytes.
class BlockReader {
public:
    explicit BlockReader(const Bytes& bytes) : m_file(Copy(bytes), static_cast<uint32_t>(bytes.size()))
    {
        m_block.Attach(&m_file, CKwzDataBlock::kReadAheadSize);
    }
    CKwzDataBlock& operator*() { return m_block; }
    CKwzDataBlock* operator->() { return &m_block; }

private:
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
