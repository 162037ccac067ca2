// Paste into note (32826): the copied text (copied topics flattened to text) goes to the
// start of the target topics' notes, a missing note made first and left rolled up; a
// single copied item is pasted as usual.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class CPlvMarker;
class IKwzAxonManager;
class IPlvMarker;
struct tagAxonCtx;

class AClipboardPasteNote : public TPlvAxon<AClipboardPasteNote> {
public:
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);
    // Pastes the source at the start of the note of the marker's caret topic.
    static bool _PasteIntoNote(CPlvMarker* marker, IPlvMarker* source, uint32_t flags);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
