/*
 * Provides system-style calls on top of the C and POSIX libraries: GUIDs, calendar and file times,
 * arithmetic, counters, memory blocks, the user name and the system's version text. The time calls
 * read one clock and convert through CKwzTime, and the date and time texts share one formatter.
 * The heap calls work together through a map from block address to requested size. The last-error
 * calls keep nothing, and a group of further calls gives fixed answers, so callers have to rely on
 * the return value of the call itself.
 */
#include "foundation/KwzPlatform.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <map>
#include <string>

#include "foundation/CKwzTime.h"
#include "foundation/KwzClock.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzRandom.h"

namespace {

// Hexadecimal value of one character; anything else counts as 0.
unsigned HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return static_cast<unsigned>(c - L'0');
    if (c >= L'a' && c <= L'f')
        return static_cast<unsigned>(c - L'a' + 10);
    if (c >= L'A' && c <= L'F')
        return static_cast<unsigned>(c - L'A' + 10);
    return 0;
}

// The value of count hexadecimal digits starting at position first.
uint32_t HexField(const wchar_t* text, int first, int count)
{
    // Each digit moves the earlier ones up by four bits: "1A" gives 1 and then 26. Eight digits
    // fill the result; with more, the first ones would be pushed out.
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 4) | HexDigit(text[first + i]);
    return value;
}

void CurrentTime(bool local, KwzSystemTime* time)
{
    if (time == nullptr)
        return;
    const CKwzTime now(KwzClockNow());
    // A failed conversion leaves a zeroed record, so the caller does not read old contents.
    if (!(local ? now.GetAsSystemTime(*time) : now.GetAsUTCSystemTime(*time)))
        *time = KwzSystemTime{};
}

// strftime of a calendar record (the current local time when none), widened into out.
int FormatRecord(const KwzSystemTime* time, const wchar_t* format, const wchar_t* defaultFormat, wchar_t* out, int size)
{
    KwzSystemTime now{};
    if (time == nullptr) {
        _IntGetLocalTime(&now);
        time = &now;
    }
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. The
    // weekday has to come from the record because wcsftime does not work it out from the date.
    tm.tm_year = time->wYear - 1900;
    tm.tm_mon = time->wMonth - 1;
    tm.tm_mday = time->wDay;
    tm.tm_hour = time->wHour;
    tm.tm_min = time->wMinute;
    tm.tm_sec = time->wSecond;
    tm.tm_wday = time->wDayOfWeek;
    tm.tm_isdst = -1;
    if (format == nullptr)
        format = defaultFormat;
    wchar_t text[1024];
    const size_t length = std::wcsftime(text, 1024, format, &tm);
    // A length of 0 means an empty result or one too long for text; out is then left untouched.
    // Otherwise the text is cut to size but the full length is answered: "2024-03-09" with size 5
    // writes "2024" and returns 10.
    if (length > 0 && out != nullptr && size > 0) {
        const size_t copied = std::min(length, static_cast<size_t>(size) - 1);
        std::wmemcpy(out, text, copied);
        out[copied] = L'\0';
    }
    return static_cast<int>(length);
}

std::map<void*, size_t>& HeapSizes()
{
    // Created on first use, so an allocation made while other static objects are being built
    // already finds it.
    static std::map<void*, size_t> sizes;
    return sizes;
}

}  // namespace

// ---- GUIDs -------------------------------------------------------------------------

PRESULT _IntCoCreateGuid(_GUID* guid)
{
    if (guid == nullptr)
        return KWZ_E_POINTER;
    uint8_t bytes[16];
    KwzRandomBytes(bytes, sizeof bytes);
    // Version 4 (random) and the standard variant.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Keeps the low six bits and sets the top two to 10, so 0xFF becomes 0xBF.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    // The numbers are put together by shifts, highest byte first, so the result does not depend on
    // the machine's byte order. bytes[6] becomes the high byte of Data3, whose text therefore
    // begins with 4.
    guid->Data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
    guid->Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    guid->Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    std::memcpy(guid->Data4, bytes + 8, 8);
    return KWZ_S_OK;
}

