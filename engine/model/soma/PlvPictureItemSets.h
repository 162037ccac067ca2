// The sets a picture item is made from: a drawing shape (set 0x4008) without line or
// fill that holds the picture set (0x4007) with the picture's data, its size and no
// cropping. The picture set is what a picture item is inserted with; the shape is then
// applied to the new item.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class CKwzSize;
class IKwzBinDataManager;

// Fills both wrappers (picture is the shape's nested set); false when a set cannot be
// made or filled. The sets hold their own reference to the data.
bool PlvMakePictureItemSets(uint32_t data, IKwzBinDataManager* manager, const CKwzSize& size, CKwzParameterSet& shape,
                            CKwzParameterSet& picture);
