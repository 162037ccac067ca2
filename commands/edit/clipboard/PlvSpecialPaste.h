// The steps every special paste takes before its own work: the clipboard's data object
// with the text shapes pasted text takes (by the edit mode), its content loaded, the map's
// texts paginated, the selection recorded for undo, the paste flag word and the content
// kind; and, after the work, the text steps committed to the history.
#pragma once

#include <cstdint>

#include "engine/shell/IPlvClipboard.h"
#include "foundation/CKwzComPtr.h"

class CPlvMarker;
class IPlvMarker;

// The text shapes per edit mode (none, topic, text): whether they come from the topic
// master, and the style kind (-1 the default).
struct PlvPasteShapes {
    bool fromMaster;
    int32_t style;
};

struct PlvPasteSession {
    CKwzComPtr<IPlvDataObject> data;
    IPlvMarker* source = nullptr;
    uint32_t flags = 0;
};

// The data object with its shapes and content, the pagination, the recorded selection
// (when asked) and the flags: the base word, with the bound-source bit when the content
// was loaded. False when a step refuses.
bool PlvBeginSpecialPaste(CPlvMarker* marker, const PlvPasteShapes (&shapes)[3], bool recordSelection,
                          uint32_t baseFlags, PlvPasteSession& session);
// The content kind of the clipboard sheet; a single picture the host supplied counts as
// content of topics.
int PlvSpecialContentKind(IPlvMarker* source);
// Commits the text steps of the controller's sheet to its history.
void PlvCommitTextSteps(CPlvMarker* marker);
