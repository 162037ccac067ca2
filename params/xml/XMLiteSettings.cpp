/*
 * Translates between characters and entity references by scanning a table of rows, keeps a single
 * recorded parse error, and hands out the shared settings objects. Decoding goes through
 * MatchReference, which compares a whole reference at the current position; encoding goes through
 * RowOf, which looks up one character. Both scan from row 0, so the earlier row wins where two
 * would match.
 */
#include "params/xml/XMLiteSettings.h"

#include <cstdarg>
#include <string>

#include "foundation/KwzFormat.h"

namespace CommonMain::XMLite {

namespace {

constexpr XmlEntiry kDefaultRows[] = {
    {L'&', L"&amp;", 5}, {L'"', L"&quot;", 6}, {L'\'', L"&apos;", 6}, {L'<', L"&lt;", 4}, {L'>', L"&gt;", 4},
};

constexpr XmlEntityTable kDefaultTable = {kDefaultRows, sizeof kDefaultRows / sizeof kDefaultRows[0]};

// The row whose reference starts text, or null.
const XmlEntiry* MatchReference(const wchar_t* text, const wchar_t* end, const XmlEntityTable& table)
{
    for (size_t i = 0; i < table.count; ++i) {
        const XmlEntiry& row = table.rows[i];
        // A row longer than what is left is skipped, which keeps the comparison below from reading
        // past end; the text needs no terminating zero.
        if (end - text < row.ref_len)
            continue;
        int k = 0;
        while (k < row.ref_len && text[k] == row.ref[k])
            ++k;
        if (k == row.ref_len)
            return &row;
    }
    return nullptr;
}

const XmlEntiry* RowOf(wchar_t c, const XmlEntityTable& table)
{
    for (size_t i = 0; i < table.count; ++i) {
        if (table.rows[i].entity == c)
            return &table.rows[i];
    }
    return nullptr;
}

}  // namespace

const XmlEntityTable& XMLDefaultEntities()
{
    return kDefaultTable;
}

void XMLParseSettings::SetError(const wchar_t* position, unsigned code, const wchar_t* format, ...)
{
    if (errorSeen)
        return;
    errorSeen = true;
    errorPosition = position;
    errorCode = code;
    wchar_t text[KWZ_SWPRINTF_LIMIT];
    va_list args;
    va_start(args, format);
    _IntWvsprintf(text, KWZ_SWPRINTF_LIMIT, format, args);
    va_end(args);
    errorText = text;
}

void XMLParseSettings::ClearError()
{
    errorSeen = false;
    errorPosition = nullptr;
    errorCode = XML_ERROR_NONE;
    errorText.Empty();
}

XMLParseSettings& XMLDefaultParseSettings()
{
    // Built on the first call and then shared, so a change made through the returned reference is
    // seen by later callers.
    static XMLParseSettings settings;
    return settings;
}

XMLWriteOptions& XMLDefaultWriteOptions()
{
    static XMLWriteOptions options;
    return options;
}

CKwzStringW XMLDecodeEntities(const wchar_t* text, long length, const XmlEntityTable& table)
{
    const wchar_t* const end = text + length;
    std::wstring out;
    out.reserve(static_cast<size_t>(length));
    for (const wchar_t* p = text; p < end;) {
        if (const XmlEntiry* row = MatchReference(p, end, table)) {
            out += row->entity;
            // Steps over the whole reference and never rescans its result: "&amp;lt;" becomes
            // "&lt;", not "<".
            p += row->ref_len;
        } else {
            out += *p++;
        }
    }
    CKwzStringW result;
    result.Assign(out.data(), static_cast<long>(out.size()));
    return result;
}

CKwzStringW XMLEncodeEntities(const wchar_t* text, const XmlEntityTable& table)
{
    const wchar_t* p = text;
    // Looks for the first character that needs a reference; text without one is returned below
    // without building a second buffer.
    while (*p != 0 && RowOf(*p, table) == nullptr)
        ++p;
    if (*p == 0)
        return CKwzStringW(text);
    std::wstring out(text, p);
    for (; *p != 0; ++p) {
        if (const XmlEntiry* row = RowOf(*p, table))
            out.append(row->ref, static_cast<size_t>(row->ref_len));
        else
            out += *p;
    }
    return CKwzStringW(out.c_str());
}

}  // namespace CommonMain::XMLite
