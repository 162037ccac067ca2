// The flat-interface entry functions of the host's item reader services (the notify
// services 0x22012 to 0x22014, 0x2201B, 0x22022 to 0x22024, 0x22028, 0x22029 and
// 0x2202D): each forwards to its body in PlvItemReaderServices.h and sets the length of
// every text it hands out. A missing cursor or out record answers KWZ_E_POINTER before
// the body runs; texts given with a length are read no further than that length.
#pragma once

#include <cstdint>

#include "engine/shell/host/PlvEnginePortal.h"
#include "foundation/KwzTypes.h"

extern "C" {
// 0x22012: task information and the task's resources.
PRESULT PlvNotifyTaskInfo(int32_t windowID, int32_t* priority, double* startDate, double* dueDate,
                          int16_t* completionRate, int32_t* duration, int16_t* durationUnit);
uint32_t PlvNotifyEnumResource(int32_t windowID);
PRESULT PlvNotifyNextResource(int32_t windowID, uint32_t* cursor, PLVTEXTRECORD* text, uint32_t* handle);
// 0x22022: text markers (and the resources above).
uint32_t PlvNotifyEnumTextMarker(int32_t windowID);
PRESULT PlvNotifyNextTextMarker(int32_t windowID, uint32_t* cursor, PLVTEXTRECORD* text, uint32_t* handle);
// 0x22013: sign groups.
uint32_t PlvNotifyEnumSignGroup(int32_t windowID);
PRESULT PlvNotifyNextSignGroup(int32_t windowID, uint32_t* cursor, PLVTEXTRECORD* text, uint32_t* handle);
PRESULT PlvNotifySignGroup(int32_t windowID, const wchar_t* groupGUID, PLVTEXTRECORD* name, uint32_t* handle,
                           uint32_t* type);
// 0x22014: the signs of a group.
uint32_t PlvNotifyEnumSign(int32_t windowID, const wchar_t* groupGUID);
PRESULT PlvNotifyNextSign(int32_t windowID, const wchar_t* groupGUID, uint32_t* cursor, PLVTEXTRECORD* text,
                          uint32_t* handle);
PRESULT PlvNotifySignKeyword(int32_t windowID, const wchar_t* groupGUID, const wchar_t* signGUID, PLVTEXTRECORD* text,
                             uint32_t* handle);
// 0x22023 and 0x22024: a sign's picture path, and the sign of a picture path.
PRESULT PlvNotifySignPicturePath(int32_t windowID, const wchar_t* signGUID, PLVTEXTRECORD* text, uint32_t* handle);
PRESULT PlvNotifySignByPicturePath(int32_t windowID, const wchar_t* path, PLVTEXTRECORD* text, uint32_t* handle);
// 0x2201B: the hyperlink of the selection; type and option are written only on success.
PRESULT PlvNotifyHyperlink(int32_t windowID, uint32_t* type, int32_t* option, PLVTEXTRECORD* link, uint32_t* linkHandle,
                           PLVTEXTRECORD* subject, uint32_t* subjectHandle, PLVTEXTRECORD* text, uint32_t* textHandle);
// 0x2202D: making a hyperlink description, and setting the selection's hyperlink.
PRESULT PlvNotifyMakeHyperlinkText(PLVTEXTRECORD* description, uint32_t* handle, uint32_t type, int32_t option,
                                   const PLVTEXTRECORD* link, const PLVTEXTRECORD* subject, const PLVTEXTRECORD* text);
PRESULT PlvNotifySetHyperlink(int32_t windowID, const PLVTEXTRECORD* xml);
// 0x22028 and 0x22029: the attached files.
PRESULT PlvNotifyAttachmentCount(int32_t windowID, int32_t* count);
PRESULT PlvNotifyAttachmentPath(int32_t windowID, int32_t index, PLVTEXTRECORD* text, uint32_t* handle);
PRESULT PlvNotifyAttachmentFile(int32_t windowID, int32_t index, const PLVTEXTRECORD* name, PLVTEXTRECORD* text,
                                uint32_t* handle);
PRESULT PlvNotifyAttachmentDataID(int32_t windowID, int32_t index, uint32_t* id);
}
