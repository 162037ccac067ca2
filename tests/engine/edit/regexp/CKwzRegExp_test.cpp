/*
 * Checks the search's own regular expression engine from pattern text to match positions. Two
 * tables drive most of it: one pairs patterns with the range they find, the other pairs bad
 * patterns with their parse error. In both, a pattern is parsed into an expression, which then
 * runs over a text with a match context that holds the backtrack stack, group bounds and reason
 * for stopping. The remaining tests cover nesting limits, null arguments, captures, reuse after
 * Reset, and the step and stack limits that end a costly match. A context can serve several
 * searches, but its positions point into the caller's text, so that text must stay alive while
 * they are read.
 */
#include "engine/edit/regexp/CKwzRegExp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/edit/regexp/CKwzREMatchContext.h"
#include "engine/edit/regexp/CKwzRegExpImpl.h"

namespace {

struct MatchCase {
    // Also becomes the test's name in the suite, so it must be unique and made of characters valid
    // in an identifier.
    const char* name;
    // Bars join only the single elements beside them: ab|cd is a, then b or c, then d, so it takes
    // "abd" but not "ab". Parentheses group without capturing and braces capture. Back-references
    // count groups from 0, and ! rejects what the next element would match.
    const wchar_t* pattern;
    bool caseSensitive;
    const wchar_t* text;
    int start;  // -1: no match
    // One past the last character taken. A $ that ends the pattern takes the terminator too: a$ in
    // "aba" gives 2 to 4, although the text has only three characters.
    int end;
};

// The syntax of the search's own: what each construct finds in a text, and where.
const MatchCase kMatches[] = {
    {"AlternationBindsSingleElementsAbd", L"ab|cd", true, L"abd", 0, 3},
    {"AlternationBindsSingleElementsAcd", L"ab|cd", true, L"acd", 0, 3},
    {"AlternationBindsSingleElementsNotAb", L"ab|cd", true, L"ab", -1, -1},
    {"GroupedAlternation", L"(ab)|(cd)", true, L"xab", 1, 3},
    {"ThreeAlternatives", L"x(ab)|(cd)|(ef)y", true, L"--xefy", 2, 6},
    {"AlternationTriesInOrder", L"a|(ab)", true, L"ab", 0, 1},
    {"CaptureAndBackReference", L"{a+}b\\0", true, L"aaba", 1, 4},
    {"BackReferenceRepeats", L"{a}\\0", true, L"aa", 0, 2},
    {"BackReferenceIgnoringCase", L"{a}\\0", false, L"aA", 0, 2},
    {"BackReferenceToNothingIsEmpty", L"{y}?a\\0", true, L"a", 0, 1},
    {"BackReferenceInsideItsGroup", L"{a\\0}", true, L"a", 0, 1},
    {"GreedyStar", L"ba*", true, L"xbaaac", 1, 5},
    {"GreedyPlus", L"ba+", true, L"bxbaa", 2, 5},
    {"GreedyOptional", L"ab?c", true, L"ac abc", 0, 2},
    {"GreedyStarGivesBack", L"a*ab", true, L"aaab", 0, 4},
    {"LazyStar", L"a*?b", true, L"aaab", 0, 4},
    {"LazyStarTakesLeast", L"<.*?>", true, L"<a><b>", 0, 3},
    {"LazyOptional", L"a??b", true, L"ab", 0, 2},
    {"LazyOptionalSkips", L"a??b", true, L"b", 0, 1},
    {"LazyPlus", L"a+?", true, L"aaa", 0, 1},
    {"LazyRetriesFromTheElementStart", L".*?aab", true, L"aaab", 0, 4},
    {"LazyOptionalRetriesFromTheElementStart", L"x??xy", true, L"xxy", 0, 3},
    {"NestedLoopsAccepted", L"(a*b)*c", true, L"ababbc", 0, 6},
    {"EscapedDotLoop", L"(\\.)*x", true, L"..x", 0, 3},
    {"LookAheadRejects", L"a!b.", true, L"ab ac", 3, 5},
    {"LookAheadConsumesNothing", L"!xa", true, L"xa a", 1, 2},
    {"LookAheadLoopEnds", L"(!a)*b", true, L"b", 0, 1},
    {"ClassRange", L"[a-c]+", true, L"xxbcad", 2, 5},
    {"NegatedClass", L"[^a-c]", true, L"abcd", 3, 4},
    {"ClassEscapedBracket", L"[\\]]", true, L"x]", 1, 2},
    {"ClassEscapedTab", L"[\\t]", true, L"a\tb", 1, 2},
    {"ClassEscapedHyphen", L"[\\-]", true, L"a-b", 1, 2},
    {"ClassLeadingHyphen", L"[-a]+", true, L"x-a", 1, 3},
    {"ClassUpperBoundUnescaped", L"[*-\\]", true, L"a+", 1, 2},
    {"NegatedClassNotAtTerminator", L"a[^b]", true, L"a", -1, -1},
    {"AnyChar", L"a.c", true, L"abc", 0, 3},
    {"AnyCharNotAtTerminator", L"a.", true, L"a", -1, -1},
    {"DollarAloneNeverMatchesText", L"$", true, L"x", -1, -1},
    {"DollarOnEmptyText", L"$", true, L"", 0, 1},
    {"DollarAtTheEnd", L"a$", true, L"aba", 2, 4},
    {"DollarElsewhereIsLiteral", L"a$b", true, L"a$b", 0, 3},
    {"EscapedDollarAtTheEnd", L"a\\$", true, L"a$", 0, 2},
    {"CaretAnchors", L"^b", true, L"ab", -1, -1},
    {"CaretAtStart", L"^a", true, L"ab", 0, 1},
    {"CaretLaterIsLiteral", L"a^", true, L"xa^", 1, 3},
    {"StarWithoutElementIsLiteral", L"*a", true, L"x*a", 1, 3},
    {"BarWithoutElementIsLiteral", L"|a", true, L"x|a", 1, 3},
    {"LoneBangIsLiteral", L"hi!", true, L"hi!", 0, 3},
    {"TrailingBackslashIsLiteral", L"a\\", true, L"xa\\", 1, 3},
    {"EscapedT", L"\\t", true, L"\tt", 1, 2},
    {"EscapedMeta", L"\\.", true, L"a.b", 1, 2},
    {"UnmatchedCloseEndsPattern", L"ab)cd", true, L"xab", 1, 3},
    {"UnmatchedBracketEndsPattern", L"ab]cd", true, L"ab", 0, 2},
    {"BarAtEndDropsAlternation", L"a|", true, L"xyz", 0, 0},
    {"BarAtEndDropsWholeAlternation", L"xa|b|", true, L"xc", 0, 1},
    {"EmptyGroup", L"a()b", true, L"ab", 0, 2},
    {"IgnoringCase", L"ABC", false, L"xAbC", 1, 4},
    {"IgnoringCaseClassFolded", L"[A-Z]", false, L"1q", 1, 2},
    {"IgnoringCaseOnlyAsciiAndFullWidth", L"\u00c9", false, L"\u00e9", -1, -1},
    {"IgnoringCaseSharpS", L"\u00df", false, L"SS\u00df", 2, 3},
    {"IgnoringCaseFullWidth", L"\uff21", false, L"\uff41", 0, 1},
    {"FullWidthKeptWithCase", L"\uff21", true, L"\uff41", -1, -1},
    {"CaseSensitive", L"ABC", true, L"abc", -1, -1},
    {"AbbrevAlnum", L"\\a+", true, L"-x9-", 1, 3},
    {"AbbrevBlank", L"a\\bb", true, L"a\tb", 0, 3},
    {"AbbrevLetter", L"\\c+", true, L"12ab3", 2, 4},
    {"AbbrevDigit", L"\\d+", true, L"ab123c", 2, 5},
    {"AbbrevHex", L"\\h+", true, L"xyzF0a9g", 3, 7},
    {"AbbrevUpperCaseIgnoringCase", L"\\D", false, L"a5", 1, 2},
    {"AbbrevUpperCaseWithCase", L"\\D", true, L"5D", 1, 2},
    {"AbbrevNewLine", L"\\n", true, L"a\nb", 1, 2},
    {"AbbrevNewLineCarriageReturnAlone", L"\\n", true, L"\r\n", 0, 1},
    {"AbbrevNewLineThenText", L"\\nb", true, L"\r\nb", 0, 3},
    {"AbbrevQuoted", L"\\q", true, L"say \"x\"", 4, 7},
    {"AbbrevQuotedNotSingle", L"\\q", true, L"'x'", -1, -1},
    {"EmptyPatternMatchesAtStart", L"", true, L"abc", 0, 0},
    {"EmptyTextTriedOnce", L"a*", true, L"", 0, 0},
};

class RegExpMatches : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegExpMatches, FindsTheExpectedRange)
{
    const MatchCase& c = GetParam();
    CKwzRegExpW re;
    ASSERT_EQ(re.Parse(c.pattern, c.caseSensitive), KWZ_REPARSE_OK);
    // The 16 is only the stack's starting size; it grows when a match needs more.
    CKwzREMatchContextW context(16);
    const wchar_t* end = nullptr;
    const bool found = re.Match(c.text, &context, &end);
    // Holds for the rows without a match too: they must fail because every way was tried, not
    // because a limit cut the search short.
    EXPECT_EQ(context.GetStop(), KWZ_RE_STOP_NONE);
    if (c.start < 0) {
        EXPECT_FALSE(found);
        // A pattern with a leading ^ is tried at the text's start only, so the rule about the
        // text's end does not apply to it.
        if (c.pattern[0] != L'^') {
            EXPECT_EQ(end, c.text + std::wstring(c.text).size()) << "an unanchored search stops at the text's end";
        }
        return;
    }
    ASSERT_TRUE(found);
    // The context gives pointers; subtracting the text turns them into the table's offsets.
    EXPECT_EQ(context.GetMatchStart() - c.text, c.start);
    EXPECT_EQ(context.GetMatchEnd() - c.text, c.end);
    EXPECT_EQ(end, context.GetMatchEnd());
}

