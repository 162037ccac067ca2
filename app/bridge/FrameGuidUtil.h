// GUIDs as the windows show and read them: the braced upper-case text of 38 characters,
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <QString>
#include <cstdint>

#include "foundation/KwzTypes.h"

class FrameGuidUtil {
public:
    static QString NSStringFromGUID(const _GUID& guid);
    // Reads the digits at their fixed places, in either case; separators are not
    // checked. A text shorter than 38 characters, or with a character that is not a
    // hexadecimal digit where a digit is read, reads as the null GUID.
    static _GUID GUIDFromNSString(const QString& text);
    static _GUID createGUID();
    static QString createGUIDString();
    static bool equals(const _GUID& a, const _GUID& b);
    // 0 for a character that is not a hexadecimal digit.
    static uint32_t hex2int(char16_t digit);
    // A new random UUID: 36 upper-case hexadecimal digits in groups of 8-4-4-4-12,
    // without braces.
    static QString uuid();
};
