// Feeds arbitrary bytes to the record readers of character shapes: record 22, the
// self-contained record with face names, and the context's states record.
#include <cstddef>
#include <cstdint>

#include "engine/styles/CPlvFontList.h"
#include "engine/text/CPlvCharShapeCtx.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/CKwzDataBlock.h"
#include "storage/KwzThrowMode.h"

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
    ReadRecordInputCatching(data, size, [](CKwzDataBlock& block) {
        CPlvCharShape shape;
        shape._Serialize(block);
    });
    ReadRecordInputCatching(data, size, [](CKwzDataBlock& block) {
        CPlvCharShape shape;
        shape._SerializeWithFaces(block);
    });
    ReadRecordInputCatching(data, size, [](CKwzDataBlock& block) {
        CPlvCharShapeCtx ctx;
        ctx._Serialize(block);
    });
    KwzSetThrowMode(previous);
    return 0;
}
