// An in-process registry shaped like the Windows registry API, for code written
// against it: three hives of keys with named, typed values (CRegistryKey.h). It lives
// in memory only and starts empty in every process.
//
// A key handle is one of the three root constants or a handle answered by an open or
// create. Every handle is looked up among the keys the store holds, so a handle of a
// deleted key, or any other value, fails the call instead of being followed.
#pragma once

#include <cstdint>

#include "params/registry/CRegistryKey.h"

using KwzRegKey = uintptr_t;

inline constexpr KwzRegKey KWZ_HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr KwzRegKey KWZ_HKEY_CURRENT_USER = 0x80000001u;
inline constexpr KwzRegKey KWZ_HKEY_LOCAL_MACHINE = 0x80000002u;

// Empties every hive, as at the start of a process; handles answered before are refused
// afterwards.
void _InterRegistryClear();

// ---- Operations: true on success --------------------------------------------------

// The key at the backslash-separated path below key (null path: key itself); names
// compared with letters a to z folded.
bool _InterRegistryExistSubkey(KwzRegKey key, const wchar_t* subkey, KwzRegKey* result);
// As _InterRegistryExistSubkey, creating each missing key as the last child.
bool _InterRegistryCreateKey(KwzRegKey key, const wchar_t* subkey, KwzRegKey* result);
// The name of the index-th child (from 0) into name of size characters.
bool _InterRegistryEnumKey(KwzRegKey key, uint32_t index, wchar_t* name, uint32_t size);
// The index-th value: its name into name of nameSize characters, its type, and, when
// dataSize is given, its byte count there and its data into data (when given, of
// *dataSize bytes on entry). False when the name or the data does not fit.
bool _InterRegistryEnumValue(KwzRegKey key, uint32_t index, wchar_t* name, uint32_t nameSize, uint32_t* type,
                             uint8_t* data, uint32_t* dataSize);
// The counters of a key; outputs may be null.
bool _InterRegistryQueryInfoKey(KwzRegKey key, uint32_t* subkeys, uint32_t* maxSubkeyName, uint32_t* values,
                                uint32_t* maxValueName, uint32_t* maxValueData);
// The default text of the subkey into text; *length holds the buffer's size in
// characters on entry and the text's length on return. False when the text is empty
// or does not fit with its terminator.
bool _InterRegistryQueryValue(KwzRegKey key, const wchar_t* subkey, wchar_t* text, uint32_t* length);
// The named value (exact name): its type, byte count in *size and, when data is
// given, its bytes (*size holds the buffer's size on entry; false, with the needed
// size, when they do not fit). A null name reads the default text as UTF-8 text.
bool _InterRegistryQueryValueEx(KwzRegKey key, const wchar_t* name, uint32_t* type, uint8_t* data, uint32_t* size);
// Sets the default text of an existing subkey.
bool _InterRegistrySetValue(KwzRegKey key, const wchar_t* subkey, const wchar_t* text);
// Creates the value or replaces the data of one of the same type; fails for a value
// of another type. A null name sets the default text from UTF-8 data.
bool _InterRegistrySetValueEx(KwzRegKey key, const wchar_t* name, uint32_t type, const uint8_t* data, uint32_t size);
// Deletes a key below key that has no subkeys; a hive's root key stays.
bool _InterRegistryDeleteKey(KwzRegKey key, const wchar_t* subkey);
bool _InterRegistryDeleteValue(KwzRegKey key, const wchar_t* name);

// ---- Front ends shaped like the Windows calls --------------------------------------
// 0 on success; -1 on failure or when enable is false.

int _IntRegOpenKey(KwzRegKey key, const wchar_t* subkey, KwzRegKey* result, bool enable);
int _IntRegCreateKey(KwzRegKey key, const wchar_t* subkey, KwzRegKey* result, bool enable);
int _IntRegCloseKey(KwzRegKey key);
int _IntRegEnumKey(KwzRegKey key, uint32_t index, wchar_t* name, uint32_t size, bool enable);
int _IntRegEnumValue(KwzRegKey key, uint32_t index, wchar_t* name, uint32_t nameSize, uint32_t* type, uint8_t* data,
                     uint32_t* dataSize, bool enable);
int _IntRegQueryInfoKey(KwzRegKey key, uint32_t* subkeys, uint32_t* maxSubkeyName, uint32_t* values,
                        uint32_t* maxValueName, uint32_t* maxValueData, bool enable);
int _IntRegQueryValue(KwzRegKey key, const wchar_t* subkey, wchar_t* text, uint32_t* length, bool enable);
int _IntRegQueryValueEx(KwzRegKey key, const wchar_t* name, uint32_t* type, uint8_t* data, uint32_t* size, bool enable);
// A text value (type KWZ_REG_SZ) widened into text of size characters.
int _IntRegQueryString(KwzRegKey key, const wchar_t* name, wchar_t* text, uint32_t size, bool enable);
int _IntRegSetValue(KwzRegKey key, const wchar_t* subkey, const wchar_t* text, bool enable);
int _IntRegSetValueEx(KwzRegKey key, const wchar_t* name, uint32_t type, const uint8_t* data, uint32_t size,
                      bool enable);
int _IntRegDeleteKey(KwzRegKey key, const wchar_t* subkey, bool enable);
int _IntRegDeleteValue(KwzRegKey key, const wchar_t* name, bool enable);
