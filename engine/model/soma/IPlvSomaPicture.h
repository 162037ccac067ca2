// The kind interface of a picture item (IPlvSoma::GetKindInterface), through which the
// host reads the selected picture: its size, the item's size, the picture record's
// colour adjustments, the frame and the image's data.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPlvSomaPicture : public IUnknown {
public:
    virtual int32_t _GetPictureCX() = 0;
    virtual int32_t _GetPictureCY() = 0;
    virtual int32_t _GetItemWidth() = 0;
    virtual int32_t _GetItemHeight() = 0;
    // Of the picture record of the item's shape; 0 without one.
    virtual uint16_t _GetBrightness() = 0;
    virtual uint16_t _GetContrast() = 0;
    virtual uint8_t _GetRecolor() = 0;
    virtual uint64_t _GetRecolorColor() = 0;
    // The frame: a topic-shape catalogue value.
    virtual uint32_t _GetCatalog() = 0;
    // The binary-data id of the picture record's image; 0 without one.
    virtual uint32_t _GetImageBinDataID() = 0;
};
