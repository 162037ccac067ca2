// The flat-interface entry functions of the host's book, sheet and view services: each
// refuses a missing required argument with KWZ_E_POINTER before its body runs, takes
// texts from their records (at most 1023 characters, never read past their length) and
// forwards the rest unchanged to the bodies in PlvBookServices.h.
#pragma once

#include <cstdint>

#include "engine/shell/host/PlvEnginePortal.h"
#include "foundation/KwzTypes.h"

// A text the host lets the engine write: its buffer and, afterwards, the length written.
struct PLVTEXTBUFFER {
    wchar_t* text;
    int64_t length;
};

// The rectangle of a new view: origin and size.
struct PLVVIEWRECT {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

extern "C" {
// 0x22003: a null filter id, like an empty one, means the filter is detected.
PRESULT PlvNotifyOpenBook(const PLVTEXTRECORD* path, uint32_t* bookID, const wchar_t* filterID, bool editHold);
// The pictures and attached files the last open could not keep, counted from 0 at its
// start.
uint32_t PlvNotifyLeftOutFiles();
PRESULT PlvNotifyCloseBook(uint32_t bookID);
uint32_t PlvNotifyEnumSheet(uint32_t bookID);
// KWZ_E_POINTER (as a number) for a null cursor.
uint32_t PlvNotifyNextSheet(uint32_t bookID, uint32_t* cursor);
PRESULT PlvNotifySheetCount(uint32_t bookID, uint32_t* count);
// A null buffer record asks for the id alone.
PRESULT PlvNotifySelectedSheet(uint32_t bookID, PLVTEXTBUFFER* title, uint32_t* sheetID);
PRESULT PlvNotifySheetTitle(uint32_t bookID, PLVTEXTBUFFER* title, uint32_t sheetID);
PRESULT PlvNotifySelectSheet(uint32_t bookID, uint32_t sheetID);
PRESULT PlvNotifyCreateView(uint32_t bookID, uint32_t sheetID, int32_t windowID, const PLVVIEWRECT* rect,
                            int32_t* viewID);
PRESULT PlvNotifyDestroyView(uint32_t bookID, uint32_t sheetID, int32_t viewID);
PRESULT PlvNotifyThumbnail(const PLVTEXTRECORD* document, const PLVTEXTRECORD* destination, int32_t* type);
PRESULT PlvNotifySheetThumbnail(const PLVTEXTRECORD* document, const PLVTEXTRECORD* destination, int32_t index,
                                int32_t* type);
// 0 without calling the body when any record or the buffer is null.
uint64_t PlvNotifyTempFileName(const PLVTEXTRECORD* folder, const PLVTEXTRECORD* prefix, uint64_t number,
                               const PLVTEXTRECORD* extension, PLVTEXTBUFFER* buffer);
PRESULT PlvNotifyDeleteSheet(uint32_t bookID, uint32_t sheetID);
// Always the default template.
PRESULT PlvNotifyNewSheet(uint32_t bookID, const PLVTEXTRECORD* title, uint32_t* sheetID);
PRESULT PlvNotifyMoveSheet(uint32_t bookID, uint32_t sheetID, uint32_t index);
PRESULT PlvNotifySetSheetTitle(uint32_t bookID, const PLVTEXTRECORD* title, uint32_t sheetID);
// A null theme record opens the default theme.
PRESULT PlvNotifyNewBook(const PLVTEXTRECORD* theme, uint32_t* bookID);
// The flags word of a save: PLVSAVE_FORCED writes even an unchanged book; PLVSAVE_COPY
// writes a copy that leaves the book changed and bound to its own file and format.
inline constexpr uint32_t PLVSAVE_FORCED = 1;
inline constexpr uint32_t PLVSAVE_COPY = 2;
PRESULT PlvNotifySaveBook(uint32_t bookID, const PLVTEXTRECORD* path, uint32_t forced, const wchar_t* filterID);
uint16_t PlvNotifyBookFlags(uint32_t bookID);
PRESULT PlvNotifySheetGUID(uint32_t bookID, uint32_t sheetID, _GUID* guid);
// The host's topic list: begin over a sheet, then next until it fails (each next hands out
// the topic it made current: its title with its length and handle, and its instance GUID
// when guid is not null), then end. A null text record or handle is refused before the
// walk moves.
PRESULT PlvNotifyTopicListBegin(uint32_t bookID, uint32_t sheetID);
PRESULT PlvNotifyTopicListNext(PLVTEXTRECORD* text, uint32_t* handle, _GUID* guid);
void PlvNotifyTopicListEnd();
}
