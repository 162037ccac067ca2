// The engine-side bodies of the host's questions about what is attached to the caret
// topic of a window (note, task and resources, text markers, hyperlink, attached files,
// picture, icon markers) and about the sign catalogue of the window's sheet, and of
// setting the topic's hyperlink. Each finds the window's view afresh and works through
// its editing controller. Answers: KWZ_S_OK; KWZ_E_ABORT when the window has no view or
// the value does not exist; KWZ_E_POINTER for a missing argument. A text handed out is
// kept under its handle until the host releases it; a text the store refuses leaves a
// null text and answers KWZ_E_ABORT. GUIDs given as text must be in their braced form,
// else KWZ_E_ABORT before any lookup.
#pragma once

#include <cstdint>

#include "foundation/KwzTypes.h"

// The task of the caret topic: without a resource item dates 0.0, completion -1,
// duration and unit 0; the priority 1 to 9 of the first priority icon marker, else 0.
// KWZ_S_OK whenever the window has a view.
struct PLVTASKINFO {
    int32_t priority;
    double startDate;
    double dueDate;
    int16_t completionRate;
    int32_t duration;
    int16_t durationUnit;
};

PRESULT PlvIsNotePresent(int32_t windowID);
PRESULT PlvIsResourcePresent(int32_t windowID);
PRESULT PlvGetTaskInfo(int32_t windowID, PLVTASKINFO* info);

// List cursors are 1-based: a start answers 1 when there is an entry, else 0; a next
// hands out the entry at the cursor as GUID text and moves the cursor on (0 after the
// last). A cursor outside the entries answers KWZ_E_ABORT and becomes 0.
uint32_t PlvEnumResource(int32_t windowID);
PRESULT PlvNextResource(int32_t windowID, uint32_t* cursor, const wchar_t** text, uint32_t* handle);
uint32_t PlvEnumTextMarker(int32_t windowID);
PRESULT PlvNextTextMarker(int32_t windowID, uint32_t* cursor, const wchar_t** text, uint32_t* handle);
uint32_t PlvEnumSignGroup(int32_t windowID);
PRESULT PlvNextSignGroup(int32_t windowID, uint32_t* cursor, const wchar_t** text, uint32_t* handle);
// The group's name and type.
PRESULT PlvGetSignGroup(int32_t windowID, const wchar_t* groupGUID, const wchar_t** name, uint32_t* handle,
                        uint32_t* type);
// The group's sign cursor itself, or KWZ_E_ABORT (as a number) without view or group.
uint32_t PlvEnumSign(int32_t windowID, const wchar_t* groupGUID);
PRESULT PlvNextSign(int32_t windowID, const wchar_t* groupGUID, uint32_t* cursor, const wchar_t** text,
                    uint32_t* handle);
PRESULT PlvGetSignKeyword(int32_t windowID, const wchar_t* groupGUID, const wchar_t* signGUID, const wchar_t** text,
                          uint32_t* handle);
// The file of the sign's picture data (an embedded picture copied out to the temporary
// folder), or for a sign without data the path of the built-in icon file of its GUID.
PRESULT PlvGetSignPicturePath(int32_t windowID, const wchar_t* signGUID, const wchar_t** text, uint32_t* handle);
// Hands out the GUID text of the sign whose picture path is the text; KWZ_S_OK only when
// the caret topic carries an icon marker of that sign.
PRESULT PlvFindSignByPicturePath(int32_t windowID, const wchar_t* path, const wchar_t** text, uint32_t* handle);

// The hyperlink item's description read into its fields; KWZ_S_OK only when all three
// texts were handed out.
struct PLVHYPERLINKTEXTS {
    const wchar_t* link;
    uint32_t linkHandle;
    const wchar_t* subject;
    uint32_t subjectHandle;
    const wchar_t* text;
    uint32_t textHandle;
};
PRESULT PlvGetHyperlink(int32_t windowID, uint32_t* type, int32_t* option, PLVHYPERLINKTEXTS* texts);
// The description text of the fields; KWZ_E_ABORT when it cannot be written.
PRESULT PlvMakeHyperlinkText(const wchar_t** description, uint32_t* handle, uint32_t type, int32_t option,
                             const wchar_t* link, const wchar_t* subject, const wchar_t* text);
// Changes the caret topic's first hyperlink item with the set of the XML text, or, when
// it has none, selects the topic and inserts one from the set.
PRESULT PlvSetHyperlink(int32_t windowID, const wchar_t* xml);

PRESULT PlvGetAttachmentCount(int32_t windowID, int32_t* count);
// The stored path of the file at the index; KWZ_E_ABORT, nothing handed out, for an
// index outside the files.
PRESULT PlvGetAttachmentPath(int32_t windowID, int32_t index, const wchar_t** text, uint32_t* handle);
// A copy of the file at the index written (or reused) under the name for the window's
// sheet; hands out the copy's path.
PRESULT PlvGetAttachmentFile(int32_t windowID, int32_t index, const wchar_t* name, const wchar_t** text,
                             uint32_t* handle);
// The binary-data id of the file at the index, 0 outside the files.
PRESULT PlvGetAttachmentDataID(int32_t windowID, int32_t index, uint32_t* id);

// The picture item's size in engine units, 0 and 0 without one; KWZ_S_OK always.
PRESULT PlvGetPictureSize(int32_t windowID, int32_t* width, int32_t* height);
// The file path of the picture's data, an empty text without picture or data; KWZ_S_OK
// whenever the window has a view and the text was handed out.
PRESULT PlvGetPictureFile(int32_t windowID, const wchar_t** text, uint32_t* handle);
