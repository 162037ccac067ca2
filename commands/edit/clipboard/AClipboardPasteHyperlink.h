// Paste as hyperlink (32823): a copied hyperlink item is pasted as itself; otherwise the
// first line of the copied text (copied topics flattened to text) becomes the link of the
// target topics, its kind recognised from the text.
#pragma once

#include <cstdint>
#include <string>

#include "commands/core/TPlvAxon.h"
#include "engine/text/field/CPlvFieldParser.h"

class CKwzAxonState;
class IKwzAxonManager;
struct tagAxonCtx;

class AClipboardPasteHyperlink : public TPlvAxon<AClipboardPasteHyperlink> {
public:
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);
    // The kind of the text (a PLVLINK_ value): the web and e-mail prefixes and the map
    // ending in any case; otherwise an existing folder or file, tested under the name
    // exactly as given.
    static uint32_t _GetLinkType(const std::wstring& text);

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
