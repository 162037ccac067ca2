// The flat-interface entry functions of the host's selection, map and setting services
// (the notify services 0x22011, 0x2201C to 0x2201E, 0x22021, 0x22025 to 0x22027, 0x2202A,
// 0x2202B, 0x2202E to 0x22032, 0x22036 and 0x2203C): each forwards to its body in
// PlvSelectionServices.h and sets the length of every text it hands out. A missing out
// record or cursor answers KWZ_E_POINTER before the body runs.
#pragma once

#include <cstdint>

#include "engine/shell/host/PlvEnginePortal.h"
#include "foundation/KwzTypes.h"

extern "C" {
PRESULT PlvNotifyColorOfPackedColor(int32_t windowID, uint64_t packed, uint32_t* color);
PRESULT PlvNotifySelectionMode(int32_t windowID, uint32_t* mode);
PRESULT PlvNotifyCaretTopicKind(int32_t windowID, uint32_t* kind);
PRESULT PlvNotifyEditMode(int32_t windowID, uint32_t* mode);
PRESULT PlvNotifyRelationshipProperty(int32_t windowID, int32_t* value);
// 0x22025: the theme colour schemes.
int32_t PlvNotifyThemeColorSchemeCount();
PRESULT PlvNotifyThemeColorScheme(int32_t index, PLVTEXTRECORD* name, uint32_t* nameHandle, PLVTEXTRECORD* scheme,
                                  uint32_t* schemeHandle, int32_t* free);
PRESULT PlvNotifyApplyThemeColorScheme(int32_t windowID, int32_t index);
PRESULT PlvNotifyGoToTopic(const wchar_t* link);
PRESULT PlvNotifyUndoRedoCount(int32_t windowID, int32_t* undo, int32_t* redo);
PRESULT PlvNotifyCaretTopicLevel(int32_t windowID, uint16_t* level);
PRESULT PlvNotifyStartTopicTextEdit(int32_t windowID);
PRESULT PlvNotifyCaretTopicChildInfo(int32_t windowID, uint8_t* value);
// 0x22031: the engine's font names.
int64_t PlvNotifyEnumFontName();
PRESULT PlvNotifyNextFontName(int64_t* cursor, PLVTEXTRECORD* text, uint32_t* handle);
PRESULT PlvNotifyCaretTopicHasSoma(int32_t windowID, wchar_t kind);
PRESULT PlvNotifyTopicFocusedOrEdited(int32_t windowID, int32_t* flag);
PRESULT PlvNotifyCaretKind(int32_t windowID, uint32_t* kind);
PRESULT PlvNotifyNothingToPaste();
}
