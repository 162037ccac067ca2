// The search's regular expressions on arbitrary input. The first byte chooses how the
// rest is read:
// - even: a pattern and a text separated by the first zero byte, every byte one
//   character (bytes from 0xC0 on stand for full-width letters, so that case folding
//   is driven too). The pattern is compiled with and without case; a match from every
//   start must lie within the text with every group inside it, no match may run past
//   its step budget, an unanchored search that finds nothing must stop at the text's
//   end, and a pattern without metacharacters must match exactly where a plain
//   substring search finds it.
// - odd: bytes that build a pattern of letters, '.', classes, groups, alternation and
//   greedy and lazy quantifiers, written both in the engine's syntax and in
//   ECMAScript's; on a text over four letters both must find the same first match.
#include <cstddef>
#include <cstdint>
#include <cwchar>
// GCC's flow analysis reads std::function members inside <regex> as possibly
// uninitialised at -O2 with the sanitizers; the library's code is not ours to change.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#include <string>
#include <vector>

#include "engine/edit/regexp/CKwzRegExp.h"
#include "fuzz/support/FuzzCheck.h"

namespace {

constexpr size_t kMaxText = 256;
constexpr uint64_t kReferenceSteps = 20000;

wchar_t Character(uint8_t byte)
{
    return byte >= 0xC0 ? static_cast<wchar_t>(0xFF21 + (byte - 0xC0) % 58) : static_cast<wchar_t>(byte);
}

bool HasMetacharacter(const std::wstring& pattern)
{
    return pattern.find_first_of(L"^$.*+?|(){}[]\\!") != std::wstring::npos;
}

// Where a plain search finds the pattern in the text from start on, in the engine's
// folding when case is ignored; -1 when nowhere.
long LiteralFind(std::wstring pattern, std::wstring text, size_t start, bool caseSensitive)
{
    if (!caseSensitive) {
        CKwzRECharTraitsW::Strlwr(pattern.data());
        CKwzRECharTraitsW::Strlwr(text.data());
    }
    const size_t at = text.find(pattern, start);
    return at == std::wstring::npos ? -1 : static_cast<long>(at);
}

bool Inside(const wchar_t* p, const wchar_t* first, const wchar_t* last)
{
    return p != nullptr && p >= first && p <= last;
}

void CheckRaw(const uint8_t* data, size_t size)
{
    std::wstring pattern;
    std::wstring text;
    size_t i = 0;
    for (; i < size && data[i] != 0; ++i)
        pattern += Character(data[i]);
    for (++i; i < size && text.size() < kMaxText; ++i) {
        if (data[i] != 0)
            text += Character(data[i]);
    }
    const wchar_t* const first = text.c_str();
    const wchar_t* const last = first + text.size();
    CKwzREMatchContextW& context = KwzREGetSharedContext();
    for (const bool caseSensitive : {true, false}) {
        CKwzRegExpW re;
        const KwzREParseError error = re.Parse(pattern.c_str(), caseSensitive);
        FuzzCheck(error >= KWZ_REPARSE_OK && error <= KWZ_REPARSE_TOO_COMPLEX && error != KWZ_REPARSE_NULL_PATTERN);
        if (error != KWZ_REPARSE_OK) {
            FuzzCheck(re.GetInstructionCount() == 0 && !re.Match(first, &context));
            continue;
        }
        const bool literal = !pattern.empty() && !HasMetacharacter(pattern);
        // Every start of a slow pattern would repeat the same slow work: one budget's
        // worth of steps over all starts is enough for an input.
        uint64_t spent = 0;
        for (size_t start = 0; start <= text.size() && spent < KWZ_RE_STEP_BUDGET; ++start) {
            const wchar_t* const from = first + start;
            const wchar_t* end = nullptr;
            const bool found = re.Match(from, &context, &end);
            const uint64_t budget = KWZ_RE_STEP_BUDGET + KWZ_RE_STEP_BUDGET_PER_CHAR * (text.size() - start);
            FuzzCheck(context.GetStepCount() <= budget);
            spent += context.GetStepCount();
            FuzzCheck(end != nullptr && end == context.GetMatchEnd());
            if (context.GetStop() == KWZ_RE_STOP_BUDGET) {
                FuzzCheck(!found && context.GetStepCount() == budget);
                break;  // one runaway is enough for this input
            }
            FuzzCheck(context.GetStop() == KWZ_RE_STOP_NONE);
            // Whatever the answer, the match start lies in this text; an unanchored search
            // that finds nothing stops at the text's end.
            FuzzCheck(Inside(context.GetMatchStart(), from, last));
            if (!found && pattern[0] != L'^')
                FuzzCheck(end == last);
            if (found) {
                // '$' matches the terminating 0, so a match may end just past it.
                FuzzCheck(Inside(context.GetMatchStart(), from, last));
                FuzzCheck(Inside(context.GetMatchEnd(), context.GetMatchStart(), last + 1));
                for (uint32_t g = 0; g < context.GetGroupCount(); ++g) {
                    const auto& group = context.GetGroups()[g];
                    if (group.start == nullptr && group.end == nullptr)
                        continue;
                    FuzzCheck(Inside(group.start, from, last) && Inside(group.end, group.start, last));
                }
            }
            if (literal) {
                const long at = LiteralFind(pattern, text, start, caseSensitive);
                FuzzCheck(found == (at >= 0));
                if (found) {
                    FuzzCheck(context.GetMatchStart() == first + at);
                    FuzzCheck(context.GetMatchEnd() == first + at + pattern.size());
                }
            }
        }
    }
}

// Builds a pattern from bytes in the engine's syntax and in ECMAScript's.
class PatternBuilder {
public:
    PatternBuilder(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    // True when what was built can match the empty text.
    bool Sequence(int depth, std::wstring& ours, std::wstring& theirs)
    {
        bool canBeEmpty = true;
        const int count = 1 + Next() % 4;
        for (int i = 0; i < count && m_at < m_size; ++i) {
            std::wstring a;
            std::wstring b;
            bool empty = Element(depth, a, b);
            if (Next() % 4 == 0) {
                // Alternation joins single elements: x|y is one unit between its neighbours.
                std::wstring c;
                std::wstring d;
                empty = Element(depth, c, d) || empty;
                ours += a + L"|" + c;
                theirs += L"(?:" + b + L"|" + d + L")";
            } else {
                ours += a;
                theirs += b;
            }
            canBeEmpty = canBeEmpty && empty;
        }
        return canBeEmpty;
    }
    bool IgnoreCase() const { return m_ignoreCase; }
    void SetIgnoreCase(bool ignore) { m_ignoreCase = ignore; }
    uint8_t Next() { return m_at < m_size ? m_data[m_at++] : 0; }

private:
    bool Element(int depth, std::wstring& ours, std::wstring& theirs)
    {
        std::wstring a;
        std::wstring b;
        bool empty = false;
        switch (Next() % 8) {
            case 0:
            case 1:
            case 2: {
                const wchar_t c = static_cast<wchar_t>(L'a' + Next() % 3);
                a = b = std::wstring(1, m_ignoreCase && Next() % 2 ? static_cast<wchar_t>(c - 32) : c);
                break;
            }
            case 3: a = b = L"."; break;
            case 4: {
                static const wchar_t* const classes[] = {L"[ab]", L"[^a]", L"[a-c]", L"[^bd]"};
                a = b = classes[Next() % 4];
                break;
            }
            case 5:
            case 6:
                if (depth < 2) {
                    std::wstring c;
                    std::wstring d;
                    empty = Sequence(depth + 1, c, d);
                    const bool capture = Next() % 2;
                    a = (capture ? L"{" : L"(") + c + (capture ? L"}" : L")");
                    b = (capture ? L"(" : L"(?:") + d + L")";
                    break;
                }
                a = b = L"d";
                break;
            default: a = b = L"b"; break;
        }
        // No quantifier over what can be empty: the engine refuses '*' and '+' there, and
        // an optional empty pass is where ECMAScript implementations disagree.
        static const wchar_t* const quantifiers[] = {L"", L"", L"", L"*", L"+", L"?", L"*?", L"+?", L"??"};
        const wchar_t* quantifier = empty ? L"" : quantifiers[Next() % 9];
        ours += a + quantifier;
        theirs += b + quantifier;
        return empty || (quantifier[0] != 0 && quantifier[0] != L'+');
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    bool m_ignoreCase = false;
};

void CheckAgainstReference(const uint8_t* data, size_t size)
{
    PatternBuilder builder(data, size);
    builder.SetIgnoreCase(builder.Next() % 4 == 0);
    std::wstring ours;
    std::wstring theirs;
    builder.Sequence(0, ours, theirs);
    std::wstring text;
    const size_t length = builder.Next() % 17;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<wchar_t>(L'a' + builder.Next() % 4);

    CKwzRegExpW re;
    if (re.Parse(ours.c_str(), !builder.IgnoreCase()) != KWZ_REPARSE_OK)
        return;  // a loop over something that can be empty: refused, never run
    CKwzREMatchContextW& context = KwzREGetSharedContext();
    const bool found = re.Match(text.c_str(), &context);
    if (context.GetStop() == KWZ_RE_STOP_BUDGET) {
        // Nested loops that backtrack exponentially: stopped, never compared.
        FuzzCheck(!found && context.GetStepCount() == KWZ_RE_STEP_BUDGET + KWZ_RE_STEP_BUDGET_PER_CHAR * text.size());
        return;
    }
    FuzzCheck(context.GetStop() == KWZ_RE_STOP_NONE);
    // The reference engine has no budget and can take minutes where this one backtracks
    // heavily: only cheap cases are compared.
    if (context.GetStepCount() > kReferenceSteps)
        return;
    std::wsmatch match;
    bool expected = false;
    try {
        auto flags = std::regex_constants::ECMAScript;
        if (builder.IgnoreCase())
            flags |= std::regex_constants::icase;
        const std::wregex reference(theirs, flags);
        expected = std::regex_search(text, match, reference);
    } catch (const std::regex_error&) {
        return;
    }
    FuzzCheck(found == expected);
    if (found) {
        FuzzCheck(context.GetMatchStart() - text.c_str() == match.position(0));
        FuzzCheck(context.GetMatchEnd() - context.GetMatchStart() == match.length(0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        CheckRaw(data + 1, size - 1);
    else
        CheckAgainstReference(data + 1, size - 1);
    return 0;
}
