// Splitting a line of plain text into tokens for text import: the indentation before a
// token gives the depth of the topic it makes, and delimiter characters separate several
// tokens of one line. The importers call _Initialize for every line, then _GetToken
// until it answers false.
#pragma once

#include <cstdint>
#include <string_view>

class CKwzStringW;

class CPlvTextParser {
public:
    // The first position of a line. Positions count characters from 1; 0 means the
    // line is used up.
    static int32_t _Initialize() { return 1; }
    // The next token of the line from position: the indentation characters before its
    // first character are counted, not copied; a delimiter ends it and position moves
    // past the delimiter, the line's end ends it and position moves past the end. At the
    // end of the line with no token character, false and position 0. The sets are
    // zero-ended (none: empty); a character in both is indentation before the token
    // starts and a delimiter after. False, position 0, for a position outside the line
    // or when memory runs out. The line comes with its length, so reading a line token
    // by token costs its length once.
    static bool _GetToken(int32_t& position, CKwzStringW& token, int32_t& indentation, std::wstring_view line,
                          const wchar_t* indentationSet, const wchar_t* delimiterSet);
    // Whether ch (not zero) is in the zero-ended set.
    static bool _IsInSet(const wchar_t* set, wchar_t ch);
};
