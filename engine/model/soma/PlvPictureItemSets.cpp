#include "engine/model/soma/PlvPictureItemSets.h"

#include "engine/model/soma/CPlvSomaPicture.h"
#include "foundation/CKwzRect.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

// A drawing shape's property set, its line, fill and picture parts, and the item that
// gives a part's kind or a picture's data.
constexpr uint32_t kShapeSet = 0x4008;
constexpr uint32_t kShapeLine = 0x7000;
constexpr uint32_t kShapeFill = 0x7001;
constexpr uint32_t kShapePicture = 0x7004;
constexpr uint32_t kShapeFillSet = 0x4003;
constexpr uint32_t kShapeLineSet = 0x4004;
constexpr uint32_t kShapePictureSet = 0x4007;
constexpr uint32_t kShapeKind = 0x7000;
// A part of kind 0 is not drawn.
constexpr uint32_t kKindNone = 0;

}  // namespace

bool PlvMakePictureItemSets(uint32_t data, IKwzBinDataManager* manager, const CKwzSize& size, CKwzParameterSet& shape,
                            CKwzParameterSet& picture)
{
    shape = KwzCreateParameterSet(kShapeSet);
    CKwzParameterSet fill, line, lineFill;
    if (shape.IsEmpty() || !shape.CreateItemSet(kShapeFill, kShapeFillSet, fill) ||
        !fill.SetUInt(kShapeKind, KWZ_PARAM_UINT8, kKindNone) ||
        !shape.CreateItemSet(kShapeLine, kShapeLineSet, line) ||
        !line.CreateItemSet(kShapeLine, kShapeFillSet, lineFill) ||
        !lineFill.SetUInt(kShapeKind, KWZ_PARAM_UINT8, kKindNone) ||
        !shape.CreateItemSet(kShapePicture, kShapePictureSet, picture))
        return false;
    if (!picture.SetBinData(kShapeKind, data, manager) ||
        !picture.SetInt(PLVPICTURE_ITEM_CX, KWZ_PARAM_ULONG, size.cx) ||
        !picture.SetInt(PLVPICTURE_ITEM_CY, KWZ_PARAM_ULONG, size.cy))
        return false;
    for (uint32_t crop = PLVPICTURE_ITEM_MARGIN_LEFT; crop < PLVPICTURE_ITEM_MARGIN_LEFT + 4; ++crop)
        if (!picture.SetInt(crop, KWZ_PARAM_INT16, 0))
            return false;
    return true;
}
