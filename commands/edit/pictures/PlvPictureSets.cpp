/*
 * Helpers for a picture command's sets: one opens or creates a nested set, one reads the image's
 * size through the binary data manager, and one scales that size to the limits.
 */
#include "commands/edit/pictures/PlvPictureSets.h"

#include "engine/book/IPlvBinDataManager.h"
#include "foundation/CKwzRect.h"
#include "params/sets/CKwzParameterSet.h"

bool PlvOpenItemSet(CKwzParameterSet& outer, uint32_t item, uint32_t setID, CKwzParameterSet& inner)
{
    return outer.GetItemSet(item, inner) || outer.CreateItemSet(item, setID, inner);
}

bool PlvGetPictureSize(const CKwzParameterSet& shape, IPlvBinDataManager* data, int64_t* width, int64_t* height)
{
    CKwzParameterSet image;
    if (data == nullptr || !shape.GetItemSet(PLVPICTURE_ITEM_IMAGE_SET, image))
        return false;
    // Id 0 counts as no image, and on any failure width and height are left unwritten.
    const uint32_t id = image.GetBinData(PLVPICTURE_ITEM_IMAGE);
    CKwzSize size{};
    if (id == 0 || !data->GetDimension(id, size))
        return false;
    *width = size.cx;
    *height = size.cy;
    return true;
}

void PlvFitPictureSize(int64_t* width, int64_t* height)
{
    // The ratio is taken in single precision and the scaled side truncated, so that a
    // picture comes out at the size it always had.
    if (*width > PLVPICTURE_MAX_WIDTH) {
        // A picture of 20000 x 10000 gives ratio 0.5, width 12545 and height 6272 (6272.5
        // truncated).
        const float ratio = static_cast<float>(*height) / static_cast<float>(*width);
        *width = PLVPICTURE_MAX_WIDTH;
        *height = static_cast<int64_t>(static_cast<double>(ratio) * PLVPICTURE_MAX_WIDTH);
    }
    // The height is checked after the width step: 13000 x 26000 first becomes 12545 x 25090, then
    // 5454 x 10909. This step only narrows the width, so the first limit still holds.
    if (*height > PLVPICTURE_MAX_HEIGHT) {
        const float ratio = static_cast<float>(*width) / static_cast<float>(*height);
        *height = PLVPICTURE_MAX_HEIGHT;
        *width = static_cast<int64_t>(static_cast<double>(ratio) * PLVPICTURE_MAX_HEIGHT);
    }
}