int _IntStringFromGUID2(const _GUID& guid, wchar_t* out, int size)
{
    // The text takes 38 characters and a terminator, but a buffer of fewer than 71 characters is
    // refused and left unwritten.
    if (out == nullptr || size <= 70)
        return 0;
    const int length =
        std::swprintf(out, static_cast<size_t>(size), L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1,
                      guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                      guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return length < 0 ? 0 : length;
}

PRESULT _IntGUIDFromString(const wchar_t* text, _GUID* guid)
{
    // The last digit read sits at position 36: shorter text would be read past its end.
    if (text == nullptr || guid == nullptr || std::wcslen(text) < KWZ_GUID_TEXT_LENGTH - 1)
        return KWZ_E_FAIL;
    // Fields are read by fixed position, counting the opening brace as 0. Braces and dashes are
    // skipped without being compared, and a character that is no hexadecimal digit reads as 0.
    guid->Data1 = HexField(text, 1, 8);
    guid->Data2 = static_cast<uint16_t>(HexField(text, 10, 4));
    guid->Data3 = static_cast<uint16_t>(HexField(text, 15, 4));
    guid->Data4[0] = static_cast<uint8_t>(HexField(text, 20, 2));
    guid->Data4[1] = static_cast<uint8_t>(HexField(text, 22, 2));
    for (int i = 0; i < 6; ++i)
        guid->Data4[2 + i] = static_cast<uint8_t>(HexField(text, 25 + 2 * i, 2));
    return KWZ_S_OK;
}

bool _IntIsEqualGUID2(const _GUID& a, const _GUID& b)
{
    return a == b;
}

bool _IntIsEqualGUID(const _GUID& a, const _GUID& b)
{
    return a == b;
}

// ---- Times -------------------------------------------------------------------------

void _IntGetSystemTime(KwzSystemTime* time)
{
    CurrentTime(false, time);
}

void _IntGetLocalTime(KwzSystemTime* time)
{
    CurrentTime(true, time);
}

bool _IntSystemTimeToFileTime(const KwzSystemTime* time, _FILETIME* fileTime)
{
    if (time == nullptr || fileTime == nullptr)
        return false;
    *fileTime = KwzSystemTimeToFileTime(*time);
    return true;
}

bool _IntFileTimeToSystemTime(const _FILETIME* fileTime, KwzSystemTime* time)
{
    if (fileTime == nullptr || time == nullptr)
        return false;
    return CKwzTime(KwzFileTimeToTime(*fileTime)).GetAsUTCSystemTime(*time);
}

bool _IntFileTimeToLocalFileTime(const _FILETIME* fileTime, _FILETIME* localFileTime)
{
    if (fileTime == nullptr || localFileTime == nullptr)
        return false;
    *localFileTime = KwzTimeToFileTime(KwzFileTimeToTime(*fileTime));
    return true;
}

bool _IntGetSystemTimeAsFileTime(_FILETIME* fileTime)
{
    if (fileTime == nullptr)
        return false;
    *fileTime = KwzTimeToFileTime(KwzClockNow());
    return true;
}

bool _IntFileTimeToDosDateTime(const _FILETIME* fileTime, uint16_t* fatDate, uint16_t* fatTime)
{
    if (fatDate != nullptr)
        *fatDate = 0;
    if (fatTime != nullptr)
        *fatTime = 0;
    KwzSystemTime st{};
    if (fatDate == nullptr || fatTime == nullptr || !_IntFileTimeToSystemTime(fileTime, &st))
        return false;
    // The year is stored from 1980 in the bits above day and month, and seconds are halved to fit
    // five bits. 2024-03-09 13:45:30 gives the date 9 + 96 + 22528 = 22633 and the time 15 + 1440
    // + 26624 = 28079. The fields are UTC, and outside the year range both outputs keep the 0 set
    // above.
    if (st.wYear < 1980 || st.wYear > 2037)
        return false;
    *fatDate = static_cast<uint16_t>(st.wDay + st.wMonth * 32 + (st.wYear - 1980) * 512);
    *fatTime = static_cast<uint16_t>(st.wSecond / 2 + st.wMinute * 32 + st.wHour * 2048);
    return true;
}

int _IntGetDateFormat(uint32_t, uint32_t, const KwzSystemTime* time, const wchar_t* format, wchar_t* out, int size)
{
    return FormatRecord(time, format, L"%Y-%m-%d", out, size);
}

int _IntGetTimeFormat(uint32_t, uint32_t, const KwzSystemTime* time, const wchar_t* format, wchar_t* out, int size)
{
    // The default uses the 12-hour clock, so 15:04:05 reads "03-04-05"; a caller wanting 24 hours
    // passes its own format, as _IntFileTimeToText does.
    return FormatRecord(time, format, L"%I-%M-%S", out, size);
}

int _IntFormatISOTime(const KwzSystemTime* time, wchar_t* out, int size)
{
    if (time == nullptr)
        return 0;
    wchar_t text[64];
    // The "Z" is added without any conversion, so the record must already be in UTC.
    const int length = std::swprintf(text, 64, L"%4d-%02d-%02dT%02d:%02d:%02dZ", time->wYear, time->wMonth, time->wDay,
                                     time->wHour, time->wMinute, time->wSecond);
    // A text that does not fit is not written at all, yet its length is still answered. A
    // four-digit year gives 20 characters, so size must be at least 21.
    if (out != nullptr && length >= 0 && length < size)
        std::wmemcpy(out, text, static_cast<size_t>(length) + 1);
    return length;
}

bool _IntFileTimeToText(wchar_t* out, int size, const _FILETIME* fileTime, bool withTime)
{
    if (fileTime == nullptr || out == nullptr || size <= 0)
        return false;
    // Local time with the 24-hour clock: the file lists this text feeds show the user's
    // own wall-clock time, and a 12-hour time without AM/PM would be ambiguous.
    KwzSystemTime local{};
    if (!CKwzTime(KwzFileTimeToTime(*fileTime)).GetAsSystemTime(local))
        return false;
    wchar_t date[1024] = {};
    wchar_t time[1024] = {};
    _IntGetDateFormat(0, 0, &local, nullptr, date, 1024);
    if (withTime)
        _IntGetTimeFormat(0, 0, &local, L"%H:%M:%S", time, 1024);
    const int length = withTime ? std::swprintf(out, static_cast<size_t>(size), L"%ls %ls", date, time)
                                : std::swprintf(out, static_cast<size_t>(size), L"%ls", date);
    // swprintf answers a negative number when the text does not fit. Date and time need 20
    // characters with the terminator, the date alone 11.
    if (length < 0) {
        out[0] = L'\0';
        return false;
    }
    return true;
}

// ---- Last error ----------------------------------------------------------------------

void _IntSetLastError(uint32_t) {}
void _IntSetLastErrorEx(uint32_t, uint32_t, const void*, size_t) {}
void _IntSetLastErrorText(const wchar_t*) {}
void _IntSetFileError(int, const wchar_t*) {}
void _IntSetLastErrorFromSystem() {}
void _IntSetLastErrorFromErrno() {}
void _IntClearLastError() {}
// Nothing is written into the caller's block, so its contents must not be relied on after a save.
void _IntSaveLastError(void*) {}
void _IntRestoreLastError(const void*) {}

uint32_t _IntGetLastError()
{
    return 0;
}

uint32_t _IntGetSystemError()
{
    return 0;
}

uint32_t _IntMapSystemError(uint32_t)
{
    return 0;
}

// ---- Arithmetic, counters and memory -------------------------------------------------

int32_t _IntMulDiv(int32_t a, int32_t b, int32_t c)
{
    if (c == 0)
        return -1;
    // The 64-bit product cannot overflow, and adding half the divisor rounds positive results to
    // the nearest: 7 * 3 / 2 gives (21 + 1) / 2 = 11. The -1 for a zero divisor can also be a
    // genuine result.
    const int64_t product = static_cast<int64_t>(a) * b + c / 2;
    return static_cast<int32_t>(product / c);
}

double _IntHypot(double x, double y)
{
    return std::hypot(x, y);
}

int32_t _IntInterlockedIncrement(int32_t* counter)
{
    // fetch_add answers the old value, so 1 is added to give the new one. Other threads must also
    // change the counter atomically.
    return std::atomic_ref<int32_t>(*counter).fetch_add(1) + 1;
}

int32_t _IntInterlockedDecrement(int32_t* counter)
{
    // Of several threads counting down together, just the one that takes the counter from 1 to 0
    // gets 0 back, which lets it do the final release.
    return std::atomic_ref<int32_t>(*counter).fetch_sub(1) - 1;
}

wchar_t* _IntWcsdup(const wchar_t* text)
{
    if (text == nullptr)
        return nullptr;
    // The byte count includes the terminator, so memcpy closes the copy too. The caller owns the
    // block and releases it with _IntFree.
    const size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(std::malloc(bytes));
    if (copy == nullptr) {
        _IntSetLastError(2);
        return nullptr;
    }
    std::memcpy(copy, text, bytes);
    return copy;
}

void _IntFree(void* block)
{
    std::free(block);
}

void* _IntHeapAlloc(uint32_t, size_t size)
{
    // A request for 0 bytes still allocates one, so null means only that memory ran out; the
    // recorded size stays 0. The block is not cleared.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr)
        HeapSizes()[block] = size;
    return block;
}

int _IntHeapFree(void* block)
{
    if (block != nullptr) {
        // The record is set to 0 and not erased. Blocks from _IntHeapAlloc must come back here and
        // not go to _IntFree, or the old size would stay recorded for an address malloc may hand
        // out again.
        HeapSizes()[block] = 0;
        std::free(block);
    }
    return 0;
}

size_t _IntHeapSize(void* block)
{
    // An address without a record answers 0, and asking adds such a record for it.
    return HeapSizes()[block];
}

int _IntMemcpy_s(void* destination, size_t destinationSize, const void* source, size_t count)
{
    // Tested first, so null pointers are accepted when there is nothing to copy.
    if (count == 0)
        return 0;
    if (destination == nullptr || source == nullptr)
        return EINVAL;
    if (count > destinationSize)
        return ERANGE;
    // memmove lets source and destination overlap. Both error answers above leave the destination
    // unchanged.
    std::memmove(destination, source, count);
    return 0;
}

// ---- User, system and folders --------------------------------------------------------

bool _IntGetUserName(wchar_t* buffer, uint32_t* count)
{
    if (buffer == nullptr || count == nullptr || *count == 0)
        return false;
    const char* name = std::getenv("USER");
    // Without a USER variable the name comes from the account database, which may have no entry
    // for the user.
    if (name == nullptr || *name == '\0') {
        const passwd* account = getpwuid(getuid());
        name = account != nullptr ? account->pw_name : nullptr;
    }
    const size_t capacity = std::min<size_t>(*count, 1024);
    buffer[0] = L'\0';
    if (name == nullptr)
        return false;
    wchar_t wide[1025] = {};
    const int converted = _IntMultiByteToWideChar(0, KWZ_CP_UTF8, name, -1, wide, 1025);
    const auto length = static_cast<size_t>(converted);
    // On entry *count is the buffer's size with the terminator, on success the length without it:
    // a name of 5 characters needs 6 and returns 5. On this failure the buffer is empty and *count
    // unchanged.
    if (converted <= 0 || length >= capacity)
        return false;
    std::wmemcpy(buffer, wide, length + 1);
    *count = static_cast<uint32_t>(length);
    return true;
}

const wchar_t* _IntGetOSVersionText()
{
    // Saved books name the system they were written on: the kernel's name and release,
    // followed by the word the version split drops.
    static const std::wstring text = [] {
        utsname system{};
        // A failed uname leaves the plain name, so the finished text is then "Linux Version".
        std::string name = uname(&system) == 0 ? std::string(system.sysname) + ' ' + system.release : "Linux";
        std::wstring wide(name.size() + 1, L'\0');
        const int converted =
            _IntMultiByteToWideChar(0, KWZ_CP_UTF8, name.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
        wide.resize(converted > 0 ? static_cast<size_t>(converted) : 0);
        return wide + L" Version";
    }();
    // The string is built once and lives in static storage, so callers may keep the pointer but
    // must not free it.
    return text.c_str();
}

uint32_t _IntGetVersion()
{
    return 0;
}

// ---- Calls that answer nothing on this platform --------------------------------------

int _IntGetLocaleInfo(uint32_t, uint32_t, wchar_t*, int)
{
    // The buffer is not written, so a caller must not read it after the answer 0.
    return 0;
}

uint32_t _IntGetUserDefaultLCID()
{
    return 0;
}

bool _IntGetProfileString(const wchar_t*, const wchar_t*, wchar_t*, int)
{
    return false;
}

uint32_t _IntFormatMessage(uint32_t, const void*, uint32_t, uint32_t, wchar_t*, uint32_t)
{
    return 0;
}

bool _IntCheckDocumentPath(const wchar_t*)
{
    return false;
}

wchar_t* _IntResolvePath(wchar_t*)
{
    // The argument is not changed either, so a caller must keep its own pointer and not overwrite
    // it with this answer.
    return nullptr;
}

uint32_t _IntGetModulePath(void*, wchar_t*)
{
    return 0;
}

void _IntClearText(int, wchar_t* buffer)
{
    // Only the first character is cleared; the rest of the buffer keeps its old contents.
    if (buffer != nullptr)
        buffer[0] = L'\0';
}

void _IntRegKeyHook(const wchar_t*) {}
