// The engine's Windows-style system interface on POSIX, second half: GUIDs and their
// text form, calendar records and file times, the last-error calls, integer scaling,
// atomic counters, heap copies, user and system facts, and the calls that answer
// nothing on this platform.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/KwzTypes.h"

// Calendar record; milliseconds are always 0 when these calls fill it.
struct KwzSystemTime {
    uint16_t wYear;       // full year, e.g. 2024
    uint16_t wMonth;      // 1 to 12
    uint16_t wDayOfWeek;  // 0 Sunday
    uint16_t wDay;        // 1 to 31
    uint16_t wHour;       // 0 to 23
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
};

// 100-nanosecond units since 1601-01-01 00:00 UTC, low half first.
struct _FILETIME {
    uint32_t dwLowDateTime;
    uint32_t dwHighDateTime;
};

// Units between 1601-01-01 and 1970-01-01.
inline constexpr int64_t KWZ_FILETIME_UNIX_EPOCH = 116444736000000000LL;
inline constexpr int64_t KWZ_FILETIME_UNITS_PER_SECOND = 10000000LL;

// Length of the braced GUID text, without terminator.
inline constexpr int KWZ_GUID_TEXT_LENGTH = 38;

// ---- GUIDs -------------------------------------------------------------------------

// A new random (version 4) GUID; answers KWZ_S_OK.
PRESULT _IntCoCreateGuid(_GUID* guid);
// Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and answers 38; answers 0 and writes
// nothing when size (in characters) is 70 or less.
int _IntStringFromGUID2(const _GUID& guid, wchar_t* out, int size);
// Reads the GUID from the fixed positions of its braced text; answers KWZ_E_FAIL and
// leaves the GUID untouched when the text is too short to hold them.
PRESULT _IntGUIDFromString(const wchar_t* text, _GUID* guid);
// All 16 bytes equal (the same test as _GUID's operator==).
bool _IntIsEqualGUID2(const _GUID& a, const _GUID& b);
bool _IntIsEqualGUID(const _GUID& a, const _GUID& b);

// ---- Times -------------------------------------------------------------------------

// The 64-bit count of a file time, read as signed, and back.
inline int64_t KwzFileTimeValue(const _FILETIME& fileTime)
{
    return static_cast<int64_t>((static_cast<uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime);
}
inline _FILETIME KwzMakeFileTime(int64_t value)
{
    const auto bits = static_cast<uint64_t>(value);
    return _FILETIME{static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32)};
}

void _IntGetSystemTime(KwzSystemTime* time);
void _IntGetLocalTime(KwzSystemTime* time);
bool _IntSystemTimeToFileTime(const KwzSystemTime* time, _FILETIME* fileTime);
bool _IntFileTimeToSystemTime(const _FILETIME* fileTime, KwzSystemTime* time);
// The same instant in whole seconds; no time-zone shift.
bool _IntFileTimeToLocalFileTime(const _FILETIME* fileTime, _FILETIME* localFileTime);
// The current UTC time in whole seconds; true when it could be read.
bool _IntGetSystemTimeAsFileTime(_FILETIME* fileTime);
// FAT words; both 0 and false when the UTC year lies outside 1980 to 2037.
bool _IntFileTimeToDosDateTime(const _FILETIME* fileTime, uint16_t* fatDate, uint16_t* fatTime);
// strftime of the record (the current local time when none) with the given format or
// "%Y-%m-%d"; at most size characters including the terminator are written. Answers
// the length strftime made, 0 when nothing.
int _IntGetDateFormat(uint32_t locale, uint32_t flags, const KwzSystemTime* time, const wchar_t* format, wchar_t* out,
                      int size);
// As _IntGetDateFormat with the default "%I-%M-%S" (12-hour clock, no AM/PM mark).
int _IntGetTimeFormat(uint32_t locale, uint32_t flags, const KwzSystemTime* time, const wchar_t* format, wchar_t* out,
                      int size);
// "YYYY-MM-DDThh:mm:ssZ" when it fits size with its terminator; answers its length.
int _IntFormatISOTime(const KwzSystemTime* time, wchar_t* out, int size);
// The date (and with withTime, a blank and the 24-hour time) of the file time in local
// time, into out of size characters; false when no file time is given or nothing fits.
bool _IntFileTimeToText(wchar_t* out, int size, const _FILETIME* fileTime, bool withTime);

// ---- Last error ----------------------------------------------------------------------
// The system keeps no last-error state: the setters are accepted and have no effect.

void _IntSetLastError(uint32_t code);
void _IntSetLastErrorEx(uint32_t code, uint32_t subcode, const void* detail, size_t detailLength);
void _IntSetLastErrorText(const wchar_t* message);
void _IntSetFileError(int detail, const wchar_t* path);
void _IntSetLastErrorFromSystem();
void _IntSetLastErrorFromErrno();
void _IntClearLastError();
void _IntSaveLastError(void* record);
void _IntRestoreLastError(const void* record);
uint32_t _IntGetLastError();
uint32_t _IntGetSystemError();
uint32_t _IntMapSystemError(uint32_t platformCode);

// ---- Arithmetic, counters and memory -------------------------------------------------

// (a * b + c / 2) / c with a 64-bit product, truncating; -1 when c is 0.
int32_t _IntMulDiv(int32_t a, int32_t b, int32_t c);
double _IntHypot(double x, double y);
// Atomic; both answer the new value.
int32_t _IntInterlockedIncrement(int32_t* counter);
int32_t _IntInterlockedDecrement(int32_t* counter);
// Heap copy freed with _IntFree; null when text is null or memory runs out.
wchar_t* _IntWcsdup(const wchar_t* text);
void _IntFree(void* block);
// Heap blocks whose sizes are remembered by address.
void* _IntHeapAlloc(uint32_t flags, size_t size);
int _IntHeapFree(void* block);
size_t _IntHeapSize(void* block);
// Copies count bytes; answers 0, or 22 for a missing pointer and 34 when count exceeds
// destinationSize (nothing copied then).
int _IntMemcpy_s(void* destination, size_t destinationSize, const void* source, size_t count);

// ---- User, system and folders --------------------------------------------------------

// The login name (USER, else the account's name) into buffer; *count holds the buffer's
// size in characters on entry (at most 1024 are used) and the name's length on return.
// False when there is no name or it does not fit.
bool _IntGetUserName(wchar_t* buffer, uint32_t* count);
const wchar_t* _IntGetOSVersionText();
uint32_t _IntGetVersion();

// ---- Calls that answer nothing on this platform --------------------------------------

int _IntGetLocaleInfo(uint32_t locale, uint32_t type, wchar_t* buffer, int size);
uint32_t _IntGetUserDefaultLCID();
bool _IntGetProfileString(const wchar_t* section, const wchar_t* key, wchar_t* out, int size);
uint32_t _IntFormatMessage(uint32_t flags, const void* source, uint32_t messageId, uint32_t language, wchar_t* buffer,
                           uint32_t size);
bool _IntCheckDocumentPath(const wchar_t* path);
wchar_t* _IntResolvePath(wchar_t* out);
uint32_t _IntGetModulePath(void* module, wchar_t* out);
void _IntClearText(int any, wchar_t* buffer);
void _IntRegKeyHook(const wchar_t* keyPath);
