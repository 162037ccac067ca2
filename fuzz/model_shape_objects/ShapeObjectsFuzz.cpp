// Feeds arbitrary bytes to the record form of a generic shape object as a paragraph
// holds it: record 40 with the header pass, then one level deeper the body (the property
// set, the caption's paragraph list, which may hold shape objects itself, and record 126
// with the drawing component). A test drawing kind is registered, as a drawing program
// would register its kinds. Whatever is read, written and read back must carry the same
// settings, caption text and drawing component.
#include <cstdint>
#include <string>

#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeComponent.h"
#include "engine/text/list/CPlvCaption.h"
#include "foundation/CKwzStringW.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ParaListChecks.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/model/support/ShapeTestKinds.h"
#include "tests/engine/text/support/ParaShapeEnv.h"

namespace {

constexpr uint32_t kCtrlRecord = 40;

// An object that lets go of what it read when it goes.
class Object : public CPlvGenShapeObject {
public:
    ~Object() override { _ReleaseCtrl(nullptr); }
};

bool Serialize(Object& object, CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block.BeginRecord(kCtrlRecord);
        object._Archive(block, true);
        block.EndRecord();
    } else {
        if (block.ReadRecord(kCtrlRecord) != kCtrlRecord)
            return false;
        object._Archive(block, true);
        block.EndRecord();
    }
    block.IncLevel();
    object._Archive(block, false);
    block.DecLevel();
    if (CPlvList* caption = object._GetCaption())
        CheckParaList(*caption);
    return true;
}

std::wstring CaptionText(const Object& object)
{
    CKwzStringW text;
    if (const CPlvList* caption = object._GetCaption())
        caption->_GetText(text, 0);
    return static_cast<const wchar_t*>(text);
}

bool SameRoot(CPlvShapeComponent* a, CPlvShapeComponent* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    int32_t acx = 0;
    int32_t acy = 0;
    int32_t bcx = 0;
    int32_t bcy = 0;
    a->_GetCurrentSize(&acx, &acy);
    b->_GetCurrentSize(&bcx, &bcy);
    return a->_GetCtrlID() == b->_GetCtrlID() && a->_GetPosition() == b->_GetPosition() &&
           a->_GetOrgWidth() == b->_GetOrgWidth() && a->_GetOrgHeight() == b->_GetOrgHeight() && acx == bcx &&
           acy == bcy && a->_GetRotateAngle() == b->_GetRotateAngle() &&
           a->_GetRotateCenter() == b->_GetRotateCenter() &&
           (a->_GetFlags() | PLVSHAPE_FLAG_MATRIX_DIRTY) == (b->_GetFlags() | PLVSHAPE_FLAG_MATRIX_DIRTY) &&
           a->_GetRenderInfo()._GetCount() == b->_GetRenderInfo()._GetCount();
}

bool Same(const Object& ca, const Object& cb)
{
    auto& a = const_cast<Object&>(ca);
    auto& b = const_cast<Object&>(cb);
    for (int side = 0; side < 4; ++side)
        if (a._GetMargin(side) != b._GetMargin(side))
            return false;
    return a._GetFlags() == b._GetFlags() && a._GetVertOffset() == b._GetVertOffset() &&
           a._GetHorzOffset() == b._GetHorzOffset() && a._GetWidth() == b._GetWidth() &&
           a._GetHeight() == b._GetHeight() && a._GetZOrder() == b._GetZOrder() && a._GetItemID() == b._GetItemID() &&
           a._GetHoldAnchorAndSO() == b._GetHoldAnchorAndSO() && a._HasCaption() == b._HasCaption() &&
           CaptionText(a) == CaptionText(b) && SameRoot(a._GetRootComponent(), b._GetRootComponent());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ParaShapeEnv env;
    static ScopedTestShapeKind kind;
    const bool previous = KwzSetThrowMode(true);
    CheckRecordRoundTrip<Object>(data, size, Serialize, Same);
    KwzSetThrowMode(false);
    Object quiet;
    ReadRecordInput(data, size, [&](CKwzDataBlock& block) { Serialize(quiet, block); });
    KwzSetThrowMode(previous);
    return 0;
}
