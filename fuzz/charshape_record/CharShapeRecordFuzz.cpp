// Feeds arbitrary bytes to the record readers of character shapes: record 22, the
// self-contained record with face names, and the context's states record. Whatever a
// reader accepts must write and read back equal.
#include <cstddef>
#include <cstdint>

#include "engine/text/char/CPlvCharShapeCtx.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "fuzz/support/ShapeStateChecks.h"
#include "fuzz/support/SharedFontServices.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/CharShapeFixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CharShapeEnv env(SharedFontServices());
    const bool previous = KwzSetThrowMode(true);
    CheckRecordRoundTrip<CPlvCharShape>(data, size, [](CPlvCharShape& shape, CKwzDataBlock& block) {
        shape._Serialize(block);
        return true;
    });
    CheckRecordRoundTrip<CPlvCharShape>(
        data, size, [](CPlvCharShape& shape, CKwzDataBlock& block) { return shape._SerializeWithFaces(block); });
    CheckRecordRoundTrip<CPlvCharShapeCtx>(
        data, size, [](CPlvCharShapeCtx& ctx, CKwzDataBlock& block) { return ctx._Serialize(block); },
        [](const CPlvCharShapeCtx& a, const CPlvCharShapeCtx& b) {
            return SameStates<PLV_CSP_FIRST, PLV_CSP_COUNT>(a, b) && a._IsEqual(b);
        });
    KwzSetThrowMode(previous);
    return 0;
}