INSTANTIATE_TEST_SUITE_P(Syntax, RegExpMatches, ::testing::ValuesIn(kMatches),
                         [](const ::testing::TestParamInfo<MatchCase>& row) { return row.param.name; });

struct ErrorCase {
    const char* name;
    // A std::wstring and not a pointer as in MatchCase, because some rows build their pattern at
    // run time.
    std::wstring pattern;
    KwzREParseError error;
};

// Puts the inner pattern in that many pairs of parentheses: depth 2 around "a" gives ((a)).
std::wstring Nested(int depth, const wchar_t* inner)
{
    return std::wstring(depth, L'(') + inner + std::wstring(depth, L')');
}

// Wraps a loop around a loop: depth 2 gives ((ab)+b)+. Each level adds four characters, so depth
// 20 is only 81 characters long and still refused. What is limited there is the compiled program,
// not the written pattern.
std::wstring NestedPlus(int depth)
{
    std::wstring pattern = L"a";
    for (int i = 0; i < depth; ++i)
        pattern = L"(" + pattern + L"b)+";
    return pattern;
}

// The rows on depth stand one step past the limit: 257 parentheses are refused where 256 pass, and
// a class inside uses up one level itself, so it fails at 256. The accepted side is tested in
// AcceptsNestingUpToTheLimit.
const ErrorCase kErrors[] = {
    {"BraceWithoutClose", L"{a", KWZ_REPARSE_BRACE_EXPECTED},
    {"BraceClosedByParen", L"{a)", KWZ_REPARSE_BRACE_EXPECTED},
    {"ParenWithoutClose", L"(a", KWZ_REPARSE_PAREN_EXPECTED},
    {"ParenClosedByBrace", L"(a}", KWZ_REPARSE_PAREN_EXPECTED},
    {"ClassWithoutClose", L"[ab", KWZ_REPARSE_BRACKET_EXPECTED},
    {"ClassEndingInBackslash", L"[a\\", KWZ_REPARSE_BRACKET_EXPECTED},
    {"RangeWithoutUpperBound", L"[a-]", KWZ_REPARSE_BRACKET_EXPECTED},
    {"RangeAtPatternEnd", L"[a-", KWZ_REPARSE_BRACKET_EXPECTED},
    {"EmptyClass", L"[]", KWZ_REPARSE_EMPTY_CLASS},
    {"EmptyNegatedClass", L"[^]", KWZ_REPARSE_EMPTY_CLASS},
    {"BackReferenceAhead", L"{a}\\1", KWZ_REPARSE_BAD_BACKREF},
    {"BackReferenceWithoutGroups", L"\\0", KWZ_REPARSE_BAD_BACKREF},
    {"BackReferenceHuge", L"{a}\\99999999999999999999999", KWZ_REPARSE_BAD_BACKREF},
    {"RangeReversed", L"[z-a]", KWZ_REPARSE_BAD_RANGE},
    {"StarOverEmptyLoop", L"(a*)*", KWZ_REPARSE_EMPTY_LOOP},
    {"PlusOverOptional", L"(x?)+", KWZ_REPARSE_EMPTY_LOOP},
    {"LazyStarOverEmptyGroup", L"()*?", KWZ_REPARSE_EMPTY_LOOP},
    {"StarOverEmptyAlternative", L"(a|(b*))*", KWZ_REPARSE_EMPTY_LOOP},
    {"NestedTooDeeply", Nested(257, L"a"), KWZ_REPARSE_TOO_COMPLEX},
    {"ClassNestedTooDeeply", Nested(256, L"[a]"), KWZ_REPARSE_TOO_COMPLEX},
    {"LookAheadsTooDeep", std::wstring(257, L'!') + L"a", KWZ_REPARSE_TOO_COMPLEX},
    {"ProgramTooLong", std::wstring(1000001, L'a'), KWZ_REPARSE_TOO_COMPLEX},
    {"PlusCopiesTooLong", NestedPlus(20), KWZ_REPARSE_TOO_COMPLEX},
};

class RegExpErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RegExpErrors, RefusesThePatternAndMatchesNothing)
{
    const ErrorCase& c = GetParam();
    // Both modes must report the same error, so ignoring case may not change how a pattern is
    // parsed.
    for (const bool caseSensitive : {true, false}) {
        CKwzRegExpW re;
        EXPECT_EQ(re.Parse(c.pattern.c_str(), caseSensitive), c.error);
        EXPECT_EQ(re.GetLastParseError(), c.error);
        EXPECT_EQ(re.GetInstructionCount(), 0u) << "no partial program is kept";
        CKwzREMatchContextW context(16);
        // Many of the refused patterns begin with a valid piece such as "a", which would match
        // this text if it were kept.
        EXPECT_FALSE(re.Match(L"aaaa", &context));
    }
}

INSTANTIATE_TEST_SUITE_P(Syntax, RegExpErrors, ::testing::ValuesIn(kErrors),
                         [](const ::testing::TestParamInfo<ErrorCase>& row) { return row.param.name; });

TEST(RegExpLimits, AcceptsNestingUpToTheLimit)
{
    CKwzRegExpW re;
    ASSERT_EQ(re.Parse(Nested(256, L"a").c_str(), true), KWZ_REPARSE_OK);
    ASSERT_EQ(re.Parse(Nested(255, L"[a]").c_str(), true), KWZ_REPARSE_OK);
    // An even number of negations looks for the 'a' without taking it.
    ASSERT_EQ(re.Parse((std::wstring(256, L'!') + L"a").c_str(), true), KWZ_REPARSE_OK);
    CKwzREMatchContextW context(16);
    // Each Parse replaces the program before it, so these matches run only the pattern of 256
    // negations.
    EXPECT_FALSE(re.Match(L"b", &context));
    ASSERT_TRUE(re.Match(L"ba", &context));
    // Look-ahead takes no characters, so the match is empty, standing just before the 'a'.
    EXPECT_EQ(context.GetMatchStart(), context.GetMatchEnd());
    ASSERT_EQ(re.Parse(NestedPlus(15).c_str(), true), KWZ_REPARSE_OK);
}

