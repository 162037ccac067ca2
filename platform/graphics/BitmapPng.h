// A bitmap's pixels written as a PNG file.
#pragma once

#include <cstdint>
#include <string>

class CBitmapContext;

// Writes the crop {x, y, width, height} of the bitmap, clipped to it, as a PNG file at
// the path; false when nothing of the crop lies in the bitmap or the file cannot be
// written.
bool PlvWriteBitmapPng(const CBitmapContext& bitmap, const std::string& path, const int32_t* crop);
