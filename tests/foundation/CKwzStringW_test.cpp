/*
 * Checks a wide-character string class whose copies share one buffer until one of them is written
 * to. Besides comparing text, the tests compare the pointers got by converting to const wchar_t*:
 * equal pointers show shared storage, different ones a private copy. Locking, raw buffer access,
 * appending and replacing are each held to that rule, so a change that unshares too late shows up
 * as altered text in the other string. Later tests cover assignment, formatting and the free
 * functions that convert and split text. No state passes from one test to the next.
 */
#include "foundation/CKwzStringW.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CKwzStringW, EmptyStringsShareTheStaticBuffer)
{
    // Two strings built apart give the same pointer, so an empty string needs no buffer of its
    // own; an allocation length of 0 marks that state.
    CKwzStringW a;
    CKwzStringW b;
    EXPECT_EQ(a.GetLength(), 0);
    EXPECT_EQ(a.GetAllocLength(), 0);
    EXPECT_EQ(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));
    EXPECT_EQ(std::wstring(a), L"");
    // Assigning no characters keeps a private buffer for reuse; Empty gives it up.
    CKwzStringW c(L"x");
    c = L"";
    EXPECT_TRUE(c.IsEmpty());
    // The 7 is the room made for "x"; assigning L"" shortens the text and leaves the room.
    EXPECT_EQ(c.GetAllocLength(), 7);
    c = L"y";
    c.Empty();
    EXPECT_EQ(static_cast<const wchar_t*>(c), static_cast<const wchar_t*>(a));
    // A shared text assigned no characters lets go of the shared buffer.
    CKwzStringW d(L"z");
    CKwzStringW e(d);
    // The cast chooses the wide text form, since a null pointer would fit the narrow form as well.
    e = static_cast<const wchar_t*>(nullptr);
    EXPECT_EQ(static_cast<const wchar_t*>(e), static_cast<const wchar_t*>(a));
    EXPECT_EQ(std::wstring(d), L"z");
    // b was not locked and has only the static buffer, so unlocking must change nothing.
    b.UnlockBuffer();
    EXPECT_EQ(static_cast<const wchar_t*>(b), static_cast<const wchar_t*>(a));
}

TEST(CKwzStringW, AllocationRoundsToEightCharacters)
{
    struct Case {
        long length;
        long alloc;
    };
    // The room is the length plus a terminator, rounded up to a multiple of 8, less the
    // terminator: 7 + 1 = 8 gives 7, while 8 + 1 = 9 rounds to 16 and gives 15. The cases sit on
    // both sides of each step.
    for (const Case c : {Case{1, 7}, Case{7, 7}, Case{8, 15}, Case{15, 15}, Case{16, 23}}) {
        CKwzStringW s;
        const std::wstring text(static_cast<size_t>(c.length), L'a');
        // A single = is meant: the assignment yields a result that reads as success.
        EXPECT_TRUE(s = text.c_str());
        EXPECT_EQ(s.GetLength(), c.length);
        EXPECT_EQ(s.GetAllocLength(), c.alloc);
    }
}

TEST(CKwzStringW, CopiesShareUntilWritten)
{
    CKwzStringW first(L"abc");
    CKwzStringW second(first);
    EXPECT_EQ(static_cast<const wchar_t*>(first), static_cast<const wchar_t*>(second));
    // The first write to second has to move it to its own buffer, or first would read "abcdef"
    // too.
    EXPECT_TRUE(second += L"def");
    EXPECT_EQ(std::wstring(first), L"abc");
    EXPECT_EQ(std::wstring(second), L"abcdef");
    EXPECT_NE(static_cast<const wchar_t*>(first), static_cast<const wchar_t*>(second));

    CKwzStringW third;
    third = first;
    // Changing case keeps the length but still writes characters, so it has to unshare as an
    // append does.
    EXPECT_TRUE(third.MakeUpper());
    EXPECT_EQ(std::wstring(first), L"abc");
    EXPECT_EQ(std::wstring(third), L"ABC");

    CKwzStringW moved(std::move(third));
    EXPECT_EQ(std::wstring(moved), L"ABC");
    // Reading third after the move is deliberate: a moved-from string has to be empty.
    EXPECT_TRUE(third.IsEmpty());
}

