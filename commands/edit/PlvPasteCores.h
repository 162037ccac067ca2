// What the clipboard commands share: the copy into the engine's clipboard, the host's
// answer whether its pasteboard can supply a paste, the copied topics flattened to text,
// and the paste cores that carry the clipboard sheet's content into the targets of the
// current selection. The special pastes call the same cores with other flags.
#pragma once

class CPlvMarker;
class CPlvRange;

// The caret stands at both the start and the end of its paragraph.
bool PlvIsCaretInEmptyPara(CPlvMarker* marker);
// The text selection extended from the caret to the end of the text being edited.
bool PlvSelectToTextEnd(CPlvRange* range);
