// The host's callback table: five folder paths and the 32 entries through which the
// engine calls its host, in the order the host lays them out. The host hands its table
// over at start-up and the engine keeps a copy for the life of the process. An entry the
// host leaves null is never called: each wrapper answers that call's failure instead.
#pragma once

#include <cstdint>
#include <cwchar>

#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/FrameApiDrawGridLines.h"
#include "engine/shell/PlvLoadString.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzPlatform.h"
#include "foundation/KwzSlot.h"

class CGraphicsContext;

// An entry the engine never calls; the host may fill it with anything.
using PLVHOSTUNUSEDPROC = void (*)();

struct VeroRareZorezezar {
    // Folders: the application, the temporary folder, the user's folder (also the
    // program-information folder; the temporary folder serves both without it), the
    // content and the drawing folder.
    const wchar_t* appPath = nullptr;
    const wchar_t* tmpPath = nullptr;
    const wchar_t* usrPath = nullptr;
    const wchar_t* contentsPath = nullptr;
    const wchar_t* presentPath = nullptr;

    PLVFRAMEAPIPROC dispatcher = nullptr;
    PLVHOSTUNUSEDPROC lp2dp = nullptr;
    PLVHOSTUNUSEDPROC dp2lp = nullptr;
    // The screen's dots per inch.
    int32_t (*getDPI)() = nullptr;
    PLVLOADSTRINGPROC loadString = nullptr;
    PLVHOSTUNUSEDPROC setErrorMesgID = nullptr;
    PLVHOSTUNUSEDPROC setWarningMesgID = nullptr;
    PLVHOSTUNUSEDPROC getDefaultQdm = nullptr;
    // A context of the screen to measure text with; given back through releaseCGContext.
    CGraphicsContext* (*getCGContext)() = nullptr;
    // A bitmap context of {width, height} pixels for a paint at the scale in percent.
    CGraphicsContext* (*getCGContextWithSize)(const int32_t* size, int64_t scale) = nullptr;
    // A PDF context writing the file at the path (length in characters).
    CGraphicsContext* (*getCGPDFContext)(int64_t scale, const wchar_t* path, int64_t length) = nullptr;
    // Writes {x, y, width, height} of the bitmap, clipped to it, as the image file.
    bool (*writeImageContext)(CGraphicsContext* context, const wchar_t* path, int64_t length,
                              const int32_t* crop) = nullptr;
    void (*releaseCGContext)(CGraphicsContext* context) = nullptr;
    void (*releaseAndClearCGContext)(CGraphicsContext* context) = nullptr;
    // Finishes the PDF file and releases its context.
    void (*releaseCGPDFContext)(CGraphicsContext* context) = nullptr;
    PLVDRAWGRIDLINESPROC drawGridLines = nullptr;
    // The window's client rectangle {x, y, width, height} in pixels.
    bool (*getClientRect)(int32_t windowID, int32_t* rect) = nullptr;
    // Repaints the rectangle {x, y, width, height} of the window (null: all of it),
    // erasing first when asked.
    void (*invalidateRect)(int32_t windowID, const int32_t* rect, bool erase) = nullptr;
    void (*scrollWindow)(int32_t windowID, int32_t dx, int32_t dy, bool update) = nullptr;
    // The scrollable size {width, height} of the window's content in pixels.
    void (*setContentSize)(int32_t windowID, const int32_t* size) = nullptr;
    // The in-place text box over {x, y, width, height} pixels of the window.
    void (*showTextBox)(int32_t windowID, const int32_t* rect) = nullptr;
    void (*showNextRelationshipMessage)(bool show) = nullptr;
    PLVHOSTUNUSEDPROC showNextFormatPainterMessage = nullptr;
    // The context menu at the pixel point {x, y} of the window.
    void (*showContextMenu)(int32_t windowID, const int32_t* point) = nullptr;
    // The pasteboard's text and picture file; the texts stay the host's.
    bool (*getClipBoard)(const wchar_t** text, const wchar_t** picturePath) = nullptr;
    bool (*setClipBoard)(const wchar_t* text, const wchar_t* picturePath) = nullptr;
    // Whether the pasteboard changed since the engine's last copy or paste.
    int32_t (*getClipBoardStatus)() = nullptr;
    void (*resetClipBoardStatus)() = nullptr;
    // The host's user name into the buffer (at most length characters and a terminator);
    // false when it has none.
    bool (*getUserName)(wchar_t* buffer, int64_t length) = nullptr;
    PLVGETFONTLISTPROC getFontList = nullptr;
    // The font name of a family into the buffer of capacity characters.
    bool (*getFontNameForFamilyName)(const wchar_t* family, wchar_t* name, int64_t capacity) = nullptr;
    // The pointer changed the range: 1 the view lost its focus, 2 the range was
    // activated, 3 in-place topic text editing started, 11 the caret topic changed.
    void (*rangeNotify)(int32_t code) = nullptr;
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

// The host's screen context for measuring; null without one.
inline CGraphicsContext* FrameApiGetCGContext()
{
    auto proc = PlvHostTable::Get().getCGContext;
    return proc != nullptr ? proc() : nullptr;
}

inline void FrameApiReleaseCGContext(CGraphicsContext* context)
{
    if (auto proc = PlvHostTable::Get().releaseCGContext; proc != nullptr)
        proc(context);
}

// The screen's dots per inch; 0 without a host.
inline int32_t FrameApiGetDPI()
{
    auto proc = PlvHostTable::Get().getDPI;
    return proc != nullptr ? proc() : 0;
}

// Engine units (1/7200 inch) per pixel of content at the host's fixed content scale.
inline constexpr int32_t PLV_CONTENT_PIXELS_PER_INCH = 132;
inline constexpr int32_t PLV_ENGINE_UNITS_PER_INCH = 7200;

// Hands the host the window's content size in pixels (engine units converted and
// rounded), then has the whole window repainted. Window 0 is no window (a view drawn
// off screen): nothing is repainted for it.
inline void FrameApiSetContentSize(int32_t windowID, int32_t width, int32_t height)
{
    const VeroRareZorezezar& host = PlvHostTable::Get();
    const int32_t size[2] = {_IntMulDiv(width, PLV_CONTENT_PIXELS_PER_INCH, PLV_ENGINE_UNITS_PER_INCH),
                             _IntMulDiv(height, PLV_CONTENT_PIXELS_PER_INCH, PLV_ENGINE_UNITS_PER_INCH)};
    if (host.setContentSize != nullptr)
        host.setContentSize(windowID, size);
    if (host.invalidateRect != nullptr && windowID != 0)
        host.invalidateRect(windowID, nullptr, false);
}

// The window's client rectangle in pixels; false, the rectangle untouched, without a host
// or when the host fails.
inline bool FrameApiGetClientRect(int32_t windowID, tagRECT& rect)
{
    auto proc = PlvHostTable::Get().getClientRect;
    int32_t box[4] = {};
    if (proc == nullptr || !proc(windowID, box))
        return false;
    rect = tagRECT{box[0], box[1], int64_t{box[0]} + box[2], int64_t{box[1]} + box[3]};
    return true;
}

// Repaints the rectangle of the window in pixels (null: all of it); false without a
// host.
inline bool FrameApiInvalidateRect(int32_t windowID, const tagRECT* rect, bool erase)
{
    auto proc = PlvHostTable::Get().invalidateRect;
    if (proc == nullptr)
        return false;
    if (rect == nullptr) {
        proc(windowID, nullptr, erase);
        return true;
    }
    const int32_t box[4] = {static_cast<int32_t>(rect->left), static_cast<int32_t>(rect->top),
                            static_cast<int32_t>(rect->right - rect->left),
                            static_cast<int32_t>(rect->bottom - rect->top)};
    proc(windowID, box, erase);
    return true;
}

inline void FrameApiScrollWindow_(int32_t windowID, int32_t dx, int32_t dy, bool update)
{
    if (auto proc = PlvHostTable::Get().scrollWindow; proc != nullptr)
        proc(windowID, dx, dy, update);
}

inline void FrameApiRangeNotify(int32_t code)
{
    if (auto proc = PlvHostTable::Get().rangeNotify; proc != nullptr)
        proc(code);
}

inline void FrameApiShowContextMenu(int32_t windowID, const tagPOINT& point)
{
    const int32_t at[2] = {static_cast<int32_t>(point.x), static_cast<int32_t>(point.y)};
    if (auto proc = PlvHostTable::Get().showContextMenu; proc != nullptr)
        proc(windowID, at);
}

// The rectangle {left, top, right, bottom} in pixels, handed over as {x, y, width, height}.
inline void FrameApiShowTextBox(int32_t windowID, const tagRECT& rect)
{
    const int32_t box[4] = {static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top),
                            static_cast<int32_t>(rect.right - rect.left), static_cast<int32_t>(rect.bottom - rect.top)};
    if (auto proc = PlvHostTable::Get().showTextBox; proc != nullptr)
        proc(windowID, box);
}

inline void FrameApiShowNextRelationshipMessage(bool show)
{
    if (auto proc = PlvHostTable::Get().showNextRelationshipMessage; proc != nullptr)
        proc(show);
}
