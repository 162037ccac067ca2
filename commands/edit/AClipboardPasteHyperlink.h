// Paste as hyperlink (32823): a copied hyperlink item is pasted as itself; otherwise the
// first line of the copied text (copied topics flattened to text) becomes the link of the
// target topics, its kind recognised from the text.
#pragma once

#include <cstdint>
#include <string>

#include "params/axon/CKwzAxon.h"

class CKwzAxonState;
class IKwzAxonManager;
struct tagAxonCtx;

// Link kinds: unrecognised, map, web, e-mail, file, folder.
inline constexpr uint32_t PLVLINK_UNKNOWN = 0;
inline constexpr uint32_t PLVLINK_MAP = 1;
inline constexpr uint32_t PLVLINK_WEB = 2;
inline constexpr uint32_t PLVLINK_MAIL = 3;
inline constexpr uint32_t PLVLINK_FILE = 4;
inline constexpr uint32_t PLVLINK_FOLDER = 5;

class AClipboardPasteHyperlink : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);
    // The kind of the text: the web and e-mail prefixes and the map ending in any case;
    // otherwise an existing folder or file, tested under the name exactly as given.
    static uint32_t _GetLinkType(const std::wstring& text);

protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
