// How paragraph text stores an inline control (a field, a picture, a tab and the
// like): its control character followed by seven further units of control data, eight
// wide characters in all. Code that walks paragraph text steps over a control as one
// piece of this width.
#pragma once

// Units a control occupies in paragraph text, its own character included.
inline constexpr int KWZ_CTRL_CHAR_UNITS = 8;

// Control characters: 1 to 9, 11, 12 and 14 to 23. Line feed (10) and carriage return
// (13) are ordinary one-unit characters.
constexpr bool KwzIsCtrlChar(wchar_t c)
{
    return (c >= 1 && c <= 9) || c == 11 || c == 12 || (c >= 14 && c <= 23);
}

// Units the character occupies in paragraph text.
constexpr int KwzCtrlCharUnits(wchar_t c)
{
    return KwzIsCtrlChar(c) ? KWZ_CTRL_CHAR_UNITS : 1;
}
