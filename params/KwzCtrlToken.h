// Token splitting of paragraph text whose inline controls take eight units each: a
// control is stepped over whole, so a delimiter character inside its data never cuts
// the text. Arguments, results and empty-token rules are those of KwzNextToken and
// KwzSplitTokens.
#pragma once

// Takes the next token at *cursor, skipping leading delimiters first. remaining (null
// or -1: unlimited) is the units left to scan; each step takes the character's width
// from it. *length (when given) gets the token's units, delimiter excluded, and
// *cursor moves behind what was scanned, including the delimiter that ended the token.
// Null for a null text, or when nothing was left to scan after the skip. A control
// never steps past the text's terminator or the remaining count.
const wchar_t* KwzNextCtrlToken(const wchar_t** cursor, int* remaining, const wchar_t* delimiters, int* length);

// Splits length units of text into at most maximum tokens; answers how many starts and
// lengths were stored. With skipEmpty clear, two adjacent delimiters give an empty
// token between them; with it set, runs of delimiters are skipped.
int SplitCtrlTextTokens(const wchar_t* text, int length, const wchar_t* delimiters, const wchar_t** starts,
                        int* lengths, int maximum, bool skipEmpty);
