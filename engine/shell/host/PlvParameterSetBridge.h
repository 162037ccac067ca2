// How parameter sets cross between the engine and the user-interface layer, which
// keeps parameter sets of its own and exchanges them with the engine as XML text, and
// the engine's creation calls for sets and arrays.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class CKwzStringW;
class IKwzBinDataManager;
class IKwzParameterArray;
class IKwzParameterSet;

// A new set of the set id holding one reference; null on failure.
IKwzParameterSet* PlvCreateParameterSetInline(uint32_t setId);
// A new array of count empty items holding one reference; null on failure.
IKwzParameterArray* PlvCreateParameterArrayInline(int64_t count);

// The set's XML text, written with the shared default write options; false (text
// unchanged) for an empty wrapper or when the text cannot be stored.
bool PlvParameterSetToXMLString(const CKwzParameterSet& set, CKwzStringW& text);
// Reads XML text into the wrapper's set (created when the wrapper is empty), binding
// binary-data items to the manager, which is the engine's binary-data manager for
// every engine caller. False for a null text, a text that does not parse and a text
// that breaks a bound of the set form; the wrapper is then left as it was.
bool PlvParameterSetFromXMLString(const wchar_t* text, CKwzParameterSet& set, IKwzBinDataManager* manager);
