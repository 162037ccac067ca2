// Decoding a picture of 2,000 x 2,000 pixels held in memory as GIF, BMP and TIFF (plain
// and LZW strips), against the same pixels as PNG: the ratio of each kind to PNG is the
// figure. The pictures are made here, the GIF's colours reduced to a 6 x 6 x 6 cube.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <vector>

#include "platform/image/CImageSource.h"
#include "tests/platform/image/support/PictureTestData.h"

namespace {

constexpr int kSide = 2000;

// A smooth picture with some texture, as photographs and clip art have.
uint32_t Colour(int x, int y)
{
    // The unsigned products wrap at 32 bits, and the shift keeps the top four bits of their mix,
    // so the noise is 0 to 15 and the same for a given pixel on every run. All encoders therefore
    // see identical pixels.
    const uint32_t noise = (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) >> 28;
    // Packs red, green and blue as 0xRRGGBB. Red grows with x, green with y and blue along the
    // diagonal. Noise can push red or blue past 255, and the mask then wraps it: at x = 1999 red
    // is 254, and noise of 3 gives 257, stored as 1.
    return uint32_t((x * 255 / kSide + noise) & 0xff) << 16 | uint32_t((y * 255 / kSide) & 0xff) << 8 |
           uint32_t(((x + y) * 127 / kSide + noise) & 0xff);
}

std::vector<uint8_t> Png()
{
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(kSide) * kSide * 3);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const uint32_t c = Colour(x, y);
            // The bytes go in as red, green, blue, the order PNG_FORMAT_RGB expects, with no
            // padding between rows, which is what the row stride of 0 below relies on.
            rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kSide;
    image.height = kSide;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only reports the size needed in size. The second call writes
    // into a buffer of that size and sets size to the bytes written, to which the vector is then
    // cut.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr);
    out.resize(size);
    return out;
}

std::vector<uint8_t> Gif()
{
    plv_test::GifSpec spec;
    spec.screenWidth = spec.width = kSide;
    spec.screenHeight = spec.height = kSide;
    spec.palette.clear();
    // Entry i holds the cube colour whose base-6 digits are i, each digit scaled by 51. Entry 123
    // has digits 3, 2, 3 and so is 0x996699. The 40 entries from 216 on are black and only fill
    // the table to 256.
    for (uint32_t i = 0; i < 256; ++i)
        spec.palette.push_back(i < 216 ? (i / 36 * 51) << 16 | (i / 6 % 6 * 51) << 8 | (i % 6 * 51) : 0);
    spec.indices.clear();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const uint32_t c = Colour(x, y);
            // The inverse of the palette formula, rounding each channel down to a step of 51:
            // 0x996699 gives 3 * 36 + 2 * 6 + 3 = 123. The largest index is 215, so pixels never
            // use the black filler entries.
            spec.indices.push_back(uint8_t((c >> 16 & 0xff) / 51 * 36 + (c >> 8 & 0xff) / 51 * 6 + (c & 0xff) / 51));
        }
    return plv_test::EncodeGif(spec);
}

std::vector<uint8_t> Bmp()
{
    plv_test::BmpSpec spec{kSide, kSide, 24, false, {}};
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            spec.pixels.push_back(Colour(x, y));
    return plv_test::EncodeBmp(spec);
}

std::vector<uint8_t> Tiff(uint16_t compression)
{
    plv_test::TiffSpec spec;
    spec.width = spec.height = kSide;
    spec.compression = compression;
    // Colour fills only the low 24 bits, so the top byte is set here for each pixel.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            spec.pixels.push_back(0xff000000 | Colour(x, y));
    return plv_test::EncodeTiff(spec);
}

void Decode(benchmark::State& state, const std::vector<uint8_t>& data)
{
    for (auto _ : state) {
        // The source is built and destroyed in each pass, so the time covers both the decode and
        // the release of its result.
        const CImageSource source = CImageSource::CreateWithData(data);
        if (!source.HasImage())
            state.SkipWithError("the picture did not decode");
        benchmark::DoNotOptimize(source.Image().Width());
    }
    state.counters["file_bytes"] = double(data.size());
}

void BM_DecodePng(benchmark::State& state)
{
    // Static, so the picture is encoded once even if the library calls this function several times
    // to settle the iteration count. The encoding also stays outside the timed loop.
    static const std::vector<uint8_t> data = Png();
    Decode(state, data);
}

void BM_DecodeGif(benchmark::State& state)
{
    static const std::vector<uint8_t> data = Gif();
    Decode(state, data);
}

void BM_DecodeBmp(benchmark::State& state)
{
    static const std::vector<uint8_t> data = Bmp();
    Decode(state, data);
}

void BM_DecodeTiff(benchmark::State& state)
{
    static const std::vector<uint8_t> data = Tiff(COMPRESSION_NONE);
    Decode(state, data);
}

void BM_DecodeTiffLzw(benchmark::State& state)
{
    // Same pixels as the plain TIFF and only the compression differs, so the gap between the two
    // figures is the cost of LZW.
    static const std::vector<uint8_t> data = Tiff(COMPRESSION_LZW);
    Decode(state, data);
}

}  // namespace

BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeGif)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeTiffLzw)->Unit(benchmark::kMillisecond);
