// Feeds arbitrary bytes to a topic master's form and shape parts: as records 60 and 61,
// and as document text holding "m:topicForm". Records the parts accept write back to
// bytes that read back to the same writing; text never leaves a length outside the
// bounds the reader clamps to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/styles/CPlvMasterNeuronForm.h"
#include "engine/styles/CPlvMasterNeuronShape.h"
#include "fuzz/support/PlvXmlFuzzDoc.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/KwzThrowMode.h"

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

void CheckText(const uint8_t* data, size_t size)
{
    PlvXmlFuzzDoc in(data, size);
    if (!in.Ok())
        return;
    CPlvMasterNeuronForm form;
    form._SerializePLVX(in.block);
    bool inside = form._GetWidth() >= kMinLength && form._GetHeight() >= kMinLength &&
                  Within(form._GetSpacingParent(), 0, kMaxLength) &&
                  Within(form._GetSpacingSiblings(), 0, kMaxLength) &&
                  Within(form._GetTextWrapWidth(), kMinLength, kMaxLength);
    for (uint32_t i = 0; i < 4; ++i)
        inside = inside && Within(form._GetInsideMargin(i), 0, kMaxLength);
    if (!inside)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool previous = KwzSetThrowMode(true);
    CheckRecordRewrite<FormAndShape>(data, size, [](FormAndShape& parts, CKwzDataBlock& block) {
        return parts.form._Serialize(block) && parts.shape._Serialize(block);
    });
    KwzSetThrowMode(previous);
    CheckText(data, size);
    return 0;
}
