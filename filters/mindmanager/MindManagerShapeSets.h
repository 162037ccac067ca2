// The nested sets of a shape format as the importer's readers fill them: the line with
// its paint, the fill and its picture.
#pragma once

#include <cstdint>

#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace MmShapeSets {

inline constexpr uint32_t kFormatLine = 0x7000;
inline constexpr uint32_t kFormatFill = 0x7001;
inline constexpr uint32_t kLinePaint = 0x7000;
inline constexpr uint32_t kPaintKind = 0x7000;
inline constexpr uint32_t kPaintColor = 0x7001;
inline constexpr uint32_t kFillTransparency = 0x7002;
inline constexpr uint32_t kFillPicture = 0x7004;
inline constexpr uint32_t kPictureData = 0x7000;
inline constexpr uint32_t kPictureMode = 0x7001;
inline constexpr uint32_t kKindNone = 0;
inline constexpr uint32_t kKindSolid = 1;
inline constexpr uint32_t kKindPicture = 3;

// The nested set, made when the format holds none yet.
inline bool Nested(CKwzParameterSet& parent, uint32_t item, uint32_t setId, CKwzParameterSet& out)
{
    return parent.GetItemSet(item, out) || parent.CreateItemSet(item, setId, out);
}

inline bool LinePaint(CKwzParameterSet& format, CKwzParameterSet& paint)
{
    CKwzParameterSet line;
    return Nested(format, kFormatLine, PLVSET_LINE, line) && Nested(line, kLinePaint, PLVSET_FILL, paint);
}

}  // namespace MmShapeSets
