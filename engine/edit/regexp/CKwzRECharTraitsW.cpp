// The wide-character traits and their abbreviation table.
#include "engine/edit/regexp/CKwzRECharTraitsW.h"

#include <cwchar>
#include <cwctype>

#include "foundation/KwzPathVar.h"

static_assert(sizeof(wchar_t) == 4, "the engine matches 32-bit wide characters");

// '\n': a carriage return, or an optional carriage return and a line feed, the control
// characters standing here as themselves. '\q': text in double quotes; the alternative
// in single quotes after the bar is never read, since an expansion is one element.
const wchar_t* const CKwzRECharTraitsW::s_szAbbrevs[] = {
    L"a([a-zA-Z0-9])",          L"b([ \\t])", L"c([a-zA-Z])", L"d([0-9])", L"h([0-9a-fA-F])", L"n(\r|(\r?\n))",
    L"q(\"[^\"]*\")|('[^']*')", nullptr,
};

size_t CKwzRECharTraitsW::ByteLen(const wchar_t* s)
{
    return 4 * std::wcslen(s);
}

wchar_t* CKwzRECharTraitsW::Strlwr(wchar_t* s)
{
    for (wchar_t* p = s; *p != 0; ++p) {
        if ((*p >= L'A' && *p <= L'Z') || (*p >= 0xFF21 && *p <= 0xFF3A))
            *p += 32;
    }
    return s;
}

bool CKwzRECharTraitsW::Isdigit(wchar_t c)
{
    return std::iswdigit(static_cast<wint_t>(c)) != 0;
}

long CKwzRECharTraitsW::Strtol(const wchar_t* s, wchar_t** end, int base)
{
    return std::wcstol(s, end, base);
}

int CKwzRECharTraitsW::Strncmp(const wchar_t* a, const wchar_t* b, size_t n)
{
    return std::wcsncmp(a, b, n);
}

int CKwzRECharTraitsW::Strnicmp(const wchar_t* a, const wchar_t* b, size_t n)
{
    return CommonMain::Util::StringUtil::Ustrnicmp(a, b, n);
}
