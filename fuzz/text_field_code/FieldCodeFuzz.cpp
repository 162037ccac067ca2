// Field codes, date codes, user-info values and import lines from arbitrary text (every
// byte but zero one wide character). A parsed code written back with escapes reads to
// the same parts; a path's folder and file forms rebuild the path; date texts stay in
// their buffer and a shorter buffer holds a prefix of the longer one's text, and a
// picture with no conversion is written as it stands; a static date read is read again
// the same from its values; decoded user-info text holds only characters and encodes
// back to itself; the tokens, their indentation and their delimiters rebuild the line.
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/text/field/CPlvFieldParser.h"
#include "engine/text/field/CPlvTextParser.h"
#include "engine/text/field/PlvFieldCode.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzPlatform.h"
#include "fuzz/support/FuzzCheck.h"

namespace {

std::wstring Str(const CKwzStringW& text)
{
    return static_cast<const wchar_t*>(text);
}

// Puts a backslash before each character that could be taken for a separator, so a main part of
// a?b is written a\?b. The value must hold no zero character, because wcschr would match the set's
// own terminator; the entry point drops zero bytes and Str stops at the first one.
std::wstring Escaped(const std::wstring& value)
{
    std::wstring out;
    for (const wchar_t ch : value) {
        if (std::wcschr(L"?#|:;\\", ch) != nullptr)
            out += L'\\';
        out += ch;
    }
    return out;
}

// The written form is main, then ?query or ?#number, then |text. A main part of a?b with number 7
// and text x is written a\?b?#7|x.
void CheckFieldCode(const std::wstring& code)
{
    CKwzStringW main, query, text;
    int32_t number = 0;
    PlvParseFieldCode(code.c_str(), main, query, number, text);
    std::wstring written = Escaped(Str(main));
    // Only one of query and number is written, so the last comparison also fails for a parse that
    // gives both a query and a nonzero number.
    if (!query.IsEmpty())
        written += L"?" + Escaped(Str(query));
    else if (number != 0)
        written += L"?#" + std::to_wstring(number);
    // Empty parts are left out with their separator, so an absent part must read back as empty,
    // and an absent number as 0.
    if (!text.IsEmpty())
        written += L"|" + Escaped(Str(text));
    CKwzStringW main2, query2, text2;
    int32_t number2 = 0;
    PlvParseFieldCode(written.c_str(), main2, query2, number2, text2);
    FuzzCheck(main2.Compare(main) == 0 && query2.Compare(query) == 0 && text2.Compare(text) == 0);
    FuzzCheck(number2 == number);
}

void CheckPath(const std::wstring& path)
{
    CKwzStringW whole, folder, file;
    PlvFormatFieldPath(whole, L"$P$F", path.c_str());
    PlvFormatFieldPath(folder, L"$P", path.c_str());
    PlvFormatFieldPath(file, L"$F", path.c_str());
    FuzzCheck(Str(whole) == path);
    // Joined with nothing between them, so a separator at the split must belong to one of the two
    // forms.
    FuzzCheck(Str(folder) + Str(file) == path);
    // Here the arbitrary text is also the format. The result is not compared; the call only has to
    // return.
    CKwzStringW kept(L"kept");
    PlvFormatFieldPath(kept, path.c_str(), path.c_str());
}

// The format's text in a buffer of capacity characters with guards behind it.
std::wstring FormatDate(const std::wstring& format, const KwzSystemTime& time, int capacity)
{
    constexpr int kGuards = 8;
    std::vector<wchar_t> buffer(static_cast<size_t>(capacity + kGuards), L'#');
    FuzzCheck(PlvFormatFieldDate(buffer.data(), capacity, format.c_str(), time));
    // Reads up to the first zero, so a size below capacity shows that the terminator lies inside
    // the buffer: capacity 10 leaves at most 9 characters.
    const std::wstring text(buffer.data());
    FuzzCheck(text.size() < static_cast<size_t>(capacity));
    for (int i = capacity; i < capacity + kGuards; ++i)
        FuzzCheck(buffer[static_cast<size_t>(i)] == L'#');
    return text;
}

void CheckDate(const std::wstring& codes, const KwzSystemTime& time, int capacity)
{
    for (const std::wstring& format : {L":" + codes, L"D:" + codes, L"t:" + codes}) {
        const std::wstring full = FormatDate(format, time, 4096);
        const std::wstring cut = FormatDate(format, time, capacity);
        // Fails too when the cut text is the longer one. With capacity 1 the cut text is empty and
        // this holds trivially.
        FuzzCheck(full.compare(0, cut.size(), cut) == 0);
    }
    // The expected text is limited to 255 characters first and then ends at the first semicolon,
    // so abc;def must show abc. Without a semicolon, find gives npos and substr keeps everything.
    const std::wstring picture = codes.substr(0, 255);
    const std::wstring shown = picture.substr(0, picture.find(L';'));
    if (!shown.empty() && shown.find(L'%') == std::wstring::npos)
        FuzzCheck(FormatDate(L"d:" + codes, time, 4096) == shown);
}

void CheckStaticDate(const std::wstring& code)
{
    int kind = 0;
    int64_t preset = 0;
    KwzSystemTime time{};
    if (!PlvParseStaticDate(code.c_str(), kind, preset, time))
        return;
    // The values here, the names below and the fields read back share one order; a change to one
    // list must be made in all three.
    const uint16_t fields[] = {time.wYear, time.wMonth,  time.wDayOfWeek, time.wDay,
                               time.wHour, time.wMinute, time.wSecond,    time.wMilliseconds};
    const wchar_t* const names[] = {L"Year", L"Month",  L"DayOfWeek", L"Day",
                                    L"Hour", L"Minute", L"Second",    L"Milliseconds"};
    std::wstring written = L"<date>";
    for (size_t i = 0; i < 8; ++i)
        written += L"<" + std::wstring(names[i]) + L">" + std::to_wstring(fields[i]) + L"</" + names[i] + L">";
    written += L"</date>";
    KwzSystemTime again{};
    // kind and preset are reused as arguments and not compared; only the eight time fields must
    // survive.
    FuzzCheck(PlvParseStaticDate(written.c_str(), kind, preset, again));
    const uint16_t read[] = {again.wYear, again.wMonth,  again.wDayOfWeek, again.wDay,
                             again.wHour, again.wMinute, again.wSecond,    again.wMilliseconds};
    for (size_t i = 0; i < 8; ++i)
        FuzzCheck(read[i] == fields[i]);
}

void CheckUserInfo(const std::wstring& value, uint32_t capacity)
{
    constexpr uint32_t kGuards = 8;
    std::vector<wchar_t> out(capacity + kGuards, L'#');
    const uint32_t count = CPlvFieldParser::_DecodeUnicodeText((L"U+" + value).c_str(), out.data(), capacity);
    // The count leaves out the terminator, so it stays below capacity; 0 is the only answer
    // allowed when capacity is 0.
    FuzzCheck(count == 0 || count < capacity);
    for (uint32_t i = capacity; i < capacity + kGuards; ++i)
        FuzzCheck(out[i] == L'#');
    // Without capacity there is no room for a terminator, and out[0] is already a guard.
    if (capacity == 0)
        return;
    FuzzCheck(out[count] == L'\0');
    std::wstring encoded = L"U+";
    for (uint32_t i = 0; i < count; ++i) {
        const auto ch = static_cast<uint32_t>(out[i]);
        // Control characters below 32, surrogates and values above 0x10FFFF must not come out of
        // the decoder.
        FuzzCheck(ch >= 32 && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF));
        wchar_t group[16];
        // Uppercase hex after a backslash: A becomes \41. The longest group, \10FFFF, fits with
        // its terminator.
        std::swprintf(group, 16, L"\\%X", ch);
        encoded += group;
    }
    std::vector<wchar_t> again(capacity, L'#');
    FuzzCheck(CPlvFieldParser::_DecodeUnicodeText(encoded.c_str(), again.data(), capacity) == count);
    // Compares the terminator as well; count + 1 stays within both buffers because count is below
    // capacity.
    FuzzCheck(std::wmemcmp(again.data(), out.data(), count + 1) == 0);
}

