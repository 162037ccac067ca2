// The small pictures the marks draw (knobs, the move zone), loaded from the drawing
// engine's resource folder on first use and kept until the engine stops. A picture that
// cannot be loaded is tried again on the next request.
#pragma once

#include <cstdint>
#include <string>

namespace Present::Rendering {
class Image;
}

namespace Present::Drawing {

enum ResourceImage : uint8_t {
    kKnobSquare = 0,
    kKnobDiamond = 1,
    kKnobRound = 2,
    kKnobRotation = 3,
    kKnobRedRound = 4,
    kKnobRedSquare = 5,
    kKnobSquareSuperior = 6,
    kKnobRoundSuperior = 7,
    kMoveZone = 8,
    // Resize knobs top-left, top-right, bottom-right, bottom-left of a focused frame,
    // then the same four of a plain one.
    kKnobResizeFocused = 9,
    kKnobResizePlain = 13,
    kResourceImageCount = 17,
};

// The file of a picture relative to the resource folder; null past the table.
const wchar_t* _GetResourceName(uint8_t n);
// Picture n from the drawing engine's resource folder; null when it cannot be loaded.
const Rendering::Image* _GetResource(uint8_t n);
// Picture n from the folder, cached like _GetResource.
const Rendering::Image* _LoadResourceImage(const std::wstring& folder, uint8_t n);
void _ReleaseResourceImages();

}  // namespace Present::Drawing
