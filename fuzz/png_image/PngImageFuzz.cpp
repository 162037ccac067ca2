// PNG data of any bytes: decoding either gives an image within the size limits or an
// explanation, and the image can be drawn.
#include "platform/graphics/CBitmapContext.h"
#include "platform/image/CImageSource.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CImageSource source = CImageSource::CreateWithData({data, size});
    if (source.HasImage() != source.Error().empty() || int64_t(source.Width()) * source.Height() > kMaxImagePixels)
        std::abort();
    auto bitmap = CBitmapContext::Create(16, 16);
    bitmap->DrawImage({0, 0, 16, 16}, source.Image());
    return 0;
}
