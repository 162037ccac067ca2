// The engine-side bodies of the host's questions about the selection of a window (what
// is selected, the caret topic's kind, level and items, in-place editing), its undo
// history and its map's size, and about engine-wide settings (theme colour schemes,
// font names, lengths in the user's unit); and of jumping to a linked topic and applying
// a theme colour scheme. Each finds the window's view afresh. Answers: KWZ_S_OK;
// KWZ_E_ABORT when the window has no view, controller, range or caret topic, or the
// value does not exist; KWZ_E_POINTER for a missing argument.
#pragma once

#include <cstdint>

#include "foundation/KwzTypes.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"

// The range's selection mode: kind in the low four bits, 0x10 a block.
PRESULT PlvGetSelectionMode(int32_t windowID, uint32_t* mode);
// 0 none, 1 topic, 2 text.
PRESULT PlvGetEditMode(int32_t windowID, uint32_t* mode);
// The control id of what the caret is on: the caret topic's ('#sne') while it is in the
// topic's own text, else the attached item's.
PRESULT PlvGetCaretKind(int32_t windowID, uint32_t* kind);
// The caret topic's kind number (0 topic, 1 floating, 2 callout).
PRESULT PlvGetCaretTopicKind(int32_t windowID, uint32_t* kind);
PRESULT PlvGetCaretTopicLevel(int32_t windowID, uint16_t* level);
// The low byte of the caret topic's packed child-topic information.
PRESULT PlvGetCaretTopicChildInfo(int32_t windowID, uint8_t* value);
// KWZ_S_OK when the caret topic has an item whose control id is '#so' and the character
// ('0' to 'O'); any other character answers KWZ_E_ABORT.
PRESULT PlvCaretTopicHasSoma(int32_t windowID, wchar_t kind);
// Sets the in-place topic text editing flag of the window's view.
PRESULT PlvStartTopicTextEdit(int32_t windowID);
// 1 when the window's view has a focused topic or edits a topic's text in place.
PRESULT PlvIsTopicFocusedOrEdited(int32_t windowID, int32_t* flag);
// Item 0x4001 of the selected relationship's properties; KWZ_E_ABORT when the selection
// is no relationship, KWZ_S_OK with nothing written when its properties cannot be read.
PRESULT PlvGetRelationshipProperty(int32_t windowID, int32_t* value);
// Items 0x4000 and 0x4001 of the selected boundaries' values; KWZ_S_OK with nothing
// written when there are none.
PRESULT PlvGetBoundaryInfo(int32_t windowID, int32_t* first, int32_t* second);
PRESULT PlvGetSheetThemeColorID(int32_t windowID, uint32_t* id);
// The steps the sheet's undo manager can undo and redo; either out may be null, not
// both.
PRESULT PlvGetUndoRedoCount(int32_t windowID, int32_t* undo, int32_t* redo);
// Suspends the sheet's undo recording once (suspend set, only while not suspended) or
// ends that suspension (only while suspended). KWZ_E_POINTER for window 0.
PRESULT PlvSuspendUndoRecord(int32_t windowID, bool suspend);
// Opens (open set) or closes one undo step of the window's sheet: what the commands run
// meanwhile record is undone and redone as one step. Each open is closed once.
// KWZ_E_POINTER for window 0; KWZ_E_ABORT without the sheet's undo manager.
PRESULT PlvUndoStep(int32_t windowID, bool open);
// Selects the sheet and the topic of the link "{sheet GUID}|{topic GUID}", expanding its
// collapsed ancestors. KWZ_E_POINTER for a null link; KWZ_E_ABORT for a link without
// "|", a malformed GUID or no such sheet and topic.
PRESULT PlvGoToTopic(const wchar_t* link);
// Lays the window's whole map out and answers its size in engine units; 0 and 0 and
// KWZ_E_ABORT without a view.
PRESULT PlvGetMapSize(int32_t windowID, int32_t* width, int32_t* height);

// Lengths in single precision between engine units (1/7200 inch) and the user's unit
// (the site's measurement option: 0 mm, 1 cm, 2 inch, 3 pixel). An unknown unit leaves
// the value unchanged on the way in and gives 0 on the way out; without an engine site
// both give 0.
float PlvLengthToEngineUnits(float value);
float PlvLengthToUserUnits(float value);

// The theme colour schemes of the engine's manager: their number, and one scheme's name,
// colours as the XML text of a set PLVSET_THEME_COLOR and whether it is free (flag
// bit 2). KWZ_E_ABORT for an index outside the schemes.
int32_t PlvGetThemeColorSchemeCount();
PRESULT PlvGetThemeColorScheme(int32_t index, const wchar_t** name, uint32_t* nameHandle, const wchar_t** scheme,
                               uint32_t* schemeHandle, int32_t* free);
// Runs PLVAXON_THEME_COLOR_CHANGE (its execute step) with the scheme on the window's
// controller; KWZ_S_OK whenever the scheme's set could be made.
PRESULT PlvApplyThemeColorScheme(int32_t windowID, int32_t index);
// The packed colour resolved against the theme colours of the window's sheet, as
// 0x00BBGGRR.
PRESULT PlvGetColorOfPackedColor(int32_t windowID, uint64_t packed, uint32_t* color);

// KWZ_S_OK when there is nothing to paste: the host's pasteboard holds nothing new and
// the engine's clipboard no copy; else KWZ_E_ABORT.
PRESULT PlvNothingToPaste();

// The face names of the engine's font list for language 0: a start answers a non-zero
// cursor when there are faces, else 0; a next hands out the name at the cursor and moves
// it on, to 0 after the last face. KWZ_E_ABORT for a null or zero cursor.
int64_t PlvEnumFontName();
PRESULT PlvNextFontName(int64_t* cursor, const wchar_t** text, uint32_t* handle);
