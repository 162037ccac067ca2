/*
 * Passes each host call on to the body of the matching selection service and returns its answer.
 * The two entries that hand out texts also translate between the host's text records and the plain
 * pointers the bodies write: they clear the record's text, let the body fill it, then set the
 * length from it. Nothing is kept here between calls.
 */
#include "engine/shell/services/PlvSelectionEntries.h"

#include "engine/shell/host/PlvHostTexts.h"
#include "engine/shell/services/PlvSelectionServices.h"

PRESULT PlvNotifyColorOfPackedColor(int32_t windowID, uint64_t packed, uint32_t* color)
{
    return PlvGetColorOfPackedColor(windowID, packed, color);
}

PRESULT PlvNotifySelectionMode(int32_t windowID, uint32_t* mode)
{
    return PlvGetSelectionMode(windowID, mode);
}

PRESULT PlvNotifyCaretTopicKind(int32_t windowID, uint32_t* kind)
{
    return PlvGetCaretTopicKind(windowID, kind);
}

PRESULT PlvNotifyEditMode(int32_t windowID, uint32_t* mode)
{
    return PlvGetEditMode(windowID, mode);
}

PRESULT PlvNotifyRelationshipProperty(int32_t windowID, int32_t* value)
{
    return PlvGetRelationshipProperty(windowID, value);
}

int32_t PlvNotifyThemeColorSchemeCount()
{
    return PlvGetThemeColorSchemeCount();
}

PRESULT PlvNotifyThemeColorScheme(int32_t index, PLVTEXTRECORD* name, uint32_t* nameHandle, PLVTEXTRECORD* scheme,
                                  uint32_t* schemeHandle, int32_t* free)
{
    // Only the records are tested here, because their fields are touched before the body runs; the
    // body tests the handles and free itself.
    if (name == nullptr || scheme == nullptr)
        return KWZ_E_POINTER;
    // The body leaves its outs untouched when it fails early, for example for an unknown index.
    // Clearing both texts first keeps the length step below from reading an old pointer.
    name->text = nullptr;
    scheme->text = nullptr;
    const PRESULT answer = PlvGetThemeColorScheme(index, &name->text, nameHandle, &scheme->text, schemeHandle, free);
    // Done for every answer, since one text may have been handed out although the other was
    // refused.
    PlvSetRecordLength(name);
    PlvSetRecordLength(scheme);
    return answer;
}

PRESULT PlvNotifyApplyThemeColorScheme(int32_t windowID, int32_t index)
{
    return PlvApplyThemeColorScheme(windowID, index);
}

// The link comes without a length, so it must end with a zero character: the body searches it to
// its end.
PRESULT PlvNotifyGoToTopic(const wchar_t* link)
{
    return PlvGoToTopic(link);
}

PRESULT PlvNotifyUndoRedoCount(int32_t windowID, int32_t* undo, int32_t* redo)
{
    return PlvGetUndoRedoCount(windowID, undo, redo);
}

PRESULT PlvNotifyCaretTopicLevel(int32_t windowID, uint16_t* level)
{
    return PlvGetCaretTopicLevel(windowID, level);
}

PRESULT PlvNotifyStartTopicTextEdit(int32_t windowID)
{
    return PlvStartTopicTextEdit(windowID);
}

PRESULT PlvNotifyCaretTopicChildInfo(int32_t windowID, uint8_t* value)
{
    return PlvGetCaretTopicChildInfo(windowID, value);
}

// The cursor is 64 bits wide because the body carries a pointer-sized list position in it.
int64_t PlvNotifyEnumFontName()
{
    return PlvEnumFontName();
}

PRESULT PlvNotifyNextFontName(int64_t* cursor, PLVTEXTRECORD* text, uint32_t* handle)
{
    if (text == nullptr)
        return KWZ_E_POINTER;
    // Cleared so that a failed call leaves no old pointer in the record; its length then stays as
    // the host passed it.
    text->text = nullptr;
    const PRESULT answer = PlvNextFontName(cursor, &text->text, handle);
    // The host reads the name only from an answer of 0.
    if (answer == KWZ_S_OK)
        PlvSetRecordLength(text);
    return answer;
}

PRESULT PlvNotifyCaretTopicHasSoma(int32_t windowID, wchar_t kind)
{
    return PlvCaretTopicHasSoma(windowID, kind);
}

PRESULT PlvNotifyTopicFocusedOrEdited(int32_t windowID, int32_t* flag)
{
    return PlvIsTopicFocusedOrEdited(windowID, flag);
}

PRESULT PlvNotifyCaretKind(int32_t windowID, uint32_t* kind)
{
    return PlvGetCaretKind(windowID, kind);
}

PRESULT PlvNotifyNothingToPaste()
{
    return PlvNothingToPaste();
}
