// Paste inside (32825): the clipboard's text goes into the titles of the target topics
// (replacing a title that is still its style's default text), a single item onto each
// target, copied topics into the titles as text; only in topic editing.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class CPlvMarker;
class IKwzAxonManager;
class IPlvMarker;
struct tagAxonCtx;

class AClipboardPasteInside : public TPlvAxon<AClipboardPasteInside> {
public:
    // Enabled in topic editing with something on the clipboard.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);
    static bool _PasteTextInside(CPlvMarker* marker, IPlvMarker* source, uint32_t flags);
    static bool _PasteSomaInside(CPlvMarker* marker, IPlvMarker* source, uint32_t flags);
    static bool _PasteTopicsInside(CPlvMarker* marker, IPlvMarker* source, uint32_t flags);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
