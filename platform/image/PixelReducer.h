// Shrinks a picture by a whole factor while its rows arrive one at a time: each output
// pixel is the rounded mean of a factor x factor block of input pixels (the blocks at
// the right and bottom edges take what is left), so a large picture shown small never
// needs its full-size pixels in memory at once.
#pragma once

#include <cstdint>
#include <vector>

class PixelReducer {
public:
    // Input of width x height pixels, 4 bytes each; factor 1 or more.
    PixelReducer(int width, int height, int factor);

    int OutputWidth() const { return m_outWidth; }
    int OutputHeight() const { return m_outHeight; }
    // The output size of an input side: the side divided by the factor, rounded up.
    static int ReducedSide(int side, int factor);

    // Takes the next input row of width * 4 bytes; rows past the height are ignored.
    void AddRow(const uint8_t* row);
    // The output rows of OutputWidth() * 4 bytes, once every input row has been added;
    // the reducer is empty afterwards.
    std::vector<uint8_t> TakePixels();

private:
    // Writes the mean of the rows gathered since the last output row.
    void EmitRow();

    int m_width;
    int m_height;
    int m_factor;
    int m_outWidth;
    int m_outHeight;
    int m_rowsIn = 0;
    int m_rowsGathered = 0;
    std::vector<uint64_t> m_sums;
    std::vector<uint8_t> m_pixels;
};
