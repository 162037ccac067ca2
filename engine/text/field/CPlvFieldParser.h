// Hyperlink descriptions: one small XML element "hyperlink" whose children hold the
// link's type, option, target, mail subject and shown text. Hyperlink items and fields
// keep their link as such a text. Comment items keep their comments the same way: one
// element of any name whose "comment" children each hold "name", "date" and "text".
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/CKwzStringW.h"

// Hyperlink types.
inline constexpr uint32_t PLVLINK_UNKNOWN = 0;
inline constexpr uint32_t PLVLINK_MAP = 1;
inline constexpr uint32_t PLVLINK_WEB = 2;
inline constexpr uint32_t PLVLINK_EMAIL = 3;
inline constexpr uint32_t PLVLINK_FILE = 4;
inline constexpr uint32_t PLVLINK_FOLDER = 5;
// A link to a topic of the document itself: "{sheet GUID}|{topic GUID}".
inline constexpr uint32_t PLVLINK_CURRENT = 6;

class CPlvFieldParser {
public:
    // One comment of a comment list; an absent child leaves its text empty.
    struct COMMENT {
        CKwzStringW name;
        CKwzStringW date;
        CKwzStringW text;
    };

    // The type of the description; 0 when it does not parse or names none.
    static uint32_t _GetHyperlinkType(const wchar_t* description);
    // Reads the values the description holds: a missing "type" or "option" leaves the
    // output as it was, a present "link" is taken even when empty, "subject" and "text"
    // only when not empty. An unlisted type word reads as 0; an option other than
    // "relative" as absolute. False, every output untouched, when the text does not
    // parse.
    static bool _ParseHyperlink(const wchar_t* description, uint32_t& type, int32_t& absolute, CKwzStringW& link,
                                CKwzStringW& subject, CKwzStringW& text);
    // Writes the description of the values; false for a type above 6 or when memory
    // runs out.
    static bool _MakeHyperlink(CKwzStringW& description, uint32_t type, int32_t absolute, const wchar_t* link,
                               const wchar_t* subject, const wchar_t* text);
    // Appends one record per "comment" child of the list's element, in order, behind
    // the records already there; false, the vector untouched, when the text does not
    // parse or memory runs out.
    static bool _ParseComments(const wchar_t* description, std::vector<COMMENT>& comments);

    // The user's value of a user-info name ("$UserName", "$Company", ...; 19 names, with
    // case) from the settings registry, decoded: empty when it is missing. A name not in
    // the list leaves out unchanged. Always true.
    static bool _GetUserInfo(const wchar_t* name, CKwzStringW& out);
    // A source beginning "U+" holds characters as groups of a backslash or a space and up
    // to nine hexadecimal digits: at most capacity - 1 of them are written to out, ended
    // with a zero, and their count answered; a value below 32, above U+10FFFF or a
    // surrogate ends the text there. Another source is copied unchanged (at most
    // capacity - 1 characters) and 0 answered.
    static uint32_t _DecodeUnicodeText(const wchar_t* source, wchar_t* out, uint32_t capacity);
};

// Copies the hexadecimal digits that begin source into out, at most count - 1 of them,
// and ends out with a zero (nothing is written when count is 0); answers the digits
// copied.
size_t PlvCopyHexDigits(char* out, const char* source, size_t count);
// The value of the hexadecimal digits that begin text, up to the first other character;
// 0 for a value below 32, 0xFFFFFFFF for one that does not fit 32 bits.
uint32_t PlvParseHex(const char* text);
