// The engine's line to its host frame: requests that only the host can act on (such as
// scheduling the formatting of a sheet) go through one dispatcher callback, which the
// engine bridge installs when the host starts the engine.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

// Asks the host to schedule the formatting of a sheet: null pointer, the sheet id as word.
inline constexpr uint32_t PLV_FRAMEAPI_SCHEDULE_FORMAT = 0x40013;
// Asks the host for the zoom of a window in thousandths (1000 is 100 %): pointer to the
// unsigned value the host fills, the window id as word.
inline constexpr uint32_t PLV_FRAMEAPI_GET_ZOOM = 0x42020;

// The host's dispatcher: (request code, pointer, word) → the host's answer.
using PLVFRAMEAPIPROC = int64_t (*)(uint32_t code, void* pointer, uint64_t word);

// The installed dispatcher; null before the host installs one and after it leaves.
struct PlvFrameApiProc : KwzSlot<PLVFRAMEAPIPROC, PlvFrameApiProc> {};

// Forwards the request to the host's dispatcher; 0 when no host is installed.
inline int64_t FrameApiDispatcher(uint32_t code, void* pointer, uint64_t word)
{
    PLVFRAMEAPIPROC proc = PlvFrameApiProc::Get();
    return proc != nullptr ? proc(code, pointer, word) : 0;
}

// The zoom of the host's window into *zoom, which keeps its value when the host does not
// answer; true when the host's answer has bit 31 clear.
inline bool FrameApiGetZoom(int32_t windowID, uint32_t* zoom)
{
    const int64_t answer =
        FrameApiDispatcher(PLV_FRAMEAPI_GET_ZOOM, zoom, static_cast<uint64_t>(static_cast<uint32_t>(windowID)));
    return (answer & 0x80000000) == 0;
}

// The host's font list: the XML text of a parameter set (id 12284) holding the string
// array 16385 (every font family the host offers, sorted) and 16386 (the families that
// show Chinese, Japanese or Korean text). The text stays the host's, valid until the
// next request. False, with nothing answered, when the host has none.
using PLVGETFONTLISTPROC = bool (*)(const wchar_t** text, uint32_t* length);

// The installed font list; null before the host installs one and after it leaves.
struct PlvGetFontListProc : KwzSlot<PLVGETFONTLISTPROC, PlvGetFontListProc> {};

inline bool FrameApiGetFontList(const wchar_t** text, uint32_t* length)
{
    *text = nullptr;
    *length = 0;
    PLVGETFONTLISTPROC proc = PlvGetFontListProc::Get();
    return proc != nullptr && proc(text, length) && *text != nullptr;
}
