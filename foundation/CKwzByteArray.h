// Growable arrays of plain numbers: new elements are 0, copies are byte copies.
#pragma once

#include "foundation/CKwzArray.h"

#include <cstdint>

class CKwzByteArray : public CKwzArrayCore<uint8_t, uint8_t> {};

class CKwzWordArray : public CKwzArrayCore<uint16_t, uint16_t> {};

// CKwzDWordArray and CKwzUIntArray are the same array under two names.
class CKwzDWordArray : public CKwzArrayCore<uint32_t, uint32_t> {};

class CKwzUIntArray : public CKwzArrayCore<uint32_t, uint32_t> {};
