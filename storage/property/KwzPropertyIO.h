// Shared pieces of the property-set stream form: little-endian fields appended to a
// byte buffer, exact reads from a byte stream, and the multibyte text that property
// sets store for wide strings and names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KwzTypes.h"

class CKwzBufIO;

void KwzPropAppendU16(std::vector<uint8_t>& out, uint16_t value);
void KwzPropAppendU32(std::vector<uint8_t>& out, uint32_t value);
void KwzPropAppendGuid(std::vector<uint8_t>& out, const _GUID& guid);
// Zero bytes up to a multiple of 4.
void KwzPropPad(std::vector<uint8_t>& out);
_GUID KwzPropGuidFromBytes(const uint8_t* bytes);

// True only when all count bytes were read.
bool KwzPropReadExact(CKwzBufIO& stream, void* buffer, uint32_t count);
bool KwzPropReadU32(CKwzBufIO& stream, uint32_t& value);
// Bytes between the read position and the end; 0 when the stream cannot tell.
uint64_t KwzPropRemaining(CKwzBufIO& stream);
// Takes count bytes from what a read may still consume; false, taking nothing, when
// the budget holds fewer.
bool KwzPropTakeBudget(uint64_t& budget, uint64_t count);
// Moves to an offset from the start; false when the stream cannot reach it.
bool KwzPropSeekTo(CKwzBufIO& stream, uint64_t offset);

// Wide text as multibyte text of at most maxBytes bytes (whole characters only).
std::string KwzPropToMultiByte(const wchar_t* text, size_t maxBytes);
// count bytes of multibyte text, up to the first zero byte; false for invalid bytes.
bool KwzPropFromMultiByte(const char* bytes, size_t count, std::wstring& text);
