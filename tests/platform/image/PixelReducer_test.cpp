/*
 * Checks PixelReducer by feeding it small pictures a row at a time and comparing what it hands
 * back with block means worked out directly from the same pixels. Picture makes the input and
 * Reference the expected bytes, so the two sides share nothing but the source picture. The second
 * test needs no reference, since it checks a property of the pixels and the size of the result.
 */
#include "platform/image/PixelReducer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Rows of width x height pixels whose four bytes each follow from the position.
std::vector<uint8_t> Picture(int width, int height)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                pixels.push_back(uint8_t((x * 37 + y * 11 + c * 60) % 256));
    return pixels;
}

// The rounded mean of each block, worked out pixel by pixel.
std::vector<uint8_t> Reference(const std::vector<uint8_t>& pixels, int width, int height, int factor)
{
    std::vector<uint8_t> out;
    for (int top = 0; top < height; top += factor)
        for (int left = 0; left < width; left += factor)
            for (int c = 0; c < 4; ++c) {
                // Only pixels inside the picture are counted, so a partial block is divided by its
                // real size. In the 7 x 5 case with factor 4 the last block has 3 pixels; its
                // first bytes 192, 229 and 10 sum to 431, and (431 + 1) / 3 gives 144.
                unsigned sum = 0, count = 0;
                for (int y = top; y < height && y < top + factor; ++y)
                    for (int x = left; x < width && x < left + factor; ++x, ++count)
                        sum += pixels[size_t(y * width + x) * 4 + c];
                out.push_back(uint8_t((sum + count / 2) / count));
            }
    return out;
}

TEST(PixelReducer, EachPixelIsTheRoundedMeanOfItsBlock)
{
    struct Case {
        const char* name;
        int width, height, factor;
        int outWidth, outHeight;
    } cases[] = {
        {"factor 1 copies", 3, 2, 1, 3, 2},
        {"whole blocks", 8, 4, 2, 4, 2},
        {"partial blocks at the right and bottom", 7, 5, 4, 2, 2},
        {"one block larger than the picture", 3, 3, 16, 1, 1},
        {"a single row", 9, 1, 4, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> pixels = Picture(c.width, c.height);
        PixelReducer reducer(c.width, c.height, c.factor);
        EXPECT_EQ(reducer.OutputWidth(), c.outWidth);
        EXPECT_EQ(reducer.OutputHeight(), c.outHeight);
        for (int y = 0; y < c.height; ++y)
            reducer.AddRow(pixels.data() + size_t(y * c.width) * 4);
        EXPECT_EQ(reducer.TakePixels(), Reference(pixels, c.width, c.height, c.factor));
    }
}

TEST(PixelReducer, PremultipliedPixelsStayPremultipliedAndRowsPastTheEndAreIgnored)
{
    // Colour equal to alpha everywhere: the mean keeps it so, however it rounds.
    std::vector<uint8_t> pixels;
    // The largest value is 14 * 17 + 1 = 239, so no byte wraps and neighbouring pixels differ.
    for (int i = 0; i < 5 * 3; ++i)
        for (int c = 0; c < 4; ++c)
            pixels.push_back(uint8_t(i * 17 + 1));
    PixelReducer reducer(5, 3, 2);
    for (int y = 0; y < 3; ++y)
        reducer.AddRow(pixels.data() + size_t(y * 5) * 4);
    // A fourth row for a picture of three: the output must still be 3 x 2 pixels, both sides of 5
    // x 3 being halved and rounded up.
    reducer.AddRow(pixels.data());
    const std::vector<uint8_t> out = reducer.TakePixels();
    ASSERT_EQ(out.size(), size_t(3 * 2 * 4));
    for (size_t i = 0; i < out.size(); i += 4)
        EXPECT_TRUE(out[i] == out[i + 3] && out[i + 1] == out[i + 3] && out[i + 2] == out[i + 3]) << i;
}

}  // namespace
