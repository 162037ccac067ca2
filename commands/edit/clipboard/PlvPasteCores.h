// What the clipboard commands share: the copy into the engine's clipboard, the host's
// answer whether its pasteboard can supply a paste, the copied topics flattened to text,
// and the paste cores that carry the clipboard sheet's content into the targets of the
// current selection. The special pastes call the same cores with other flags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/shell/IPlvClipboard.h"
#include "foundation/CKwzComPtr.h"

class CPlvAxonDataStore;
class CPlvMarker;
class CPlvRange;
class IPlvEngine;
class IPlvMarker;

// The paste flag word handed to the cores and on to the controller's paste.
inline constexpr uint32_t PLVPASTE_CLASSIFY = 0x202;
inline constexpr uint32_t PLVPASTE_SOURCE_BOUND = 0x20;
inline constexpr uint32_t PLVPASTE_FIRST_TARGET = 0x800;
inline constexpr uint32_t PLVPASTE_PICTURE_AS_ITEM = 0x2000;
// The paste mode in bits 16 to 19: ordinary, into a map without edit mode (a new floating
// topic), as callout, onto selected boundaries or relationships, topics into text.
inline constexpr uint32_t PLVPASTE_MODE_SHIFT = 16;
inline constexpr uint32_t PLVPASTE_MODE_MASK = 0xF0000;
inline constexpr uint32_t PLVPASTE_MODE_ORDINARY = 0;
inline constexpr uint32_t PLVPASTE_MODE_NO_EDIT = 1;
inline constexpr uint32_t PLVPASTE_MODE_CALLOUT = 2;
inline constexpr uint32_t PLVPASTE_MODE_ON_ITEMS = 3;
inline constexpr uint32_t PLVPASTE_MODE_INTO_TEXT = 4;

// What the clipboard sheet holds (_GetMapContentKind of its controller).
inline constexpr int PLVCLIP_NOTHING = -1;
inline constexpr int PLVCLIP_TEXT = 0;
inline constexpr int PLVCLIP_ITEM = 1;
inline constexpr int PLVCLIP_TOPICS = 2;

// The paste mode of the flags, and the flags with another mode.
uint32_t PlvPasteMode(uint32_t flags);
uint32_t PlvWithPasteMode(uint32_t flags, uint32_t mode);

// Copies the controller's selection into the engine's clipboard and hands the host its
// text and picture; the filter manager's clipboard mask is left at "none". False (the
// clipboard left empty) when nothing could be copied.
bool PlvCopyToClipboard(IPlvMarker* marker);
// Whether the host's pasteboard holds a string (kind 0) or a picture (kinds 1 to 3),
// asked through the frame dispatcher; false for a host that does not answer.
bool PlvCanPasteFromHost(int kind);
// For content kind 2, a scratch copy of the data object's copied topics (not the clipboard
// sheet's untitled central topic) flattened to plain text, one paragraph per line, made by
// the engine's clipboard without replacing what it holds: the held copy stays as the user
// copied it, to be pasted again. Null for another kind or when the copy cannot be made;
// the scratch copy's sheet goes with the last reference.
CKwzComPtr<IPlvDataSource> PlvFlattenClipTopics(IPlvEngine* engine, IPlvDataObject* data, int kind);

// Whether what a paste gives each selected topic, boundary or relationship in topic
// editing stays within the depth limit: with newTopic a new child of each selected topic
// (a subtopic, or a callout topic holding pasted text), otherwise what the source's paste
// places below each. A paste onto several targets asks it before it records or changes
// anything, so that a refusal (shown in the controller's view) leaves neither a change
// nor an undo step. True for any other selection.
bool PlvPasteFitsTargets(CPlvMarker* marker, IPlvMarker* source, uint32_t flags, bool newTopic);

// The caret stands at both the start and the end of its paragraph.
bool PlvIsCaretInEmptyPara(CPlvMarker* marker);
// The text selection extended from the caret to the end of the text being edited.
bool PlvSelectToTextEnd(CPlvRange* range);

// The paste cores: the source is the clipboard sheet's controller. Outside text editing
// they paste onto the caret topic or each selected topic in selection order (a first
// target is flagged as such); a selection of other objects takes nothing and answers
// true. On selected boundaries and relationships, text and a single item go onto a new
// callout topic made for each, copied topics onto each item itself. Every target is asked
// first whether what it takes fits within the depth limit; a refusal there ends the paste
// with false before anything changes. A target refused otherwise ends the paste with
// false, the targets before it keeping what they got in the run's undo step. Text into the title of the caret or each
// selected topic, or into a new last child of each with newTopic; in text editing at the caret.
bool PlvPasteIntoTopicText(CPlvAxonDataStore& store, CPlvMarker* marker, IPlvMarker* source, uint32_t flags,
                           bool newTopic);
// With topics selected outside text editing, rows of new subtopics: each row gives every
// target topic (as PlvPasteIntoTopicText picks them) one new last child, and toRow(row)
// then puts the source's selection on the text that row's titles take. Every subtopic is
// made before any title is pasted, so that the map's link pass, which recording a title
// asks for after an insertion, runs once for the paste rather than once per subtopic.
// False when a subtopic or a title is refused.
bool PlvPasteRowsIntoNewSubtopics(CPlvMarker* marker, IPlvMarker* source, uint32_t flags, size_t rows,
                                  const std::function<bool(size_t)>& toRow);
// One attached item onto the caret or each selected topic (a new subtopic of each first
// with newTopic); in text editing the item's text at the caret.
bool PlvPasteSoma(CPlvAxonDataStore& store, CPlvMarker* marker, IPlvMarker* source, uint32_t flags, bool newTopic);
// Copied topics under the caret or each selected topic; in text editing as text.
bool PlvPasteTopics(CPlvAxonDataStore& store, CPlvMarker* marker, IPlvMarker* source, uint32_t flags);
