// The parts of a picture command's set (the picture item's properties and its drawing
// shape, whose image is binary data of the engine) and the largest size a new picture
// takes.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class IPlvBinDataManager;

// Items of the command's set, of the picture item's properties and of the shape set.
inline constexpr uint32_t PLVPICTURE_ITEM_PROPERTIES = 0x7001;
inline constexpr uint32_t PLVPICTURE_ITEM_SHAPE = 0x7002;
inline constexpr uint32_t PLVPICTURE_ITEM_WIDTH = 0x4002;
inline constexpr uint32_t PLVPICTURE_ITEM_HEIGHT = 0x4003;
inline constexpr uint32_t PLVPICTURE_ITEM_IMAGE_SET = 0x7004;
inline constexpr uint32_t PLVPICTURE_ITEM_IMAGE = 0x7000;
// A new picture is at most 230 x 200 screen pixels at 132 pixels per inch, in 1/7200
// inch.
inline constexpr int64_t PLVPICTURE_MAX_WIDTH = (230 * 7200 + 66) / 132;
inline constexpr int64_t PLVPICTURE_MAX_HEIGHT = (200 * 7200 + 66) / 132;

// The nested set under the item, made with the set id when missing; false when neither.
bool PlvOpenItemSet(CKwzParameterSet& outer, uint32_t item, uint32_t setID, CKwzParameterSet& inner);
// The image's natural size (1/7200 inch) from the shape set's image id; false without an
// image id or when the manager cannot measure it.
bool PlvGetPictureSize(const CKwzParameterSet& shape, IPlvBinDataManager* data, int64_t* width, int64_t* height);
// Scales the size down, keeping its proportions, until it fits the largest new picture.
void PlvFitPictureSize(int64_t* width, int64_t* height);
