// Numbers written in decimal as the C formatter writes them, without it: lengths are
// written this way for every topic of every saved document, far more often than a
// general formatter is worth.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes value as "%d" does into out, terminated; answers the characters written. out
// holds at least 24 characters.
size_t WriteWholeNumber(int64_t value, wchar_t* out);

// Writes value as "%.Nf" does for N = decimals: its exact binary value rounded to the
// nearest, a half to the even digit. Writes it with `decimals` (0 to 6) digits after the point into out, terminated;
// answers the characters written. out holds at least 64 characters. A value that is not
// finite, or outside +/-1e12, is written by the general formatter.
size_t WriteFixedDecimal(float value, int decimals, wchar_t* out);
