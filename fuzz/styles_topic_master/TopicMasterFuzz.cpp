// Feeds arbitrary bytes to a topic master's form and shape parts: as records 60 and 61,
// and as document text holding "m:topicForm" and "m:topicShape". Records the parts
// accept write back to bytes that read back to the same writing; text never leaves a
// length outside the bounds the reader clamps to, and what it gives writes elements
// that read back to the same elements.
#include <cstddef>
#include <cstdint>

#include "engine/files/CPlvIdentityShapeMapper.h"
#include "engine/styles/masters/CPlvMasterNeuronForm.h"
#include "engine/styles/masters/CPlvMasterNeuronShape.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/PlvXmlFuzzDoc.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr int32_t kMinLength = 283;
constexpr int32_t kMaxLength = 336756;

bool Within(int32_t value, int32_t min, int32_t max)
{
    return value >= min && value <= max;
}

// The two parts as records 60 and 61 store them, one after the other.
struct FormAndShape {
    CPlvMasterNeuronForm form;
    CPlvMasterNeuronShape shape;
};

// What the text gives stays within the bounds the reader clamps to.
void CheckBounds(const FormAndShape& parts)
{
    const CPlvMasterNeuronForm& form = parts.form;
    bool inside = form._GetWidth() >= kMinLength && form._GetHeight() >= kMinLength &&
                  Within(form._GetSpacingParent(), 0, kMaxLength) &&
                  Within(form._GetSpacingSiblings(), 0, kMaxLength) &&
                  Within(form._GetTextWrapWidth(), kMinLength, kMaxLength);
    for (uint32_t i = 0; i < 4; ++i)
        inside = inside && Within(form._GetInsideMargin(i), 0, kMaxLength);
    FuzzCheck(inside);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool previous = KwzSetThrowMode(true);
    CheckRecordRewrite<FormAndShape>(data, size, [](FormAndShape& parts, CKwzDataBlock& block) {
        return parts.form._Serialize(block) && parts.shape._Serialize(block);
    });
    KwzSetThrowMode(previous);
    CPlvIdentityShapeMapper mapper;
    CheckXmlRewrite<FormAndShape, CPlvXMLBlock>(
        data, size,
        [&](FormAndShape& parts, CPlvXMLBlock& block) {
            block.SetShapeMapperCtx(&mapper);
            parts.form._SerializePLVX(block);
            parts.shape._SerializePLVX(block);
        },
        CheckBounds);
    return 0;
}
