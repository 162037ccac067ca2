// Feeds arbitrary bytes to the shape-format records' binary readers (fills, lines and
// shapes too): the first byte picks a record type and a form (table form, self-contained
// form, editing-context record; the colour record has its table form only), the rest is the record stream. A record
// read is written again and read back into a fresh record, which must equal it; afterwards every table's counts and the
// image ids held are what they were, and gradient stop counts stay within 0..10.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "drawing/records/CPresentShapeCtx.h"
#include "fuzz/support/PresentRecordFuzz.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/stream/CKwzMemFile.h"

namespace {

enum class Form : uint8_t { Table, Full, Context };

template <class T>
bool Run(T& record, CKwzDataBlock& block, Form form)
{
    switch (form) {
        case Form::Table: return record._Serialize(block);
        case Form::Full: return record._SerializeFull(block);
        default: return false;
    }
}

template <class Ctx>
bool RunContext(Ctx& ctx, CKwzDataBlock& block)
{
    return ctx._Serialize(block);
}

// The shape context's record is its own operation: the shape's _Serialize is the table form.
bool RunContext(CPresentShapeCtx& ctx, CKwzDataBlock& block)
{
    return ctx.Serialize(&block);
}

// Reads R from the input; when it was read, writes it and reads it back.
template <class R, class Step>
void RoundTrip(const uint8_t* data, size_t size, Step step)
{
    FuzzRecordEnv& env = FuzzRecordEnv::Get();
    R first;
    bool read = false;
    ReadRecordInputCatching(data, size, [&](CKwzDataBlock& block) {
        block.SetShapeMapperCtx(&env.mapper);
        read = step(first, block);
    });
    if (!read)
        return;
    FuzzRecordValidate(first);
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    {
        CKwzDataBlock out;
        out.Attach(&file, CKwzDataBlock::kReadAheadSize);
        out.SetShapeMapperCtx(&env.mapper);
        FuzzRecordCheck(step(first, out));
        out.Close();
    }
    R second;
    ReadRecordInputCatching(file.GetData(), file.GetLength(), [&](CKwzDataBlock& block) {
        block.SetShapeMapperCtx(&env.mapper);
        FuzzRecordCheck(step(second, block));
    });
    FuzzRecordCheck(second._IsEqual(first));
}

template <class R, class Ctx>
void Type(const uint8_t* data, size_t size, Form form)
{
    if (form == Form::Context) {
        RoundTrip<Ctx>(data, size, [](Ctx& ctx, CKwzDataBlock& block) { return RunContext(ctx, block); });
        return;
    }
    RoundTrip<R>(data, size, [form](R& record, CKwzDataBlock& block) { return Run(record, block, form); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzRecordEnv::Get().Run([data, size] {
        const auto form = static_cast<Form>(data[0] % 3);
        switch ((data[0] / 3) % 10) {
            case 0: Type<CPresentGradient, CPresentGradientCtx>(data + 1, size - 1, form); break;
            case 1: Type<CPresentHatch, CPresentHatchCtx>(data + 1, size - 1, form); break;
            case 2: Type<CPresentShadow, CPresentShadowCtx>(data + 1, size - 1, form); break;
            case 3: Type<CPresent3DFormat, CPresent3DFormatCtx>(data + 1, size - 1, form); break;
            case 4: Type<CPresentPicture, CPresentPictureCtx>(data + 1, size - 1, form); break;
            case 5: Type<CPresentTexture, CPresentTextureCtx>(data + 1, size - 1, form); break;
            case 6:
                RoundTrip<CPresentColor>(data + 1, size - 1, [](CPresentColor& color, CKwzDataBlock& block) {
                    return color._Serialize(block);
                });
                break;
            case 7: Type<CPresentFill, CPresentFillCtx>(data + 1, size - 1, form); break;
            case 8: Type<CPresentLine, CPresentLineCtx>(data + 1, size - 1, form); break;
            default: Type<CPresentShape, CPresentShapeCtx>(data + 1, size - 1, form); break;
        }
    });
    return 0;
}
