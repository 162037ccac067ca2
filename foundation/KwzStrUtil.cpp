/*
 * Compares, copies, folds and splits terminated strings in place or into buffers the caller owns;
 * nothing here allocates text. Case is folded in two ways: by plain arithmetic on ASCII letters,
 * or through the C library's tables with one cached locale handle. The bounded calls test their
 * pointers and size first, then measure, and copy only once the length is known to fit. The other
 * routines read their arguments directly and need valid, terminated text. Besides the locale
 * handle, the only state kept between calls is the tokenizer's position.
 */
#include "foundation/KwzStrUtil.h"

#include <locale.h>
#include <wctype.h>

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <utility>

#include "foundation/KwzConvert.h"

namespace {

wchar_t FoldUpperAscii(wchar_t c)
{
    return c >= L'a' && c <= L'z' ? c - (L'a' - L'A') : c;
}
wchar_t FoldLowerAscii(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
}

// C.UTF-8 is built into the C library; null only if it ever were missing, and the
// process locale serves then.
locale_t UnicodeLocale()
{
    // Created on the first call and kept for the life of the process, so later calls only read the
    // handle.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

namespace CommonMain::Util::StringUtil {

int Ustricmp(const wchar_t* a, const wchar_t* b)
{
    for (;; ++a, ++b) {
        const wchar_t ca = FoldUpperAscii(*a);
        const wchar_t cb = FoldUpperAscii(*b);
        // Equal characters reach the zero test, so it means both strings ended together. A shorter
        // string differs at its terminator: "ab" against "abc" gives 0 - 67 = -67.
        if (ca != cb || ca == 0)
            return static_cast<int>(ca) - static_cast<int>(cb);
    }
}

bool Ustrlcpy(wchar_t* dst, const wchar_t* src, size_t size)
{
    if (size == 0)
        return false;
    size_t i = 0;
    for (; i + 1 < size && src[i] != 0; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    // True only when the terminator was reached inside the first size - 1 positions.
    return i + 1 < size;
}

bool Wcscpyz(wchar_t* dst, size_t size, const wchar_t* src)
{
    return Ustrlcpy(dst, src, size);
}

}  // namespace CommonMain::Util::StringUtil

wchar_t KwzWideToLower(wchar_t c)
{
    const locale_t locale = UnicodeLocale();
    const auto wc = static_cast<wint_t>(c);
    return static_cast<wchar_t>(locale != nullptr ? towlower_l(wc, locale) : std::towlower(wc));
}

bool KwzIsWideSpace(wchar_t c)
{
    const locale_t locale = UnicodeLocale();
    const auto wc = static_cast<wint_t>(c);
    return (locale != nullptr ? iswspace_l(wc, locale) : std::iswspace(wc)) != 0;
}

void KwzWipeText(wchar_t* text, size_t size)
{
    // Writes through a volatile pointer count as observable, so they stay even when the buffer is
    // never read again.
    volatile wchar_t* cell = text;
    for (size_t i = 0; text != nullptr && i < size; ++i)
        cell[i] = L'\0';
}

// Folding down rather than up changes the order around the characters between Z and a: "_" (95)
// sorts before "a" (97) here, but after it in Ustricmp, where "a" becomes 65.
int _IntWcsicmp(const wchar_t* a, const wchar_t* b)
{
    for (;; ++a, ++b) {
        const wchar_t ca = KwzWideToLower(*a);
        const wchar_t cb = KwzWideToLower(*b);
        if (ca != cb || ca == 0)
            return static_cast<int>(ca) - static_cast<int>(cb);
    }
}

int _IntWcsicmp(const wchar_t* a, const wchar_t* b, size_t /*count: not used*/)
{
    return _IntWcsicmp(a, b);
}

wchar_t* _IntWcsupr(wchar_t* text)
{
    for (wchar_t* p = text; *p != 0; ++p)
        *p = FoldUpperAscii(*p);
    return text;
}

wchar_t* _IntWcslwr(wchar_t* text)
{
    for (wchar_t* p = text; *p != 0; ++p)
        *p = FoldLowerAscii(*p);
    return text;
}

wchar_t* _IntWcsrev(wchar_t* text)
{
    const size_t length = std::wcslen(text);
    // j stays one past the right-hand character, so an empty string never computes index -1. With
    // length 5 the swaps are 0 with 4 and 1 with 3, and the middle stays.
    for (size_t i = 0, j = length; i + 1 < j; ++i, --j)
        std::swap(text[i], text[j - 1]);
    return text;
}

int _IntWcscpy_s(wchar_t* dst, size_t size, const wchar_t* src)
{
    if (dst == nullptr || size == 0)
        return KWZ_EINVAL;
    if (src == nullptr) {
        dst[0] = 0;
        return KWZ_EINVAL;
    }
    const size_t length = std::wcslen(src);
    if (length >= size) {
        dst[0] = 0;
        return KWZ_ERANGE;
    }
    std::wmemcpy(dst, src, length + 1);
    return 0;
}

int _IntWcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count)
{
    if (dst == nullptr || size == 0)
        return KWZ_EINVAL;
    if (src == nullptr) {
        dst[0] = 0;
        return KWZ_EINVAL;
    }
    // Looks at no more than count characters, so src needs no terminator within that range.
    const size_t length = wcsnlen(src, count);
    if (length >= size) {
        dst[0] = 0;
        return KWZ_ERANGE;
    }
    std::wmemcpy(dst, src, length);
    const size_t end = count < size ? count : size;
    // Writes at least one zero, the terminator, which fits because length is below size. With size
    // 10 and "abc", count 6 zeroes positions 3 to 5, while count 3 zeroes position 3 alone.
    std::wmemset(dst + length, 0, (end > length ? end : length + 1) - length);
    return 0;
}

int _IntWcscat_s(wchar_t* dst, size_t size, const wchar_t* src)
{
    if (dst == nullptr || size == 0 || src == nullptr)
        return KWZ_EINVAL;
    const size_t have = wcsnlen(dst, size);
    if (have == size)
        return KWZ_EINVAL;  // the destination is not terminated within its size
    const size_t add = std::wcslen(src);
    // The room left includes the terminator: with size 8 and 5 characters present, 2 more fit and
    // 3 do not.
    if (add >= size - have)
        return KWZ_ERANGE;
    std::wmemcpy(dst + have, src, add + 1);
    return 0;
}

wchar_t* _IntWcstok(wchar_t* text, const wchar_t* delimiters)
{
    static wchar_t* position = nullptr;
    if (text == nullptr && position == nullptr)
        return nullptr;
    return std::wcstok(text, delimiters, &position);
}

int _IntMemicmp(const void* a, const void* b, size_t count)
{
    // Unsigned bytes make values from 128 up sort after ASCII; a zero byte does not end the
    // comparison.
    const auto* pa = static_cast<const unsigned char*>(a);
    const auto* pb = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < count; ++i) {
        const int ca = pa[i] >= 'a' && pa[i] <= 'z' ? pa[i] - ('a' - 'A') : pa[i];
        const int cb = pb[i] >= 'a' && pb[i] <= 'z' ? pb[i] - ('a' - 'A') : pb[i];
        if (ca != cb)
            return ca - cb;
    }
    return 0;
}

size_t _IntStrlen(const char* text)
{
    return std::strlen(text);
}

char* _IntStrcpy(char* dst, const char* src)
{
    return std::strcpy(dst, src);
}
