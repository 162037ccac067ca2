// Feeds arbitrary bytes to the record readers of character shapes: record 22, the
// self-contained record with face names, and the context's states record.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/styles/CPlvFontList.h"
#include "engine/text/CPlvCharShapeCtx.h"
#include "storage/CKwzDataBlock.h"
#include "storage/CKwzMemFile.h"
#include "storage/KwzThrowMode.h"

namespace {

template <class Read>
void ReadAll(const uint8_t* data, size_t size, Read read)
{
    void* copy = std::malloc(size + 1);
    if (!copy)
        return;
    if (size)
        std::memcpy(copy, data, size);
    CKwzMemFile file(copy, static_cast<uint32_t>(size));
    CKwzDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    try {
        read(block);
    } catch (uint32_t) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CPlvFontList* list = [] {
        auto* made = new CPlvFontList;
        made->_AddFace(0, L"DejaVu Sans", 1);
        made->_AddFace(1, L"Noto Sans CJK SC", 1, nullptr, true);
        g_pPlvFontList = made;
        return made;
    }();
    (void)list;
    const bool previous = KwzSetThrowMode(true);
    ReadAll(data, size, [](CKwzDataBlock& block) {
        CPlvCharShape shape;
        shape._Serialize(block);
    });
    ReadAll(data, size, [](CKwzDataBlock& block) {
        CPlvCharShape shape;
        shape._SerializeWithFaces(block);
    });
    ReadAll(data, size, [](CKwzDataBlock& block) {
        CPlvCharShapeCtx ctx;
        ctx._Serialize(block);
    });
    KwzSetThrowMode(previous);
    return 0;
}
