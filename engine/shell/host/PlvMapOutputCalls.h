// The engine calls of the host that write a window's map as an image or PDF file and
// paint it into a print context. Each finds the sheet of the host window through the
// engine.
#pragma once

#include <cstdint>

#include "foundation/KwzTypes.h"

class CGraphicsContext;
class IPlvEngine;

// The codes of the two calls.
inline constexpr uint32_t PLVAPI_WRITE_MAP_IMAGE = 0x180027;
inline constexpr uint32_t PLVAPI_PAINT_MAP_TO_CONTEXT = 0x180030;
// The window shows no sheet.
inline constexpr PRESULT PLVAPI_E_NO_SHEET = static_cast<PRESULT>(0x80004009u);

// Writes the map of the window's sheet as an image at the path within the pixel limits;
// KWZ_S_OK on success. A failure answers KWZ_E_ABORT and removes what the call left at
// the path, so that no partial picture stays; a file the call did not touch (an earlier
// picture when no sheet was found, say) is the user's and stays.
PRESULT PlvApiWriteMapImage(IPlvEngine* engine, int32_t windowID, const wchar_t* path, int32_t widthLimit,
                            int32_t heightLimit);
// The same as a PDF document within the pixel limits, under the same rule on failure.
PRESULT PlvApiWriteMapDocument(IPlvEngine* engine, int32_t windowID, const wchar_t* path, int32_t widthLimit,
                               int32_t heightLimit);
// Paints the map of the window's sheet into the host's print context through the
// window's view; KWZ_S_OK, KWZ_E_ABORT when nothing could be painted, PLVAPI_E_NO_SHEET
// when the window shows no sheet.
PRESULT PlvApiPaintMapToContext(IPlvEngine* engine, int32_t windowID, CGraphicsContext* context);
