#include "platform/hyphen/PlvHyphenate.h"

#include <algorithm>
#include <array>

#include "platform/hyphen/CPlvHyphenKit.h"

namespace {

// The mark of characters the kit does not know; they end a letter run.
constexpr char kUnknown = '%';

// The kit's letter of each code up to 255.
constexpr std::array<char, 256> MakeLetterMap()
{
    std::array<char, 256> map{};
    for (char& c : map)
        c = kUnknown;
    for (int c = 'A'; c <= 'Z'; ++c) {
        map[static_cast<size_t>(c)] = static_cast<char>(c);
        map[static_cast<size_t>(c + 32)] = static_cast<char>(c + 32);
    }
    map['\''] = '\'';
    map['.'] = '.';
    // The accented Latin-1 letters fold to their base letter, upper case at 0xC0 and
    // lower case 0x20 above; the letters without a base letter stay unknown.
    struct Fold {
        int first, last;
        char base;
    };
    constexpr Fold folds[] = {{0xC0, 0xC5, 'A'}, {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'},
                              {0xCC, 0xCF, 'I'}, {0xD1, 0xD1, 'N'}, {0xD2, 0xD6, 'O'},
                              {0xD8, 0xD8, 'O'}, {0xD9, 0xDC, 'U'}, {0xDD, 0xDD, 'Y'}};
    for (const Fold& f : folds) {
        for (int c = f.first; c <= f.last; ++c) {
            map[static_cast<size_t>(c)] = f.base;
            map[static_cast<size_t>(c + 0x20)] = static_cast<char>(f.base + 32);
        }
    }
    map[0xD0] = 'D';
    map[0xFF] = 'y';
    return map;
}

constexpr std::array<char, 256> kLetters = MakeLetterMap();

int Weight(char mark)
{
    if (mark >= '0' && mark <= '9')
        return mark - '0';
    if (mark == 'h')
        return 9;
    if (mark == '-' || mark == 'd' || mark == 'c')
        return 1;
    return 0;
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

}  // namespace

std::vector<char> PlvHyphenMarks(const CPlvHyphenKit& kit, const uint32_t* text, int32_t length)
{
    if (length <= 0)
        return {};
    const size_t n = static_cast<size_t>(length);
    std::vector<char> marks(std::max<size_t>(256, n + 2), '.');
    std::vector<char> run(n + 1);
    std::vector<char> runMarks(n + 1);
    size_t begin = 0;
    while (begin < n) {
        // A letter run: the longest stretch of known letters other than the full stop.
        size_t end = begin;
        for (; end < n; ++end) {
            const uint32_t ch = text[end];
            if (ch > 255 || kLetters[ch] == kUnknown || kLetters[ch] == '.')
                break;
            run[end - begin] = Lower(kLetters[ch]);
        }
        if (end > begin) {
            run[end - begin] = '\0';
            const int32_t runLength = static_cast<int32_t>(end - begin);
            if (kit._Mark(run.data(), runLength, runMarks.data()) >= 0)
                std::copy_n(runMarks.begin(), runLength, marks.begin() + static_cast<std::ptrdiff_t>(begin));
        }
        begin = end + 1;
    }
    marks.resize(n);
    return marks;
}

int32_t PlvPickHyphen(const std::vector<char>& marks, int32_t from, int32_t to)
{
    const int32_t last = std::min(to, static_cast<int32_t>(marks.size()) - 1);
    int32_t best = -1;
    int bestWeight = 0;
    for (int32_t i = last; i >= std::max(from, 0); --i) {
        const int weight = Weight(marks[static_cast<size_t>(i)]);
        if (weight > bestWeight) {
            bestWeight = weight;
            best = i;
        }
    }
    return best;
}

int32_t PlvHyphenate(uint32_t, const uint32_t* text, int32_t length, int32_t from, int32_t to)
{
    return PlvPickHyphen(PlvHyphenMarks(CPlvHyphenKit::_English(), text, length), from, to);
}