TEST(CKwzStringW, LockedBuffersAreNeverShared)
{
    CKwzStringW locked(L"abc");
    // The caller may write through this pointer at a moment the string knows nothing of, so
    // neither copy assignment nor copy construction may share the buffer while it is locked.
    wchar_t* buffer = locked.LockBuffer();
    ASSERT_NE(buffer, nullptr);
    CKwzStringW copy;
    copy = locked;
    EXPECT_NE(static_cast<const wchar_t*>(copy), static_cast<const wchar_t*>(locked));
    EXPECT_EQ(std::wstring(copy), L"abc");
    CKwzStringW constructed(locked);
    EXPECT_NE(static_cast<const wchar_t*>(constructed), static_cast<const wchar_t*>(locked));

    // Empty on a locked string keeps its buffer.
    locked.Empty();
    EXPECT_EQ(locked.GetLength(), 0);
    // The pointer the caller holds stays in use, where an unlocked string would have gone back to
    // the static buffer.
    EXPECT_EQ(static_cast<const wchar_t*>(locked), buffer);
    // Unlocking makes the string shareable again, as the equal pointers below show.
    locked.UnlockBuffer();
    CKwzStringW shared;
    locked = L"x";
    shared = locked;
    EXPECT_EQ(static_cast<const wchar_t*>(shared), static_cast<const wchar_t*>(locked));

    CKwzStringW empty;
    // Locking must first give the empty string a private buffer; a write through the static one
    // would show in other empty strings.
    wchar_t* own = empty.LockBuffer();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_NE(static_cast<const wchar_t*>(empty), static_cast<const wchar_t*>(CKwzStringW()));
}

TEST(CKwzStringW, AppendingOneCharacterAtATimeGrowsGeometrically)
{
    CKwzStringW s;
    int reallocations = 0;
    const wchar_t* last = s;
    for (int i = 0; i < 100000; ++i) {
        ASSERT_TRUE(s += static_cast<wchar_t>(L'a' + i % 26));
        // A changed pointer stands for a new buffer. Growth that happened to keep the address
        // would go uncounted.
        if (static_cast<const wchar_t*>(s) != last) {
            ++reallocations;
            last = s;
        }
    }
    EXPECT_EQ(s.GetLength(), 100000);
    // 99999 % 26 is 3, so the last character is 'd'.
    EXPECT_EQ(s[99999], static_cast<wchar_t>(L'a' + 99999 % 26));
    // Growing by 8 characters at a time would take about 12500 buffers. Doubling from 8 passes
    // 100000 after 14 steps, so the limit of 40 leaves room for a smaller growth factor but not
    // for a fixed step.
    EXPECT_LT(reallocations, 40);
    // Self-append reads the old text before the buffer is replaced.
    CKwzStringW self(L"ab");
    EXPECT_TRUE(self += self);
    // This append makes 8 characters, one more than the 7 that a short text has room for, so the
    // source text lies in the buffer being outgrown.
    EXPECT_TRUE(self += self);
    EXPECT_EQ(std::wstring(self), L"abababab");
    EXPECT_TRUE(self.Append(L"xyz", 2));
    EXPECT_EQ(std::wstring(self), L"ababababxy");
}

TEST(CKwzStringW, BufferAccess)
{
    CKwzStringW s(L"abc");
    // The argument asks for room, not length: the text and its length of 3 stay while the room
    // grows to at least 20.
    wchar_t* buffer = s.GetBuffer(20);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_GE(s.GetAllocLength(), 20);
    std::wcscpy(buffer, L"hello world");
    // A write through the raw pointer can't update the stored length. Without a count,
    // ReleaseBuffer finds the new length at the terminator; with one, as below, it cuts the text
    // there.
    s.ReleaseBuffer();
    EXPECT_EQ(std::wstring(s), L"hello world");
    s.ReleaseBuffer(5);
    EXPECT_EQ(std::wstring(s), L"hello");
    EXPECT_TRUE(s.FreeExtra());
    EXPECT_EQ(s.GetAllocLength(), 7);
    // The length is set at once, so "hello" becomes "he" with no ReleaseBuffer call.
    wchar_t* set = s.GetBufferSetLength(2);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(std::wstring(s), L"he");

    // Writing through the buffer of a shared string leaves the other copy alone.
    CKwzStringW other(s);
    // Asking for no extra room must still unshare, because the pointer handed out is writable.
    s.GetBuffer(0)[0] = L'H';
    EXPECT_EQ(std::wstring(other), L"he");
    EXPECT_EQ(std::wstring(s), L"He");
}

