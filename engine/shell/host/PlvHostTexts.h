// Texts the engine hands to its host and GUIDs as they cross the flat interface: every
// text handed out lives in the string handle store until the host releases its handle,
// and a GUID crosses as its braced text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <cstdint>
#include <string>

#include "engine/shell/host/PlvEnginePortal.h"
#include "foundation/KwzTypes.h"

// Characters of a GUID's braced text, without the terminator.
inline constexpr size_t PLV_GUID_TEXT_LENGTH = 38;

// Reads a GUID from its braced text: exactly 38 characters, braces and hyphens in their
// places and hexadecimal digits (either case) everywhere else. KWZ_S_OK; KWZ_E_POINTER
// for a null text and KWZ_E_ABORT for any other form, the GUID untouched, so that a
// malformed text never reaches a lookup.
PRESULT PlvGUIDFromHostText(const wchar_t* text, _GUID* guid);
// The braced text of the GUID, upper-case digits.
std::wstring PlvHostTextFromGUID(const _GUID& guid);

// Keeps the text in the string handle store and hands the host its characters and
// handle: KWZ_S_OK, or KWZ_E_ABORT when the store refuses it, with a null text and
// handle 0 written then (never a pointer to a dropped string).
PRESULT PlvHandOutText(std::wstring text, const wchar_t** out, uint32_t* handle);

// The characters of a text record, read no further than its length nor past limit
// characters, and cut at a terminator inside them; empty for a null record or text.
std::wstring PlvRecordText(const PLVTEXTRECORD* record, int64_t limit);
// Sets the record's length from its zero-terminated text; 0 for a null text.
void PlvSetRecordLength(PLVTEXTRECORD* record);
