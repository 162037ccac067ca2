// Delimited tokens of wide text, for the text parsers of other subsystems.
#pragma once

// The position of ch in the terminated set of characters, or null; the terminator is
// never found.
const wchar_t* KwzWcschr(const wchar_t* set, wchar_t ch);

// Takes the next token at *cursor. With skipLeading, delimiters are skipped first; then
// characters are scanned up to the end of the text, until *remaining reaches 0, or up
// to a delimiter, which is consumed. Each character scanned or skipped costs one from
// *remaining. *length gets the token's characters (delimiter excluded) and *cursor moves
// behind what was scanned. Null only when nothing was left to scan, so two adjacent
// delimiters give an empty token.
const wchar_t* KwzNextToken(const wchar_t** cursor, int* remaining, const wchar_t* delimiters, int* length,
                            bool skipLeading);
// KwzNextToken without a count limit, leading delimiters skipped.
const wchar_t* KwzNextTokenAll(const wchar_t** cursor, const wchar_t* delimiters, int* length);
// Stores the starts and lengths of up to maximum tokens of text (length characters);
// answers how many were stored.
int KwzSplitTokens(const wchar_t* text, int length, const wchar_t* delimiters, const wchar_t** starts, int* lengths,
                   int maximum, bool skipLeading);
