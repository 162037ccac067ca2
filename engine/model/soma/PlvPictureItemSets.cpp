#include "engine/model/soma/PlvPictureItemSets.h"

#include <algorithm>
#include <cmath>

#include "engine/model/soma/CPlvSomaPicture.h"
#include "foundation/CKwzRect.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"

namespace {

// A drawing shape's property set, its line, fill and picture parts, and the item that
// gives a part's kind or a picture's data.
constexpr uint32_t kShapeLine = 0x7000;
constexpr uint32_t kShapeFill = 0x7001;
constexpr uint32_t kShapePicture = 0x7004;
constexpr uint32_t kShapeKind = 0x7000;
// A part of kind 0 is not drawn.
constexpr uint32_t kKindNone = 0;

// One side of a size scaled up, stopped at the cap but never below the item's smallest.
int64_t RaisedSide(int64_t side, double scale, int64_t cap)
{
    const double limit = static_cast<double>(std::max<int64_t>(cap, PLVPICTURE_MIN_SIZE));
    return std::llround(std::min(static_cast<double>(side) * scale, limit));
}

// The size the item keeps for the one asked: a smaller side below the item's smallest
// would be ignored, leaving the item its default square whatever the picture's shape.
CKwzSize Raised(const CKwzSize& size, const CKwzSize& cap)
{
    const int64_t shorter = std::min(size.cx, size.cy);
    if (shorter <= 0 || shorter >= PLVPICTURE_MIN_SIZE)
        return size;
    const double scale = static_cast<double>(PLVPICTURE_MIN_SIZE) / static_cast<double>(shorter);
    return CKwzSize(RaisedSide(size.cx, scale, cap.cx), RaisedSide(size.cy, scale, cap.cy));
}

}  // namespace

bool PlvMakePictureItemSets(uint32_t data, IKwzBinDataManager* manager, const CKwzSize& asked, const CKwzSize& cap,
                            CKwzParameterSet& shape, CKwzParameterSet& picture)
{
    const CKwzSize size = Raised(asked, cap);
    shape = KwzCreateParameterSet(PLVSET_SHAPE);
    CKwzParameterSet fill, line, lineFill;
    if (shape.IsEmpty() || !shape.CreateItemSet(kShapeFill, PLVSET_FILL, fill) ||
        !fill.SetUInt(kShapeKind, KWZ_PARAM_UINT8, kKindNone) || !shape.CreateItemSet(kShapeLine, PLVSET_LINE, line) ||
        !line.CreateItemSet(kShapeLine, PLVSET_FILL, lineFill) ||
        !lineFill.SetUInt(kShapeKind, KWZ_PARAM_UINT8, kKindNone) ||
        !shape.CreateItemSet(kShapePicture, PLVSET_SHAPE_PICTURE, picture))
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
