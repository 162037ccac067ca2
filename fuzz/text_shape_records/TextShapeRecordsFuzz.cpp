// Feeds arbitrary bytes to the record readers of numberings (record 25), bullets
// (record 26) and tab definitions (record 24), in both their document and their
// self-contained forms.
#include <cstddef>
#include <cstdint>

#include "engine/styles/CPlvFontList.h"
#include "engine/text/CPlvBulletShape.h"
#include "engine/text/CPlvCharShapeTbl.h"
#include "engine/text/CPlvNumberingShape.h"
#include "engine/text/CPlvTabDef.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/CKwzDataBlock.h"
#include "storage/KwzThrowMode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        auto* list = new CPlvFontList;
        list->_AddFace(0, L"DejaVu Sans", 1);
        list->_AddFace(1, L"Noto Sans CJK SC", 1, nullptr, true);
        g_pPlvFontList = list;
        return GetPlvCharShapeTbl()->_Init();
    }();
    (void)ready;
    const bool previous = KwzSetThrowMode(true);
    ReadRecordInputCatching(data, size, [](CKwzDataBlock& block) {
        CPlvNumberingShape numbering;
        if (numbering._Serialize(block)) {
            uint16_t counters[PLV_NUMBERING_LEVELS] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
            CKwzStringW text;
            for (uint32_t level = 0; level < 16; ++level)
                numbering._MakeHeadingText(level, counters, text);
        }
    });
    ReadRecordInputCatching(data, size, [](CKwzDataBlock& block) {
        CPlvNumberingShape numbering;
        numbering._SerializeWithShapes(block);
    });
    ReadRecordInputCatching(data, size, [](CKwzDataBlock& block) {
        CPlvBulletShape bullet;
        bullet._Serialize(block);
    });
    ReadRecordInputCatching(data, size, [](CKwzDataBlock& block) {
        CPlvBulletShape bullet;
        bullet._SerializeWithShapes(block);
    });
    ReadRecordInputCatching(data, size, [](CKwzDataBlock& block) {
        CPlvTabDef tabs;
        if (tabs._Serialize(block)) {
            KWZTABITEM result{};
            tabs._FindNextTab(nullptr, nullptr, 0, 1000, 500, result);
        }
    });
    KwzSetThrowMode(previous);
    return 0;
}
