/*
 * Turns a picture number into a loaded image: the number picks a file name from a table, the name
 * is appended to a folder, and the result is kept in a static slot for later requests. The slot is
 * found by number alone, so once a picture is loaded, a request naming another folder gets the
 * same one. Callers only borrow the pointers.
 */
#include "drawing/paint/ResourceImages.h"

#include <memory>

#include "drawing/paint/DrawingEngine.h"
#include "drawing/rendering/ImageFilter.h"
#include "drawing/rendering/RenderingEngine.h"

namespace Present::Drawing {

namespace {

// Indexed by ResourceImage, so the order must follow the enum: kKnobResizePlain is 13, and entry
// 13 is knob_resize_subLT.png.
constexpr const wchar_t* kNames[kResourceImageCount] = {
    L"/knob/knob_square.png",          L"/knob/knob_diamond.png",        L"/knob/knob_round.png",
    L"/knob/knob_rotation.png",        L"/knob/knob_redround.png",       L"/knob/knob_redsquare.png",
    L"/knob/knob_square_superior.png", L"/knob/knob_round_superior.png", L"/ux/movezone.png",
    L"/knob/knob_resizeLT.png",        L"/knob/knob_resizeRT.png",       L"/knob/knob_resizeRB.png",
    L"/knob/knob_resizeLB.png",        L"/knob/knob_resize_subLT.png",   L"/knob/knob_resize_subRT.png",
    L"/knob/knob_resize_subRB.png",    L"/knob/knob_resize_subLB.png",
};

std::unique_ptr<Rendering::Image>& Cached(uint8_t n)
{
    static std::unique_ptr<Rendering::Image> images[kResourceImageCount];
    return images[n];
}

}  // namespace

const wchar_t* _GetResourceName(uint8_t n)
{
    return n < kResourceImageCount ? kNames[n] : nullptr;
}

const Rendering::Image* _LoadResourceImage(const std::wstring& folder, uint8_t n)
{
    if (n >= kResourceImageCount)
        return nullptr;
    std::unique_ptr<Rendering::Image>& cached = Cached(n);
    if (!cached)
        cached = Rendering::GetImageFilter().LoadImage((folder + kNames[n]).c_str());
    return cached.get();
}

const Rendering::Image* _GetResource(uint8_t n)
{
    return _LoadResourceImage(GetDrawingEngine().GetResourceManager().GetFolder(), n);
}

// Deletes the images, so pointers handed out earlier are dead afterwards.
void _ReleaseResourceImages()
{
    for (uint8_t n = 0; n < kResourceImageCount; ++n)
        Cached(n).reset();
}

}  // namespace Present::Drawing
