/*
 * Cuts paragraph text into tokens in place: results are pointers into the caller's text plus
 * lengths, and nothing is copied or terminated. Both functions move through Step, which keeps the
 * position and the remaining count in agreement. The splitter calls the single-token function
 * repeatedly and handles empty tokens itself.
 */
#include "params/KwzCtrlToken.h"

#include <climits>

#include "params/KwzCtrlChar.h"
#include "storage/options/KwzTokens.h"

namespace {

bool IsDelimiter(const wchar_t* delimiters, wchar_t c)
{
    // Callers rule out the terminator first, so c is never zero here.
    return KwzWcschr(delimiters, c) != nullptr;
}

// Steps over the character at *p and answers the units stepped. A control whose data
// is cut short by the terminator or by the remaining count ends there, so a broken
// text is never read past its end.
int Step(const wchar_t** p, int* left)
{
    const wchar_t* at = *p;
    int width = 1;
    if (KwzIsCtrlChar(*at)) {
        // With 3 units left, a control steps 3 rather than 8 and the count reaches exactly 0,
        // never below.
        while (width < KWZ_CTRL_CHAR_UNITS && width < *left && at[width] != L'\0')
            ++width;
    }
    *p = at + width;
    *left -= width;
    return width;
}

}  // namespace

const wchar_t* KwzNextCtrlToken(const wchar_t** cursor, int* remaining, const wchar_t* delimiters, int* length)
{
    if (!cursor || !*cursor)
        return nullptr;
    const wchar_t* p = *cursor;
    int left = (!remaining || *remaining == -1) ? INT_MAX : *remaining;
    while (left > 0 && *p != L'\0' && IsDelimiter(delimiters, *p))
        Step(&p, &left);
    const wchar_t* start = p;
    int units = 0;
    bool scanned = false;
    while (left > 0 && *p != L'\0') {
        scanned = true;
        const bool delimiter = IsDelimiter(delimiters, *p);
        // The delimiter test has to come before this step, which moves p. If tab is a delimiter,
        // its whole control is consumed and adds nothing to the token's length.
        const int width = Step(&p, &left);
        if (delimiter)
            break;
        units += width;
    }
    *cursor = p;
    // After a call with -1 this holds INT_MAX less the units stepped, which still serves as the
    // count for the next call.
    if (remaining)
        *remaining = left;
    if (length)
        *length = units;
    return scanned ? start : nullptr;
}

int SplitCtrlTextTokens(const wchar_t* text, int length, const wchar_t* delimiters, const wchar_t** starts,
                        int* lengths, int maximum, bool skipEmpty)
{
    if (!text)
        return 0;
    const wchar_t* cursor = text;
    // Unlike in KwzNextCtrlToken, -1 does not mean unlimited here: a length of zero or less gives
    // no tokens.
    int left = length;
    int stored = 0;
    while (left > 0 && *cursor != L'\0') {
        const wchar_t* token;
        int tokenLength = 0;
        if (skipEmpty || !IsDelimiter(delimiters, *cursor)) {
            token = KwzNextCtrlToken(&cursor, &left, delimiters, &tokenLength);
        } else {
            // KwzNextCtrlToken would skip this delimiter, so the empty token is recorded here with
            // length 0. "a,,b" gives "a", "" and "b", while "a," gives only "a", since the first
            // token already consumed the comma.
            token = cursor;
            Step(&cursor, &left);
        }
        // The token is null when only delimiters were left; the maximum is tested before storing,
        // so the output arrays are never overrun.
        if (!token || stored >= maximum)
            break;
        starts[stored] = token;
        lengths[stored] = tokenLength;
        ++stored;
    }
    return stored;
}