TEST(RegExpLimits, NullPatternAndNullArguments)
{
    CKwzRegExpW re;
    // A null pattern has its own error, unlike the empty pattern, which is valid and matches at
    // the start. The same object parses normally afterwards.
    EXPECT_EQ(re.Parse(nullptr, true), KWZ_REPARSE_NULL_PATTERN);
    ASSERT_EQ(re.Parse(L"a", true), KWZ_REPARSE_OK);
    CKwzREMatchContextW context(16);
    // Starts non-null, so the check below proves that Match resets it when the text is null.
    const wchar_t* end = L"x";
    EXPECT_FALSE(re.Match(nullptr, &context, &end));
    EXPECT_EQ(end, nullptr);
    EXPECT_FALSE(re.Match(L"a", nullptr, &end));
}

// A broken expansion in a traits table of its own: the wide table always compiles.
struct BrokenAbbrevTraits : CKwzRECharTraitsW {
    // Hides the base's function of the same name; the template calls it through its traits
    // parameter, so no virtual call is needed.
    static const wchar_t* const* GetAbbrevs()
    {
        // The first character of an entry is the letter after the backslash and the rest is its
        // expansion. So x expands to "([a", which is never closed, and y to nothing. The null
        // pointer ends the table.
        static const wchar_t* const table[] = {L"x([a", L"y", nullptr};
        return table;
    }
};

