// Growable arrays of wide strings. New elements are empty strings, removed ones are
// released, and values are handed in as wide C strings whose text is assigned.
#pragma once

#include "foundation/CKwzArray.h"
#include "foundation/CKwzStringW.h"

// CKwzStringArrayW and CKwzStringArray are the same array under two names.
class CKwzStringArrayW : public CKwzArrayCore<CKwzStringW, const wchar_t*> {};

class CKwzStringArray : public CKwzArrayCore<CKwzStringW, const wchar_t*> {};
