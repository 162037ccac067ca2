// Text helpers of the controls' context-menu captions, which cross to the host as
// plain ASCII.
#pragma once

#include <string>

namespace CommonMain::Util::StringUtil {

// Writes text as "U+" followed by four lower-case hexadecimal digits per UTF-16 code
// unit: characters above U+FFFF become their surrogate pair, values that are no
// character (above U+10FFFF, or lone surrogates) become U+FFFD. Answers the length
// written; when capacity cannot hold "U+", the digits and the terminator, writes an
// empty text (when capacity allows) and answers 0. A null text counts as empty.
int UniStrToHexStr(const wchar_t* text, wchar_t* buffer, int capacity);

// The format text with its first "%s" replaced by arg (a null arg as empty); every
// other character, "%" included, is kept as it stands, so a format from a string table
// never reads an argument that was not passed.
std::wstring ReplaceStringArg(const wchar_t* format, const wchar_t* arg);

}  // namespace CommonMain::Util::StringUtil