TEST(RegExpLimits, AbbreviationThatDoesNotCompile)
{
    CKwzRegExp<BrokenAbbrevTraits> re;
    // The error names the abbreviation, not the missing bracket inside its expansion, as the
    // caller's own pattern has no bracket at all.
    EXPECT_EQ(re.Parse(L"a\\x", true), KWZ_REPARSE_BAD_ABBREV);
    EXPECT_EQ(re.Parse(L"a\\y", true), KWZ_REPARSE_BAD_ABBREV);
}

TEST(RegExpMatch, GroupsAreCapturedAndRestoredOnBacktracking)
{
    CKwzRegExpW re;
    CKwzREMatchContextW context(16);
    const wchar_t* text = L"xaab";
    ASSERT_EQ(re.Parse(L"{a+}{b}", true), KWZ_REPARSE_OK);
    ASSERT_TRUE(re.Match(text, &context));
    // Groups are numbered by their opening brace from 0. In "xaab" the first takes 1 to 3 and the
    // second 3 to 4.
    ASSERT_EQ(context.GetGroupCount(), 2u);
    EXPECT_EQ(context.GetGroups()[0].start - text, 1);
    EXPECT_EQ(context.GetGroups()[0].end - text, 3);
    EXPECT_EQ(context.GetGroups()[1].start - text, 3);
    EXPECT_EQ(context.GetGroups()[1].end - text, 4);

    // The group matched 'a' before 'b' failed: backing out of it takes its bounds back.
    ASSERT_EQ(re.Parse(L"{ab}|(ac)", true), KWZ_REPARSE_OK);
    ASSERT_TRUE(re.Match(L"ac", &context));
    // Null bounds mark a group that took no part in the match, so callers must test for null
    // before using them.
    EXPECT_EQ(context.GetGroups()[0].start, nullptr);
    EXPECT_EQ(context.GetGroups()[0].end, nullptr);
}

TEST(RegExpMatch, IgnoringCaseReportsPositionsInTheCallersText)
{
    CKwzRegExpW re;
    CKwzREMatchContextW context(16);
    // Mixed case on both sides: the pattern a{B}c has to find "AbC" at 2 to 5 with its group at 3
    // to 4. The pointers are compared with this very buffer, so positions in a folded copy would
    // fail.
    const std::wstring text = L"xxAbC";
    ASSERT_EQ(re.Parse(L"a{B}c", false), KWZ_REPARSE_OK);
    const wchar_t* end = nullptr;
    ASSERT_TRUE(re.Match(text.c_str(), &context, &end));
    EXPECT_EQ(context.GetMatchStart(), text.c_str() + 2);
    EXPECT_EQ(end, text.c_str() + 5);
    EXPECT_EQ(context.GetGroups()[0].start, text.c_str() + 3);
    EXPECT_EQ(context.GetGroups()[0].end, text.c_str() + 4);
}

