// The entry through which the text model asks for a list to be laid out. The formatter
// lives above the text model and installs itself here when the engine starts; until one
// is installed a request is answered as failed, so callers keep their old layout.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

class CPlvList;
class CPlvUserPgnCtx;

// Answers of a layout request.
inline constexpr int32_t PLVFORMAT_FAILED = -1;
inline constexpr int32_t PLVFORMAT_NOTHING_TO_DO = 1;
inline constexpr int32_t PLVFORMAT_NOTHING_PLACED = 3;

// Mode bits of a request.
inline constexpr uint32_t PLVFORMAT_PAGE = 0x2;       // lay out one page
inline constexpr uint32_t PLVFORMAT_CONTINUED = 0x8;  // the page continues an earlier one

// (list, mode, first column or page, context or null, page-break array or null).
using PLVLISTFORMATTER = int32_t (*)(CPlvList* list, uint32_t mode, int32_t first, CPlvUserPgnCtx* ctx, void* breaks);

// The installed formatter; null before the engine installs one and after it leaves.
struct PlvListFormatter : KwzSlot<PLVLISTFORMATTER, PlvListFormatter> {};

// Lays the list out from the first column or page. -1 without a list or a formatter.
inline int32_t PlvListFormatting(CPlvList* list, uint32_t mode, int32_t first, CPlvUserPgnCtx* ctx, void* breaks)
{
    PLVLISTFORMATTER formatter = PlvListFormatter::Get();
    if (list == nullptr || formatter == nullptr)
        return PLVFORMAT_FAILED;
    return formatter(list, mode, first, ctx, breaks);
}