void CheckTokens(const std::wstring& line)
{
    // The tab is in both sets, so it may be indentation before a token or the delimiter after one.
    const wchar_t* const indentationSet = L" \t";
    const wchar_t* const delimiterSet = L",;\t";
    int32_t position = CPlvTextParser::_Initialize();
    CKwzStringW token;
    int32_t indentation = 0;
    size_t read = 0;
    while (true) {
        const bool found = CPlvTextParser::_GetToken(position, token, indentation, line, indentationSet, delimiterSet);
        // After a found token, position is one past the index of the next unread character. For "
        // a,b" the first call leaves 4, so end is 3 and the part is " a,". A position of 0 here
        // would wrap to a huge value and fail the range check.
        const size_t end = found ? static_cast<size_t>(position) - 1 : line.size();
        FuzzCheck(end >= read && end <= line.size());
        // What the call read: its indentation, its token, then a delimiter or the end.
        const std::wstring part = line.substr(read, end - read);
        const auto indent = static_cast<size_t>(indentation);
        FuzzCheck(indent <= part.size());
        for (size_t i = 0; i < indent; ++i)
            FuzzCheck(CPlvTextParser::_IsInSet(indentationSet, part[i]));
        const std::wstring rest = part.substr(indent);
        const std::wstring text = Str(token);
        FuzzCheck(rest.compare(0, text.size(), text) == 0);
        const std::wstring after = rest.substr(text.size());
        read = end;
        // The last call may still report trailing blanks as indentation, but nothing else may
        // remain.
        if (!found) {
            FuzzCheck(position == 0 && text.empty() && after.empty());
            break;
        }
        FuzzCheck(text.empty() || !CPlvTextParser::_IsInSet(indentationSet, text[0]));
        // A token without a delimiter must be non-empty and reach the line's end. Each found token
        // therefore consumes at least one character, which makes the loop end; empty tokens are
        // accepted only before a delimiter.
        if (after.empty())
            FuzzCheck(end == line.size() && !text.empty());
        else
            FuzzCheck(after.size() == 1 && CPlvTextParser::_IsInSet(delimiterSet, after[0]));
    }
    FuzzCheck(read == line.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first bytes choose the time record and the buffer sizes.
    constexpr size_t kHead = 8;
    if (size < kHead)
        return 0;
    // The ranges deliberately overshoot a real calendar: month up to 255, hour 24 and minute 60
    // can occur. Minute and second share one byte.
    const KwzSystemTime time{static_cast<uint16_t>(data[0] * 40), data[1],
                             static_cast<uint16_t>(data[2] % 9),  static_cast<uint16_t>(data[3] % 32),
                             static_cast<uint16_t>(data[4] % 25), static_cast<uint16_t>(data[5] % 61),
                             static_cast<uint16_t>(data[5] % 60), 0};
    // From 1 to 256, so there is room for a terminator; the decode capacity runs from 0 to 63 and
    // includes the case with no room.
    const int dateCapacity = 1 + data[6];
    const uint32_t decodeCapacity = data[7] % 64;
    std::wstring text;
    for (size_t i = kHead; i < size; ++i) {
        // The checks pass the text on as C strings, where a zero would cut it short.
        if (data[i] != 0)
            text += static_cast<wchar_t>(data[i]);
    }
    CheckFieldCode(text);
    CheckPath(text);
    CheckDate(text, time, dateCapacity);
    CheckStaticDate(text);
    CheckUserInfo(text, decodeCapacity);
    CheckTokens(text);
    return 0;
}