TEST(CKwzStringW, SearchAndExtraction)
{
    const CKwzStringW s(L"hello world");
    EXPECT_EQ(s.Find(L'o'), 4);
    EXPECT_EQ(s.Find(L"wor"), 6);
    EXPECT_EQ(s.Find(L"xyz"), -1);
    EXPECT_EQ(s.ReverseFind(L'o'), 7);
    // Looks for either character, not the sequence: 'w' at 6 comes before 'r' at 8.
    EXPECT_EQ(s.FindOneOf(L"wr"), 6);
    // The terminator is not part of the text, so the result is -1 and not 11.
    EXPECT_EQ(s.Find(L'\0'), -1);

    struct Case {
        bool (*extract)(const CKwzStringW&, CKwzStringW&);
        const wchar_t* expected;
    };
    // Counts and starts out of range are clamped and still succeed: 100 characters from 6 give the
    // five that remain, a start of 50 gives none, and a count of -1 is taken as 0. The span rows
    // stop at the first character that breaks the rule, so 'o' ends "hell".
    const Case cases[] = {
        {[](const CKwzStringW& in, CKwzStringW& out) { return in.Mid(out, 6, 3); }, L"wor"},
        {[](const CKwzStringW& in, CKwzStringW& out) { return in.Mid(out, 6); }, L"world"},
        {[](const CKwzStringW& in, CKwzStringW& out) { return in.Mid(out, 6, 100); }, L"world"},
        {[](const CKwzStringW& in, CKwzStringW& out) { return in.Mid(out, 50, 3); }, L""},
        {[](const CKwzStringW& in, CKwzStringW& out) { return in.Left(out, 5); }, L"hello"},
        {[](const CKwzStringW& in, CKwzStringW& out) { return in.Left(out, 50); }, L"hello world"},
        {[](const CKwzStringW& in, CKwzStringW& out) { return in.Right(out, 5); }, L"world"},
        {[](const CKwzStringW& in, CKwzStringW& out) { return in.Right(out, -1); }, L""},
        {[](const CKwzStringW& in, CKwzStringW& out) { return in.SpanIncluding(out, L"leh"); }, L"hell"},
        {[](const CKwzStringW& in, CKwzStringW& out) { return in.SpanExcluding(out, L" "); }, L"hello"},
    };
    for (const auto& c : cases) {
        // The old text shows up if a method reports success without writing its output, above all
        // in the rows that expect an empty result.
        CKwzStringW out(L"previous");
        EXPECT_TRUE(c.extract(s, out));
        EXPECT_EQ(std::wstring(out), c.expected);
    }
    CKwzStringW four(L"abcd");
    CKwzStringW right;
    EXPECT_TRUE(four.Right(right, 10));
    EXPECT_EQ(std::wstring(right), L"abcd");
    // Source and target are one object, so the characters must be read before the target is reset.
    EXPECT_TRUE(four.Mid(four, 1, 2));
    EXPECT_EQ(std::wstring(four), L"bc");
}

