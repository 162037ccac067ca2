/*
 * Judges whether unmarked bytes are UTF-8. _TestUtf8Pairs feeds a file block by block to a
 * CUtf8PairTest, whose last byte carries over so that a pair split between blocks still counts;
 * _TestFirstUtf8Sequence works alone on bytes its caller has read.
 */
#include "filters/text/PlvUtf8Tests.h"

#include <vector>

namespace {

constexpr size_t kBlockSize = 64 * 1024;

}  // namespace

void CUtf8PairTest::Feed(const uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const int current = bytes[i];
        const int previous = m_previous;
        m_previous = current;
        if (previous < 0)
            continue;
        // A continuation byte after another counts neither way: E2 82 AC gives one good pair, E2
        // 82, and nothing for 82 AC.
        const bool continuation = current >= 0x80 && current <= 0xBF;
        if (previous >= 0xC0 && !continuation)
            ++m_bad;
        else if (continuation && previous < 0x80)
            ++m_bad;
        else if (continuation && previous >= 0xC0)
            ++m_good;
    }
}

bool _TestFirstUtf8Sequence(const uint8_t* bytes, size_t count)
{
    if (bytes == nullptr || count == 0)
        return false;
    const int lead = bytes[0];
    // No well-formed sequence starts with these: 0x80 to 0xBF only continue one, 0xC0 and 0xC1
    // would be overlong, and leads above 0xF4 pass U+10FFFF.
    if ((lead >= 0x80 && lead <= 0xC1) || lead > 0xF4)
        return false;
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (count < length)
        return false;
    if (length == 1)
        return true;
    const int second = bytes[1];
    // The second byte is narrowed after E0 and F0 to shut out overlong forms, and after F4 to stay
    // within U+10FFFF: E0 9F fails, E0 A0 goes on.
    const int low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    const int high = lead == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high)
        return false;
    for (size_t i = 2; i < length; ++i)
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return false;
    return true;
}

bool _TestUtf8Pairs(std::FILE* file)
{
    if (file == nullptr)
        return false;
    std::vector<uint8_t> block(kBlockSize);
    CUtf8PairTest test;
    size_t read = 0;
    while ((read = std::fread(block.data(), 1, block.size(), file)) > 0)
        test.Feed(block.data(), read);
    return test.Passes();
}
