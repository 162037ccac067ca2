// The two tests by which a text file without a byte-order mark is taken as UTF-8.
//
// The pair test looks at every pair of neighbouring bytes: a lead byte (0xC0 and up)
// followed by anything but a continuation byte (0x80 to 0xBF), or a continuation byte
// after an ASCII byte, is a bad pair; a continuation byte after a lead byte a good one.
// It passes when there is a good or bad pair at all and twice the bad pairs are fewer
// than the good ones: plain ASCII fails it.
//
// The first-sequence test asks that the file's first byte start a well-formed UTF-8
// sequence of at most four bytes that lies wholly inside the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The pair test fed block after block: the answer is that of all bytes fed, as one
// buffer.
class CUtf8PairTest {
public:
    void Feed(const uint8_t* bytes, size_t count);
    bool Passes() const { return m_good + m_bad > 0 && 2 * m_bad < m_good; }

private:
    int64_t m_good = 0;
    int64_t m_bad = 0;
    // The last byte fed; -1 before the first.
    int m_previous = -1;
};

// The longest sequence the first-sequence test looks at.
inline constexpr size_t PLV_UTF8_MAX_SEQUENCE = 4;

// The first-sequence test over the file's first bytes: count is what the file has of
// them, at most PLV_UTF8_MAX_SEQUENCE needed.
bool _TestFirstUtf8Sequence(const uint8_t* bytes, size_t count);
// The pair test over the file from where it stands to its end, block by block; the
// position is left at the end.
bool _TestUtf8Pairs(std::FILE* file);