TEST(CKwzStringW, ReplaceSubstrings)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* from;
        const wchar_t* to;
        long count;
        const wchar_t* result;
    };
    // Rows cover results longer, shorter and equally long: "abcab" gains one character per match,
    // 5 + 2 = 7. Matches don't overlap, so "aaaa" holds "aa" twice and not three times. An empty
    // search text matches nowhere, and a null replacement deletes.
    const Case cases[] = {
        {L"abcab", L"ab", L"xyz", 2, L"xyzcxyz"}, {L"xyzcxyz", L"xyz", L"a", 2, L"aca"},
        {L"aaaa", L"aa", L"b", 2, L"bb"},         {L"abc", L"abc", L"", 1, L""},
        {L"abc", L"q", L"z", 0, L"abc"},          {L"abc", L"", L"z", 0, L"abc"},
        {L"abc", L"b", nullptr, 1, L"ac"},        {L"a.b.c", L".", L"--", 2, L"a--b--c"},
    };
    for (const auto& c : cases) {
        CKwzStringW s(c.text);
        EXPECT_EQ(s.Replace(c.from, c.to), c.count) << c.text;
        EXPECT_EQ(std::wstring(s), c.result) << c.text;
        // Checks the stored length apart from the text, as it could disagree with the terminator's
        // place.
        EXPECT_EQ(s.GetLength(), static_cast<long>(std::wcslen(c.result)));
    }

    // In place in a roomy private buffer, and into a copy for a shared one.
    CKwzStringW roomy;
    // The room must outlast the assignment below; the result of 7 characters then fits and the
    // pointer stays.
    roomy.GetBuffer(64);
    roomy = L"abcab";
    const wchar_t* before = roomy;
    EXPECT_EQ(roomy.Replace(L"ab", L"xyz"), 2);
    EXPECT_EQ(static_cast<const wchar_t*>(roomy), before);
    EXPECT_EQ(std::wstring(roomy), L"xyzcxyz");

    CKwzStringW original(L"abcab");
    CKwzStringW shared(original);
    EXPECT_EQ(shared.Replace(L"q", L"z"), 0);
    // With no match there is nothing to write, so the buffer must stay shared.
    EXPECT_EQ(static_cast<const wchar_t*>(shared), static_cast<const wchar_t*>(original));
    EXPECT_EQ(shared.Replace(L"ab", L"xyz"), 2);
    EXPECT_EQ(std::wstring(original), L"abcab");
    EXPECT_EQ(std::wstring(shared), L"xyzcxyz");

    // The replacement text may come from the string itself.
    CKwzStringW self(L"a-b");
    // The argument points into the text being rewritten: 'a', then the old "a-b", then 'b' gives
    // "aa-bb".
    EXPECT_EQ(self.Replace(L"-", self), 1);
    EXPECT_EQ(std::wstring(self), L"aa-bb");

    CKwzStringW chars(L"banana");
    EXPECT_EQ(chars.Replace(L'a', L'o'), 3);
    EXPECT_EQ(std::wstring(chars), L"bonono");
    // Replacing a character with itself reports 0, though 'o' occurs three times.
    EXPECT_EQ(chars.Replace(L'o', L'o'), 0);
}

TEST(CKwzStringW, TrimAndModify)
{
    CKwzStringW s(L"  ab c \t ");
    EXPECT_TRUE(s.TrimRight());
    EXPECT_EQ(std::wstring(s), L"  ab c");
    EXPECT_TRUE(s.TrimLeft());
    EXPECT_EQ(std::wstring(s), L"ab c");
    // U+3000 is the ideographic space, so trimming must know white space outside ASCII.
    CKwzStringW ideographic(L"\u3000x\u3000");
    EXPECT_TRUE(ideographic.TrimLeft());
    EXPECT_TRUE(ideographic.TrimRight());
    EXPECT_EQ(std::wstring(ideographic), L"x");

    CKwzStringW x(L"xxabxx");
    EXPECT_TRUE(x.TrimLeft(L'x'));
    EXPECT_EQ(std::wstring(x), L"abxx");
    EXPECT_TRUE(x.TrimRight(L'x'));
    EXPECT_EQ(std::wstring(x), L"ab");
    // The character goes only if it is the last one; a mismatch changes nothing and still
    // succeeds.
    EXPECT_TRUE(x.DropLastChar(L'a'));
    EXPECT_EQ(std::wstring(x), L"ab");
    EXPECT_TRUE(x.DropLastChar(L'b'));
    EXPECT_EQ(std::wstring(x), L"a");

    CKwzStringW m(L"aB\u00e4z");
    EXPECT_TRUE(m.MakeUpper());
    // Only the ASCII letters change case here; the umlaut stays as it is.
    EXPECT_EQ(std::wstring(m), L"AB\u00e4Z");
    EXPECT_TRUE(m.MakeLower());
    EXPECT_EQ(std::wstring(m), L"ab\u00e4z");
    EXPECT_TRUE(m.MakeReverse());
    EXPECT_EQ(std::wstring(m), L"z\u00e4ba");
    EXPECT_TRUE(m.SetAt(0, L'Z'));
    EXPECT_EQ(std::wstring(m), L"Z\u00e4ba");
    // The length is 4, so index 4 is the terminator's place and is refused.
    EXPECT_FALSE(m.SetAt(4, L'!'));
    CKwzStringW empty;
    EXPECT_FALSE(empty.SetAt(0, L'!'));
    // A write let through by the refused SetAt could have landed in the static buffer and would
    // show up in this new string.
    EXPECT_EQ(std::wstring(CKwzStringW()), L"");
}

