/*
 * Cuts wide text into tokens without copying or changing it: the results are pointers into the
 * caller's text plus lengths, so a token has no terminator of its own. KwzNextToken does the
 * scanning and keeps its state in the caller's cursor and remaining count. The other two wrap it,
 * KwzSplitTokens calling it until it answers null or the arrays are full.
 */
#include "storage/options/KwzTokens.h"

#include <climits>

const wchar_t* KwzWcschr(const wchar_t* set, wchar_t ch)
{
    if (set == nullptr || ch == L'\0')
        return nullptr;
    for (; *set != L'\0'; ++set) {
        if (*set == ch)
            return set;
    }
    return nullptr;
}

const wchar_t* KwzNextToken(const wchar_t** cursor, int* remaining, const wchar_t* delimiters, int* length,
                            bool skipLeading)
{
    const wchar_t* p = *cursor;
    int left = *remaining;
    if (skipLeading) {
        while (left > 0 && *p != L'\0' && KwzWcschr(delimiters, *p) != nullptr) {
            ++p;
            --left;
        }
    }
    const wchar_t* start = p;
    int count = 0;
    // Tells an empty token from the end of the text. With ";" and no skipping, "a;;b" gives the
    // lengths 1, 0 and 1, while "a;" gives one token and then null.
    bool scanned = false;
    while (left > 0 && *p != L'\0') {
        scanned = true;
        const bool delimiter = KwzWcschr(delimiters, *p) != nullptr;
        ++p;
        --left;
        if (delimiter)
            break;
        ++count;
    }
    *cursor = p;
    *remaining = left;
    if (length != nullptr)
        *length = count;
    return scanned ? start : nullptr;
}

const wchar_t* KwzNextTokenAll(const wchar_t** cursor, const wchar_t* delimiters, int* length)
{
    int remaining = INT_MAX;
    return KwzNextToken(cursor, &remaining, delimiters, length, true);
}

int KwzSplitTokens(const wchar_t* text, int length, const wchar_t* delimiters, const wchar_t** starts, int* lengths,
                   int maximum, bool skipLeading)
{
    if (text == nullptr)
        return 0;
    const wchar_t* cursor = text;
    int remaining = length;
    int stored = 0;
    while (stored < maximum) {
        int tokenLength = 0;
        const wchar_t* token = KwzNextToken(&cursor, &remaining, delimiters, &tokenLength, skipLeading);
        if (token == nullptr)
            break;
        starts[stored] = token;
        lengths[stored] = tokenLength;
        ++stored;
    }
    return stored;
}
