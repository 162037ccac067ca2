// The item ids and set ids of the parts of a shape's parameter set that the command
// table's rows read and write.
#pragma once

#include <cstdint>

#include "params/sets/CKwzParameterSet.h"

namespace RVParamsetItems {

// The line of a shape, and the colour inside it.
inline constexpr uint32_t kLine = 0x7000;
inline constexpr uint32_t kLineColor = 0x7000;
inline constexpr uint32_t kLineWidth = 0x7001;
inline constexpr uint32_t kLineDash = 0x7003;
inline constexpr uint32_t kLineBeginArrow = 0x7006;
inline constexpr uint32_t kLineEndArrow = 0x7008;
// The fill of a shape; a colour set is laid out as a fill.
inline constexpr uint32_t kFill = 0x7001;
inline constexpr uint32_t kFillType = 0x7000;
inline constexpr uint32_t kFillColor = 0x7001;
inline constexpr uint32_t kFillTransparency = 0x7002;
inline constexpr uint32_t kFillPicture = 0x7004;
// A picture's size.
inline constexpr uint32_t kPictureSize = 0x7001;
inline constexpr uint32_t kPictureWidth = 0x4002;
inline constexpr uint32_t kPictureHeight = 0x4003;

// The set under the id, or none when there is none.
inline CKwzParameterSet Nested(const CKwzParameterSet& set, uint32_t id)
{
    CKwzParameterSet nested;
    set.GetItemSet(id, nested);
    return nested;
}

// The set under the id, made with the set id when there is none yet.
inline CKwzParameterSet NestedOrNew(CKwzParameterSet& set, uint32_t id, uint32_t setID)
{
    CKwzParameterSet nested;
    if (!set.GetItemSet(id, nested))
        set.CreateItemSet(id, setID, nested);
    return nested;
}

}  // namespace RVParamsetItems
