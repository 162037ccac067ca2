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

// Asks the host to show the pane of an item: pointer to the uint32_t kind code of the
// item ('#so9' hyperlink, '#so:' note, '#so;' attachment), the window id as word.
inline constexpr uint32_t PLV_FRAMEAPI_ITEM_PANE = 0x40002;
// Hands the host the tooltip of what lies under the pointer: pointer to a
// PLVTOOLTIPRECORD, the window id as word; the host answers 0 when it took it.
inline constexpr uint32_t PLV_FRAMEAPI_TOOLTIP = 0x42023;
// Asks the host to show a cursor: pointer to the int32_t cursor number, the window id as
// word.
inline constexpr uint32_t PLV_FRAMEAPI_CURSOR = 0x40004;
// Asks the host to show an on-screen hint in a window: pointer to the int32_t message
// number (PLV_ONSCREEN_*), the window id as word.
inline constexpr uint32_t PLV_FRAMEAPI_SHOW_HINT = 0x40008;
// Asks the host to show an on-screen message in a window: pointer to a PLVONSCREENTEXT,
// the window id as word.
inline constexpr uint32_t PLV_FRAMEAPI_SHOW_MESSAGE = 0x40009;
// Asks the host to scroll and zoom a window: pointer to a PLVSCROLLZOOMRECORD, the
// window id as word.
inline constexpr uint32_t PLV_FRAMEAPI_SCROLL_ZOOM = 0x4000C;
// Starts, replaces or removes a host timer: pointer to a PLVTIMERRECORD, the window id as
// word.
inline constexpr uint32_t PLV_FRAMEAPI_TIMER = 0x40011;
// Asks the host to bring a window's user interface up to date: the window id as word.
inline constexpr uint32_t PLV_FRAMEAPI_UPDATE_UI = 0x40012;
// The scroll point and the pointer position of a window in pixels: pointer to the
// tagPOINT the host fills, the window id as word.
inline constexpr uint32_t PLV_FRAMEAPI_GET_SCROLL_POINT = 0x4201F;
inline constexpr uint32_t PLV_FRAMEAPI_GET_MOUSE_POINT = 0x42022;
// Asks whether the host's pasteboard holds a string (0x42017) or a picture (0x42018):
// pointer to a uint8_t the host sets to 1 for yes, 0 as word.
inline constexpr uint32_t PLV_FRAMEAPI_PASTEBOARD_HAS_TEXT = 0x42017;
inline constexpr uint32_t PLV_FRAMEAPI_PASTEBOARD_HAS_PICTURE = 0x42018;
// Sets the zoom of a window in thousandths: pointer to the unsigned value, the window id
// as word.
inline constexpr uint32_t PLV_FRAMEAPI_SET_ZOOM = 0x42021;

// The text filters' requests, each with a PParamChar as pointer. Text the host puts into
// a record stays valid until its next request; the engine copies it at once.
// The text import dialog: the record holds the option set's XML text, the file's path
// is the word. On OK the host answers 0 with the edited set's XML text in the record;
// on cancel it answers PLV_FRAMEAPI_CANCELLED and leaves the record as it was.
inline constexpr uint32_t PLV_FRAMEAPI_TEXT_IMPORT_DIALOG = 0x4000B;
// Narrow text to wide text: the record's bytes (zero-terminated) in the encoding whose
// number is the word; the host sets the wide text, or leaves it null when it cannot.
inline constexpr uint32_t PLV_FRAMEAPI_NARROW_TO_WIDE = 0x4000D;
// Wide text (length characters) to the bytes of the encoding whose number is the word:
// the host sets the bytes and their count in length, or no bytes and 0.
inline constexpr uint32_t PLV_FRAMEAPI_WIDE_TO_NARROW = 0x4000E;
// Re-encodes a file below the engine's temporary folder from UTF-8 into the encoding
// whose number is the word: the record's wide text is the path.
inline constexpr uint32_t PLV_FRAMEAPI_REENCODE_FILE = 0x4000F;
// The text export dialog, as the import dialog with 0 as the word.
inline constexpr uint32_t PLV_FRAMEAPI_TEXT_EXPORT_DIALOG = 0x40010;
// The host's answer to a cancelled dialog.
inline constexpr int64_t PLV_FRAMEAPI_CANCELLED = 0x80004004;

// The record the text filters exchange with the host.
struct PParamChar {
    // Characters of the wide text, or bytes of the narrow text.
    uint32_t length = 0;
    const char* bytes = nullptr;
    const wchar_t* text = nullptr;
};