TEST(RegExpMatch, ResetEmptiesTheExpression)
{
    CKwzRegExpW re;
    // Parsed ignoring case, so that IsCaseSensitive being true afterwards shows that Reset
    // restored the mode too.
    ASSERT_EQ(re.Parse(L"{a}", false), KWZ_REPARSE_OK);
    re.Reset();
    EXPECT_TRUE(re.IsCaseSensitive());
    EXPECT_EQ(re.GetGroupCount(), 0u);
    EXPECT_EQ(re.GetInstructionCount(), 0u);
    CKwzREMatchContextW context(16);
    const wchar_t* text = L"a";
    const wchar_t* end = nullptr;
    EXPECT_FALSE(re.Match(text, &context, &end));
    // An empty expression does not search: the end stays at the text's start, whereas an
    // unanchored search that fails ends at the text's end.
    EXPECT_EQ(end, text);
}

TEST(RegExpMatch, NoMatchLeavesNoPositionInAnEarlierText)
{
    CKwzRegExpW re;
    CKwzREMatchContextW context(16);
    // Both texts stay alive through the test, so their addresses differ and a position left from
    // the earlier one would be noticed.
    const std::wstring earlier = L"xxqq";
    ASSERT_EQ(re.Parse(L"q", false), KWZ_REPARSE_OK);
    ASSERT_TRUE(re.Match(earlier.c_str(), &context));
    // No 'q' anywhere: the program never runs in the later text.
    const std::wstring later = L"abc";
    EXPECT_FALSE(re.Match(later.c_str(), &context));
    // A failed search sets both bounds to the later text's end, giving an empty range there.
    EXPECT_EQ(context.GetMatchStart(), later.c_str() + later.size());
    EXPECT_EQ(context.GetMatchEnd(), later.c_str() + later.size());
    re.Reset();
    EXPECT_FALSE(re.Match(earlier.c_str(), &context));
    // Without a program the start is the beginning of the text that was passed.
    EXPECT_EQ(context.GetMatchStart(), earlier.c_str());
}

// Exponential backtracking stops at the budget and says so, apart from "no match".
TEST(RegExpMatch, RunawayPatternStopsAtTheStepBudget)
{
    CKwzRegExpW re;
    // The inner and outer loop can share out a run of 40 letters in 2 to the power of 39 ways, and
    // as no b follows, each would have to fail before the search could give up.
    ASSERT_EQ(re.Parse(L"(a+)+b", true), KWZ_REPARSE_OK);
    const std::wstring text(40, L'a');
    CKwzREMatchContextW context(16);
    EXPECT_FALSE(re.Match(text.c_str(), &context));
    EXPECT_EQ(context.GetStop(), KWZ_RE_STOP_BUDGET);
    // The budget is a fixed part plus a part for each character, here 40 times. The count is
    // exact, so a change in how steps are charged shows up here.
    EXPECT_EQ(context.GetStepCount(), KWZ_RE_STEP_BUDGET + KWZ_RE_STEP_BUDGET_PER_CHAR * text.size());

    // The same context answers an ordinary search afterwards.
    ASSERT_EQ(re.Parse(L"a+b", true), KWZ_REPARSE_OK);
    // Step count and stop reason must start afresh with each Match, or this plain failure would
    // still report the spent budget.
    EXPECT_FALSE(re.Match(text.c_str(), &context));
    EXPECT_EQ(context.GetStop(), KWZ_RE_STOP_NONE);
}

