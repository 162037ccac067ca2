// The host's callback table: the entries through which the engine asks the host for a
// drawing context to write a map as an image or a PDF file, to write and release it, and
// for the user's name. The engine bridge installs the host's copy when the host starts
// the engine.
#pragma once

#include <cstdint>
#include <cwchar>

#include "foundation/CKwzRect.h"
#include "foundation/KwzSlot.h"

class CGraphicsContext;

struct VeroRareZorezezar {
    // A bitmap context of {width, height} pixels for a paint at the scale in percent.
    CGraphicsContext* (*getCGContextWithSize)(const int32_t* size, int64_t scale) = nullptr;
    // A PDF context writing the file at the path (length in characters).
    CGraphicsContext* (*getCGPDFContext)(int64_t scale, const wchar_t* path, int64_t length) = nullptr;
    // Writes {x, y, width, height} of the bitmap, clipped to it, as the image file.
    bool (*writeImageContext)(CGraphicsContext* context, const wchar_t* path, int64_t length,
                              const int32_t* crop) = nullptr;
    void (*releaseAndClearCGContext)(CGraphicsContext* context) = nullptr;
    // Finishes the PDF file and releases its context.
    void (*releaseCGPDFContext)(CGraphicsContext* context) = nullptr;
    // The host's user name into the buffer (at most length characters and a terminator);
    // false when it has none.
    bool (*getUserName)(wchar_t* buffer, int64_t length) = nullptr;
};

// The installed table; every entry null before the host installs one.
struct PlvHostTable : KwzSlot<VeroRareZorezezar, PlvHostTable> {};

// A bitmap context of the pixel size; null without a host or when the host makes none.
inline CGraphicsContext* FrameApiCreateContext(const CKwzSize& size, int32_t scale)
{
    const int32_t pixels[2] = {static_cast<int32_t>(size.cx), static_cast<int32_t>(size.cy)};
    auto proc = PlvHostTable::Get().getCGContextWithSize;
    return proc != nullptr ? proc(pixels, scale) : nullptr;
}

// Writes the crop rectangle {left, top, right, bottom} of the bitmap as the image file.
inline bool FrameApiWriteImageContext(CGraphicsContext* context, const wchar_t* path, const CKwzRect& crop)
{
    const int32_t rect[4] = {static_cast<int32_t>(crop.left), static_cast<int32_t>(crop.top),
                             static_cast<int32_t>(crop.Width()), static_cast<int32_t>(crop.Height())};
    auto proc = PlvHostTable::Get().writeImageContext;
    return proc != nullptr && proc(context, path, static_cast<int64_t>(std::wcslen(path)), rect);
}

inline void FrameApiReleaseContext(CGraphicsContext* context)
{
    if (auto proc = PlvHostTable::Get().releaseAndClearCGContext; proc != nullptr)
        proc(context);
}

inline CGraphicsContext* FrameApiCreatePDFContext(int32_t scale, const wchar_t* path)
{
    auto proc = PlvHostTable::Get().getCGPDFContext;
    return proc != nullptr ? proc(scale, path, static_cast<int64_t>(std::wcslen(path))) : nullptr;
}

inline void FrameApiReleasePDFContext(CGraphicsContext* context)
{
    if (auto proc = PlvHostTable::Get().releaseCGPDFContext; proc != nullptr)
        proc(context);
}
