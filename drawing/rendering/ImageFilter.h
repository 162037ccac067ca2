// Loading, measuring and recolouring pictures for painting, and the fixed answers of the
// designer's image requests. Pictures loaded by id are kept decoded per id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "drawing/rendering/Image.h"
#include "drawing/rendering/ImageTransforms.h"
#include "drawing/rendering/PictureCache.h"
#include "drawing/type/Size.h"

namespace Present::Util {
class View;
}

namespace Present::Rendering {

class ImageFilter {
public:
    // The picture file at the path as a bitmap readied for drawing (_NormalizeImage), with
    // the file's resolution, 0 when it records none; null when the file cannot be read.
    std::unique_ptr<Image> LoadImage(const wchar_t* path) const;
    // The picture the view names for a binary data id; ownFile tells whether that was the
    // picture's own file. Null, ownFile untouched, for id 0 or no view.
    //
    // With the size it is shown at (device pixels), the picture is decoded shrunk as far
    // as it still shows at that size (CImageSource::ReductionToShow); its recorded size
    // stays the file's. The decoded picture is kept for the id and shared by later loads
    // of the same file that it can serve.
    std::unique_ptr<Image> LoadImageById(uint32_t id, Util::View* view, bool& ownFile,
                                         const Type::Size* shown = nullptr) const;
    // Lets go of the kept picture of an id: its data item is gone or was replaced.
    void ForgetPicture(uint32_t id) const { m_pictures.Forget(id); }
    // The bytes of pixels the pictures kept by id hold.
    size_t KeptBytes() const { return m_pictures.HeldBytes(); }
    // The picture's size in units of unitsX and unitsY per inch (a resolution of 0 counts
    // as 96), read from the file's header alone; false, size untouched, when the header
    // cannot be read.
    bool GetImageSize(const wchar_t* path, Type::Size& size, uint32_t unitsX, uint32_t unitsY) const;
    // Replaces the image's picture by its recoloured form; its recorded size stays.
    void Recolor(Image& image, const RecolorSettings& settings) const;
    // Leaves the image as it is.
    void Blur(Image& image, uint32_t radius) const;

    // Image requests of the designer: fixed answers, no effect.
    Image* ImageOperationA(const void* picture, uint32_t color) const;
    Image* ImageOperationB(const wchar_t* path, int32_t a, int32_t b, uint32_t color) const;
    bool ImageOperationC(const void* first, const void* second, uint8_t option) const;
    bool ImageOperationD(const void* first, const void* second, uint8_t option) const;
    bool ImageOperationE(const void* first, const void* second, uint32_t value) const;
    bool ImageOperationF(const void* first, const void* second, uint8_t option, int32_t a, int32_t b,
                         uint8_t index) const;
    bool ImageOperationG(const void* first, const void* second, uint8_t option, int32_t value) const;
    bool ImageOperationH(const void* picture, uint8_t option) const;

private:
    // Pictures by data id; keeping them changes nothing a caller sees but the time.
    mutable PictureCache m_pictures;
};

}  // namespace Present::Rendering