// An on-screen message: a title and a text below it, either may be left out; lengths in
// characters.
struct PLVONSCREENTEXT {
    const wchar_t* title = nullptr;
    uint64_t titleLength = 0;
    const wchar_t* text = nullptr;
    uint64_t length = 0;
};

struct PLVTIMERRECORD {
    uint32_t uid = 0;
    // 1 starts or replaces the timer, 0 removes it.
    uint8_t enable = 0;
    // Milliseconds; not set when removing.
    uint32_t interval = 0;
};

// A record with control id 0, kind 0 or an empty text closes the host's tooltip.
struct PLVTOOLTIPRECORD {
    // The numeric id of the control under the pointer; 0 for none.
    int32_t ctrlID = 0;
    // The four-character control id of a kind with a tooltip, else 0.
    int32_t kind = 0;
    const wchar_t* text = nullptr;
    // In characters.
    int32_t length = 0;
};

struct PLVSCROLLZOOMRECORD {
    int32_t x = 0;
    int32_t y = 0;
    uint8_t flag = 0;
};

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

// Sends a request that the host acknowledges; false without a host or when the answer
// has bit 31 set.
inline bool FrameApiRequest(uint32_t code, void* pointer, int32_t windowID)
{
    if (PlvFrameApiProc::Get() == nullptr)
        return false;
    const int64_t answer = FrameApiDispatcher(code, pointer, static_cast<uint64_t>(static_cast<uint32_t>(windowID)));
    return (answer & 0x80000000) == 0;
}

inline bool FrameApiSetZoom(int32_t windowID, uint32_t zoom)
{
    return FrameApiRequest(PLV_FRAMEAPI_SET_ZOOM, &zoom, windowID);
}

inline bool FrameApiScrollZoomWindow_(int32_t windowID, int32_t x, int32_t y, bool flag)
{
    PLVSCROLLZOOMRECORD record{x, y, static_cast<uint8_t>(flag ? 1 : 0)};
    return FrameApiRequest(PLV_FRAMEAPI_SCROLL_ZOOM, &record, windowID);
}

// Timer uid of the window every interval milliseconds; a new request for the uid
// replaces the old one.
inline bool FrameApiCreateTimer_(int32_t windowID, uint32_t uid, uint32_t interval)
{
    PLVTIMERRECORD record{uid, 1, interval};
    return FrameApiRequest(PLV_FRAMEAPI_TIMER, &record, windowID);
}

// Removes the timer of the uid whatever window asked for it.
inline bool FrameApiReleaseTimer_(uint32_t uid)
{
    PLVTIMERRECORD record{uid, 0, 0};
    return FrameApiRequest(PLV_FRAMEAPI_TIMER, &record, 0);
}

inline bool FrameApiUpdateCursor(int32_t windowID, int32_t cursor)
{
    return FrameApiRequest(PLV_FRAMEAPI_CURSOR, &cursor, windowID);
}

// The on-screen hints the host knows by number.
inline constexpr int32_t PLV_ONSCREEN_FLOATING_TOPIC = 1;
inline constexpr int32_t PLV_ONSCREEN_RELATIONSHIP_BEGIN = 2;
inline constexpr int32_t PLV_ONSCREEN_RELATIONSHIP_END = 3;
inline constexpr int32_t PLV_ONSCREEN_FORMAT_PAINTER = 4;

inline bool FrameApiShowHint(int32_t windowID, int32_t number)
{
    return FrameApiRequest(PLV_FRAMEAPI_SHOW_HINT, &number, windowID);
}

inline bool FrameApiUpdateUI(int32_t windowID)
{
    return FrameApiRequest(PLV_FRAMEAPI_UPDATE_UI, nullptr, windowID);
}

// The point into *x and *y, which keep their values when the host does not answer.
inline bool FrameApiGetScrollPoint(int32_t windowID, int64_t* x, int64_t* y)
{
    int64_t point[2] = {*x, *y};
    const bool answered = FrameApiRequest(PLV_FRAMEAPI_GET_SCROLL_POINT, point, windowID);
    if (answered) {
        *x = point[0];
        *y = point[1];
    }
    return answered;
}

inline bool FrameApiGetMousePoint(int32_t windowID, int64_t* x, int64_t* y)
{
    int64_t point[2] = {*x, *y};
    const bool answered = FrameApiRequest(PLV_FRAMEAPI_GET_MOUSE_POINT, point, windowID);
    if (answered) {
        *x = point[0];
        *y = point[1];
    }
    return answered;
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
