// The sets a picture item is made from: a drawing shape (set 0x4008) without line or
// fill that holds the picture set (0x4007) with the picture's data, its size and no
// cropping. The picture set is what a picture item is inserted with; the shape is then
// applied to the new item.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class CKwzSize;
class IKwzBinDataManager;

// The cap of a picture that has none: a raised side grows as far as its proportions take it.
inline constexpr int32_t PLVPICTURE_UNCAPPED = INT32_MAX;

// Fills both wrappers (picture is the shape's nested set); false when a set cannot be
// made or filled. The sets hold their own reference to the data. A size whose smaller
// side is below the item's smallest (which the item would ignore, keeping its default
// square) is raised with its proportions until that side reaches it; a side raised
// stops at cap's side, so a capped picture stays within its cap.
bool PlvMakePictureItemSets(uint32_t data, IKwzBinDataManager* manager, const CKwzSize& size, const CKwzSize& cap,
                            CKwzParameterSet& shape, CKwzParameterSet& picture);