TEST(CKwzStringW, AssignmentForms)
{
    CKwzStringW s;
    EXPECT_TRUE(s = L'x');
    EXPECT_EQ(std::wstring(s), L"x");
    EXPECT_TRUE(s.Assign(L"abcdef", 3));
    EXPECT_EQ(std::wstring(s), L"abc");
    // A count beyond the text stops at the terminator: 30 asked for, 2 taken.
    EXPECT_TRUE(s.Assign(L"ab", 30));
    EXPECT_EQ(std::wstring(s), L"ab");
    // Narrow text is read as UTF-8: C3 A9 becomes one character, and the four bytes from F0 become
    // U+1F600.
    EXPECT_TRUE(s = "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(std::wstring(s), L"caf\u00e9 \U0001F600");
    EXPECT_TRUE(s = static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());

    EXPECT_TRUE(s == L"");
    s = L"abc";
    EXPECT_TRUE(s == L"abc");
    EXPECT_FALSE(s == nullptr);
    EXPECT_TRUE(s != CKwzStringW(L"abd"));
    EXPECT_LT(s.Compare(L"abd"), 0);
    EXPECT_EQ(CKwzStringW::SafeStrlen(nullptr), 0);
}

TEST(CKwzStringW, FormatKeepsTheWholeText)
{
    CKwzStringW s;
    EXPECT_TRUE(s.Format(L"%s;%s", L"first", L"second"));
    EXPECT_EQ(std::wstring(s), L"first;second");
    // Here %-4s is given narrow text, while the plain %s above is given wide text. Padding goes
    // left of 42 and right of "ab".
    EXPECT_TRUE(s.Format(L"%c|%5d|%-4s|%.2f", L'\u00e9', 42, "ab", 2.5));
    EXPECT_EQ(std::wstring(s), L"\u00e9|   42|ab  |2.50");

    const std::wstring big(5000, L'q');
    EXPECT_TRUE(s.Format(L"<%s>", big.c_str()));
    EXPECT_EQ(s.GetLength(), 5002);
    EXPECT_EQ(std::wstring(s), L"<" + big + L">");

    // A format the formatter rejects leaves the string as it was.
    s = L"kept";
    // FF FE is not valid UTF-8, so the narrow argument has no wide form and the call must fail
    // without touching the text.
    EXPECT_FALSE(s.Format(L"%-4s", "\xFF\xFE"));
    EXPECT_EQ(std::wstring(s), L"kept");
    EXPECT_FALSE(s.FormatMessage(L"%1", 1));
    EXPECT_EQ(std::wstring(s), L"kept");
}

TEST(CKwzStringW, TextFunctions)
{
    wchar_t wide[8];
    EXPECT_EQ(MbsToWcsz(wide, "h\xC3\xA9llo", 8), 5);
    EXPECT_EQ(std::wstring(wide), L"h\u00e9llo");
    // The size counts the terminator, so 8 leaves room for 7 of the 10 characters.
    EXPECT_EQ(MbsToWcsz(wide, "abcdefghij", 8), 7);
    EXPECT_EQ(MbsToWcsz(wide, "abc", 0), 0);
    // A null target asks for the length needed; a real buffer of size 0, as above, gives 0.
    EXPECT_EQ(MbsToWcsz(nullptr, "h\xC3\xA9", 0), 2);
    char bytes[8];
    EXPECT_EQ(WcsToMbsz(bytes, L"h\u00e9", 8), 3);
    EXPECT_STREQ(bytes, "h\xC3\xA9");
    EXPECT_EQ(WcsToMbsz(nullptr, L"h\u00e9", 0), 3);

    struct Case {
        const wchar_t* text;
        const wchar_t* separator;
        long fields;
    };
    // The count is separators plus one, so the line break at the end adds an empty third field.
    // Null or empty text has no fields, and an empty separator splits nothing.
    const Case cases[] = {
        {L"one\ntwo\n", nullptr, 3}, {L"", nullptr, 0},   {nullptr, nullptr, 0},
        {L"a", nullptr, 1},          {L"a::b", L"::", 2}, {L"ab", L"", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KwzCountFields(c.text, c.separator), c.fields);

    const wchar_t* text = L"ab\rc\r\rdef";
    const wchar_t* starts[3];
    long lengths[3];
    // Returns the full count of 4 although the arrays hold 3; "def" is counted but not stored.
    EXPECT_EQ(KwzSplitFields(text, nullptr, starts, lengths, 3), 4);
    EXPECT_EQ(std::wstring(starts[0], lengths[0]), L"ab");
    EXPECT_EQ(std::wstring(starts[1], lengths[1]), L"c");
    EXPECT_EQ(lengths[2], 0);
}

}  // namespace
