// The entry point of every picture kind's target (PNG and JPEG, GIF, BMP, TIFF), each with
// its own seeds. Any bytes decoded as a picture shown 16 pixels square: decoding either
// gives an image within the size caps or an explanation, never both; reading the header
// alone gives the size and resolution that decoding gives; the decoded image is the
// picture shrunk by the reduction that shows it at that size and, where the full-size
// picture is small enough to decode here too, its pixels are the block means of the
// full-size ones (JPEG data is shrunk inside its decoder, so only the sizes compare); the
// same bytes decode to the same pixels again; and the image can be drawn.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/support/FuzzCheck.h"
#include "platform/graphics/CBitmapContext.h"
#include "platform/image/CImageSource.h"
#include "platform/image/JpegDecoder.h"
#include "platform/image/PixelReducer.h"

namespace {

constexpr int kShown = 16;
// Pictures up to this many pixels are also decoded at full size.
constexpr int64_t kMaxComparedPixels = int64_t(1) << 20;

// The full-size picture agrees with the shrunk one.
void CompareWithFullSize(std::span<const uint8_t> data, const CImageSource& reduced)
{
    const CImageSource full = CImageSource::CreateWithData(data);
    FuzzCheck(full.HasImage() == reduced.HasImage());
    if (!full.HasImage() || IsJpegData(data))
        return;
    const std::vector<uint8_t> pixels = full.Image().CopyPixels();
    PixelReducer reference(full.Width(), full.Height(), reduced.Reduction());
    for (int y = 0; y < full.Height(); ++y)
        reference.AddRow(pixels.data() + size_t(y) * size_t(full.Width()) * 4);
    FuzzCheck(reduced.Image().CopyPixels() == reference.TakePixels());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    const CImageSource measured = CImageSource::MeasureData(bytes);
    FuzzCheck(measured.HasSize() != !measured.Error().empty() && !measured.HasImage());
    const int reduction =
        measured.HasSize() ? CImageSource::ReductionToShow(measured.Width(), measured.Height(), kShown, kShown) : 1;
    const CImageSource source = CImageSource::CreateWithData(bytes, reduction);
    FuzzCheck(source.HasImage() == source.Error().empty());
    if (source.HasImage()) {
        FuzzCheck(measured.HasSize() && source.Width() == measured.Width() && source.Height() == measured.Height());
        FuzzCheck(source.DpiX() == measured.DpiX() && source.DpiY() == measured.DpiY() &&
                  source.HasRecordedDpi() == measured.HasRecordedDpi());
        FuzzCheck(int64_t(source.Width()) * source.Height() <= kMaxImagePixels && source.Reduction() == reduction);
        FuzzCheck(source.Image().Width() == PixelReducer::ReducedSide(source.Width(), reduction) &&
                  source.Image().Height() == PixelReducer::ReducedSide(source.Height(), reduction));
        FuzzCheck(CImageSource::CreateWithData(bytes, reduction).Image().CopyPixels() == source.Image().CopyPixels());
    }
    if (measured.HasSize() && int64_t(measured.Width()) * measured.Height() <= kMaxComparedPixels)
        CompareWithFullSize(bytes, source);
    auto bitmap = CBitmapContext::Create(kShown, kShown);
    bitmap->DrawImage({0, 0, kShown, kShown}, source.Image());
    return 0;
}
