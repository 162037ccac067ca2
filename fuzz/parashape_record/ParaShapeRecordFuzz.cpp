// Feeds arbitrary bytes to the record readers of paragraph shapes: record 27, the
// self-contained form with its tab definition and heading, and the context's states
// record. Whatever a reader accepts must write and read back equal.
#include <cstddef>
#include <cstdint>

#include "engine/text/para/CPlvParaShapeCtx.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "fuzz/support/ShapeStateChecks.h"
#include "fuzz/support/SharedFontServices.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

// The context has no empty constructor: a fresh one has every state unset.
struct Ctx : CPlvParaShapeCtx {
    Ctx() : CPlvParaShapeCtx(PLV_CS_UNSET) {}
};

// Every read of a self-contained numbering starts a sequence of its own, so the table
// keeps it apart from an equal numbering read before: numbered shapes compare by their
// numbering's stored fields.
bool SameShapes(const CPlvParaShape& a, const CPlvParaShape& b)
{
    if (!a._IsNumbering() || !b._IsNumbering() || a._GetNumbering() == nullptr || b._GetNumbering() == nullptr)
        return a == b;
    CPlvParaShape renumbered(b);
    renumbered._SetNumberingID(static_cast<uint32_t>(a._GetNumberingID()));
    return a._GetNumbering()->_IsEquivalent(*b._GetNumbering()) && renumbered == a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParaShapeEnv env(SharedFontServices());
    const bool previous = KwzSetThrowMode(true);
    CheckRecordRoundTrip<CPlvParaShape>(data, size, [](CPlvParaShape& shape, CKwzDataBlock& block) {
        shape._Serialize(block);
        return true;
    });
    CheckRecordRoundTrip<CPlvParaShape>(
        data, size, [](CPlvParaShape& shape, CKwzDataBlock& block) { return shape._SerializeWithShapes(block); },
        SameShapes);
    CheckRecordRoundTrip<Ctx>(
        data, size, [](Ctx& ctx, CKwzDataBlock& block) { return ctx._Serialize(block); },
        [](const Ctx& a, const Ctx& b) { return SameStates<PLV_PSP_FIRST, PLV_PSP_COUNT>(a, b) && SameShapes(a, b); });
    KwzSetThrowMode(previous);
    return 0;
}
