// Arbitrary bytes as the binary form of a parameter set given to a generic shape object's
// properties, as creating or editing one gives them: the rows (placement bits, offsets,
// sizes, margins, hold) and the text control's items. Whatever the object takes, it
// answers as a set that, given to a new object, makes it answer an equivalent set.
#include <cstdint>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ParamFuzzInput.h"
#include "params/forms/KwzParamSetBinary.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/model/support/ShapeTestKinds.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

// An object that lets go of what it holds when it goes.
class Object : public CPlvGenShapeObject {
public:
    ~Object() override { _ReleaseCtrl(nullptr); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ParaShapeEnv env;
    static ScopedTestShapeKind kind;
    CKwzParameterSet input(KwzCreateParameterSet(0), false);
    if (!ReadArchiveInput(data, size, [&](CKwzArchive& archive) {
            return KwzParamSetLoad(archive, input, nullptr, nullptr, nullptr);
        }))
        return 0;
    Object read;
    if (!read._SetProperty(input))
        return 0;
    CKwzParameterSet answered(KwzCreateParameterSet(0), false);
    FuzzCheck(read._GetProperty(answered));
    Object again;
    FuzzCheck(again._SetProperty(answered));
    CKwzParameterSet answeredAgain(KwzCreateParameterSet(0), false);
    FuzzCheck(again._GetProperty(answeredAgain));
    FuzzCheck(answeredAgain.IsEquivalent(answered, nullptr) && answered.IsEquivalent(answeredAgain, nullptr));
    return 0;
}