// A class is charged for every range it tries and a back-reference for every character
// it compares: a class of 100,000 ranges, or a group compared again and again, no longer
// runs for minutes within the budget of its instructions.
TEST(RegExpMatch, ClassesAndBackReferencesPayForTheirWork)
{
    std::wstring ranges = L"[";
    // Each range holds one character and skips the next, so neighbours cannot be joined into a
    // longer range. The text's 'z' lies below 0x1000, in none of them: every test of the class
    // goes through all 100,000, for up to 200 million checks over 2000 characters.
    for (wchar_t c = 0x1000; c < 0x1000 + 2 * 100000; c += 2)
        ranges += std::wstring{c, L'-', c};
    ranges += L"]";
    const struct {
        const char* row;
        std::wstring pattern;
        std::wstring text;
    } cases[] = {
        {"a class of 100,000 ranges", ranges, std::wstring(2000, L'z')},
        {"a group compared in a loop", L"{a+}\\0*c", std::wstring(300, L'a')},
    };
    for (const auto& c : cases) {
        CKwzRegExpW re;
        ASSERT_EQ(re.Parse(c.pattern.c_str(), true), KWZ_REPARSE_OK) << c.row;
        CKwzREMatchContextW context(16);
        EXPECT_FALSE(re.Match(c.text.c_str(), &context)) << c.row;
        EXPECT_EQ(context.GetStop(), KWZ_RE_STOP_BUDGET) << c.row;
    }
    // A class that matches soon and a short group stay cheap.
    CKwzRegExpW re;
    // The class takes "abc", then x, and the back-reference compares three characters, which shows
    // that ordinary use stays far from the budget.
    ASSERT_EQ(re.Parse(L"{[a-c]+}x\\0", true), KWZ_REPARSE_OK);
    CKwzREMatchContextW context(16);
    EXPECT_TRUE(re.Match(L"zzabcxabc", &context));
    EXPECT_EQ(context.GetStop(), KWZ_RE_STOP_NONE);
}

// A loop pushes for every character it takes; past the stack's cap the match ends with
// its own stop instead of growing without bound or losing a backtrack point.
TEST(RegExpMatch, StackCapEndsTheMatch)
{
    CKwzRegExpW re;
    ASSERT_EQ(re.Parse(L"{.}*x", true), KWZ_REPARSE_OK);
    // A fifth of the cap in characters is enough because each turn of the capturing loop pushes
    // several entries. The text has no x, and the stack must fill before the steps run out, or the
    // stop would be the budget.
    const std::wstring text(KWZ_RE_STACK_CAP / 5, L'a');
    CKwzREMatchContextW context(16);
    EXPECT_FALSE(re.Match(text.c_str(), &context));
    EXPECT_EQ(context.GetStop(), KWZ_RE_STOP_STACK);
}

TEST(RegExpContext, PushGrowsKeepingEntriesAndStopsAtTheCap)
{
    CKwzREMatchContextW context(4);
    // An empty stack and a pushed 0 cannot be told apart by Pop, so the values below start from 1.
    EXPECT_EQ(context.Pop(), 0u) << "an empty stack pops 0";
    for (uintptr_t v = 1; v <= 100; ++v)
        ASSERT_TRUE(context.Push(v));
    EXPECT_EQ(context.GetDepth(), 100u);
    // The size goes 4, 10, 22, 46, 94, 190: the last growth comes at depth 94, and 100 entries
    // then fit.
    EXPECT_EQ(context.GetStackSize(), 190u) << "4, then 2 x depth + 2 each time the depth reaches the size";
    // Popping in reverse checks every entry, so one lost or moved while the stack grew would be
    // found.
    for (uintptr_t v = 100; v >= 1; --v)
        ASSERT_EQ(context.Pop(), v);
    EXPECT_EQ(context.Pop(), 0u);

    // Three memory slots and two groups. Index 2 and index 1 below are the last of each, so the
    // whole of both arrays has to be cleared.
    ASSERT_TRUE(context.Initialize(3, 2));
    EXPECT_EQ(context.GetDepth(), 0u);
    EXPECT_EQ(context.GetGroupCount(), 2u);
    EXPECT_EQ(context.GetGroups()[1].end, nullptr);
    EXPECT_EQ(context.GetMemorySlots()[2], 0u);
    // Cutting to 5 on an empty stack must leave it empty; raising the depth would expose entries
    // that nobody pushed.
    context.CutDepth(5);
    EXPECT_EQ(context.GetDepth(), 0u) << "never raised past what was pushed";
}

}  // namespace
