// Running text of the given length made of a few short words, the same on every run, so
// the line-breaking benchmarks measure like against like.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// With sentences, every eleventh word ends a sentence (". "), which gives the line breaker
// its punctuation cases.
inline std::wstring Words(size_t length, bool sentences = true)
{
    const wchar_t* words[] = {L"idea", L"branch", L"topic", L"map", L"note", L"of", L"thinking", L"a", L"plan"};
    std::wstring text;
    for (uint32_t i = 0; text.size() < length; ++i) {
        text += words[(i * 7) % 9];
        text += sentences && i % 11 == 10 ? L". " : L" ";
    }
    text.resize(length);
    return text;
}
