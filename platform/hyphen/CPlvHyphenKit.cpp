#include "platform/hyphen/CPlvHyphenKit.h"

#include <hyphen.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The shortest word parts the English patterns are made for: two letters before a break
// and three after it.
constexpr int kLeftMin = 2;
constexpr int kRightMin = 3;

}  // namespace

CPlvHyphenKit::CPlvHyphenKit(const char* patternFile) : m_dict(hnj_hyphen_load(patternFile))
{
    if (m_dict == nullptr)
        std::fprintf(stderr, "Hyphenation is off: the patterns %s cannot be read\n", patternFile);
}

CPlvHyphenKit::~CPlvHyphenKit()
{
    if (m_dict != nullptr)
        hnj_hyphen_free(m_dict);
}

CPlvHyphenKit& CPlvHyphenKit::_English()
{
    static CPlvHyphenKit kit(PLV_HYPHEN_DIR "/hyph_en_US.dic");
    return kit;
}

int CPlvHyphenKit::_Mark(const char* letters, int32_t length, char* marks) const
{
    if (m_dict == nullptr || length <= 0)
        return -1;
    // The library writes a mark per letter and wants room for five more.
    std::vector<char> digits(static_cast<size_t>(length) + 5, '0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    const int failed = hnj_hyphen_hyphenate3(m_dict, letters, length, digits.data(), nullptr, &rep, &pos, &cut,
                                             kLeftMin, kRightMin, kLeftMin, kRightMin);
    // Replacement breaks (non-standard hyphenation) do not occur in English patterns;
    // free them should a pattern file carry some.
    if (rep != nullptr) {
        for (int32_t i = 0; i < length; ++i)
            std::free(rep[i]);
        std::free(rep);
    }
    std::free(pos);
    std::free(cut);
    if (failed != 0)
        return -1;
    // Odd levels allow a break, even levels forbid one: an even digit passed on as a
    // weight would allow the very breaks the patterns rule out.
    for (int32_t i = 0; i < length; ++i)
        marks[i] = (digits[static_cast<size_t>(i)] - '0') % 2 == 1 ? '1' : '0';
    return 0;
}
