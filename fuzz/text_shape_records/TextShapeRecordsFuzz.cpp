// Feeds arbitrary bytes to the record readers of numberings (record 25), bullets
// (record 26) and tab definitions (record 24), in both their document and their
// self-contained forms. Whatever a reader accepts must write and read back equal.
#include <cstddef>
#include <cstdint>

#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CPlvTabDef.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "fuzz/support/SharedFontServices.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

// Every read starts a numbering sequence of its own: the stored fields compare.
bool SameNumbering(const CPlvNumberingShape& a, const CPlvNumberingShape& b)
{
    return a._IsEquivalent(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParaShapeEnv env(SharedFontServices());
    const bool previous = KwzSetThrowMode(true);
    CheckRecordRoundTrip<CPlvNumberingShape>(
        data, size,
        [](CPlvNumberingShape& numbering, CKwzDataBlock& block) {
            if (!numbering._Serialize(block))
                return false;
            if (!block.IsStoring()) {
                uint16_t counters[PLV_NUMBERING_LEVELS] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
                CKwzStringW text;
                for (uint32_t level = 0; level < 16; ++level)
                    numbering._MakeHeadingText(level, counters, text);
            }
            return true;
        },
        SameNumbering);
    CheckRecordRoundTrip<CPlvNumberingShape>(
        data, size,
        [](CPlvNumberingShape& numbering, CKwzDataBlock& block) { return numbering._SerializeWithShapes(block); },
        SameNumbering);
    CheckRecordRoundTrip<CPlvBulletShape>(
        data, size, [](CPlvBulletShape& bullet, CKwzDataBlock& block) { return bullet._Serialize(block); });
    CheckRecordRoundTrip<CPlvBulletShape>(
        data, size, [](CPlvBulletShape& bullet, CKwzDataBlock& block) { return bullet._SerializeWithShapes(block); });
    CheckRecordRoundTrip<CPlvTabDef>(data, size, [](CPlvTabDef& tabs, CKwzDataBlock& block) {
        if (!tabs._Serialize(block))
            return false;
        KWZTABITEM result{};
        tabs._FindNextTab(nullptr, nullptr, 0, 1000, 500, result);
        return true;
    });
    KwzSetThrowMode(previous);
    return 0;
}
