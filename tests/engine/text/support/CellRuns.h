// Runs of paragraph cells joined with +, as the paragraph tests write a paragraph's
// expected contents: text cells, then a control group, then more text.
#pragma once

#include <cstdint>
#include <vector>

inline std::vector<uint32_t> operator+(std::vector<uint32_t> a, const std::vector<uint32_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
