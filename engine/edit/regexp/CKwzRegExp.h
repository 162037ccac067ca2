// A regular expression of the search, compiled into a flat program of two-word
// instructions and run by a backtracking matcher over an explicit stack.
//
// The syntax is the search's own: braces capture, parentheses only group, '!' is a
// negative look-ahead, alternation binds single elements ('ab|cd' is a, b or c, d) and
// backslash letters name a fixed table of abbreviations. Hostile patterns are bounded:
// nesting deeper than KWZ_RE_MAX_NESTING or a program longer than
// KWZ_RE_MAX_INSTRUCTIONS is refused as too complex, and a match stops after its step
// budget, telling that apart from finding nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/edit/regexp/CKwzRECharTraitsW.h"
#include "engine/edit/regexp/CKwzREMatchContext.h"

// The answer of Parse and the last parse error.
enum KwzREParseError : int32_t {
    KWZ_REPARSE_OK = 0,
    KWZ_REPARSE_OUTOFMEMORY = 1,       // the program or the folded copy of the pattern cannot grow
    KWZ_REPARSE_BRACE_EXPECTED = 2,    // a '{' group without its '}'
    KWZ_REPARSE_PAREN_EXPECTED = 3,    // a '(' group without its ')'
    KWZ_REPARSE_BRACKET_EXPECTED = 4,  // a class without its ']', or a range without an upper bound
    KWZ_REPARSE_BAD_ABBREV = 5,        // an abbreviation whose expansion does not compile
    KWZ_REPARSE_EMPTY_CLASS = 6,       // '[]' or '[^]'
    KWZ_REPARSE_BAD_BACKREF = 7,       // a back-reference to a group not opened yet
    KWZ_REPARSE_BAD_RANGE = 8,         // a class range whose upper bound is below its lower one
    KWZ_REPARSE_EMPTY_LOOP = 9,        // '*' or '+' over an element that can match the empty string
    KWZ_REPARSE_NULL_PATTERN = 10,
    KWZ_REPARSE_TOO_COMPLEX = 11,  // nested too deeply, or the program would be too long
};

// Groups, classes, look-aheads and abbreviation expansions nested deeper than this are
// refused; it also bounds the parser's recursion.
inline constexpr uint32_t KWZ_RE_MAX_NESTING = 256;
inline constexpr size_t KWZ_RE_MAX_INSTRUCTIONS = 1000000;
// Steps one Match may take: a base plus an allowance per text character. An instruction
// is a step, and a class or a back-reference takes a further step for every range it
// tries or every character of the group it compares.
inline constexpr uint64_t KWZ_RE_STEP_BUDGET = 10000000;
inline constexpr uint64_t KWZ_RE_STEP_BUDGET_PER_CHAR = 1000;

template <class CharTraits>
class CKwzRegExp {
public:
    using RECHAR = typename CharTraits::RECHARTYPE;
    using MatchContext = CKwzREMatchContext<CharTraits>;

    enum REInstructionType : int32_t {
        OpNop = 0,                // go on; in a class, one bound of a range pair
        OpGroupBegin = 1,         // group n's start := position
        OpGroupEnd = 2,           // group n's end := position
        OpChar = 3,               // the character, or backtrack
        OpAnyChar = 5,            // any character but the terminating 0
        OpCharSet = 8,            // a character within a following range pair; operand: after the pairs
        OpNotCharSet = 9,         // a character within no following range pair
        OpJump = 14,              // continue at the operand
        OpPushPos = 15,           // push the position
        OpPopPos = 16,            // position := pop
        OpFork = 17,              // push the next index as a backtrack point, continue at the operand
        OpFail = 18,              // backtrack
        OpPushMem = 21,           // push slot m
        OpPopMem = 22,            // slot m := pop
        OpSavePos = 23,           // slot m := position
        OpSaveStack = 24,         // slot m := stack depth
        OpLoadPos = 25,           // position := slot m
        OpLoadStack = 26,         // stack depth := slot m
        OpFailIfNoProgress = 27,  // backtrack when slot m is the position
        OpBackRef = 28,           // the text group n captured, or backtrack
        OpStop = 29,              // no match (anchored patterns)
        OpNextStart = 30,         // try again one character on
        OpMatch = 31,             // the match ends here
        OpPushGroup = 32,         // push group n's start and end
        OpPopGroup = 33,          // pop group n's end and start
    };
    struct INSTRUCTION {
        REInstructionType type;
        uint64_t operand;  // character, program index, group, slot or range bound
    };

    // The parser's saved counts: Restore cuts the program back and puts the counts back.
    class CParseState {
    public:
        explicit CParseState(const CKwzRegExp& re)
            : m_length(re.m_program.size()), m_nGroups(re.m_nGroups), m_nSlots(re.m_nSlots)
        {
        }
        void Restore(CKwzRegExp& re) const;

    private:
        size_t m_length;
        uint32_t m_nGroups;
        uint32_t m_nSlots;
    };

    CKwzRegExp() = default;

    // Compiles a null-terminated pattern; KWZ_REPARSE_OK on success. After an error the
    // program is empty and matches nothing until the next Parse.
    KwzREParseError Parse(const RECHAR* pattern, bool caseSensitive);
    // Runs the program on a null-terminated text from its first character on. The
    // context receives the match and its groups, end (when given) where matching
    // stopped; both point into text. False for no match, and when the match stopped
    // early: the context's stop tells which.
    bool Match(const RECHAR* text, MatchContext* context, const RECHAR** end = nullptr) const;
    // Folds a null-terminated text in place the way the program compares text: letters
    // to lower case for a pattern parsed without case; nothing for one with case.
    void FoldText(RECHAR* text) const;
    // Match over a text already folded with FoldText, from the offset from on: text holds
    // length characters and a terminating 0. A caller that searches one text from many
    // offsets folds it once and measures it once. The context's match and groups point
    // into text.
    bool MatchFolded(const RECHAR* text, size_t length, size_t from, MatchContext* context) const;
    void Reset();

    KwzREParseError GetLastParseError() const { return m_lastError; }
    void SetLastParseError(KwzREParseError code) { m_lastError = code; }
    uint32_t GetGroupCount() const { return m_nGroups; }
    uint32_t GetMemorySlotCount() const { return m_nSlots; }
    bool IsCaseSensitive() const { return m_bCaseSensitive; }

    // Appends an instruction with operand 0 and answers its index; -1, with the error
    // set, when the program cannot grow.
    int64_t AddInstruction(REInstructionType type);
    // The same, giving the instruction a new memory slot.
    int64_t AddMemInstruction(REInstructionType type);
    const INSTRUCTION& GetInstruction(size_t index) const { return m_program[index]; }
    size_t GetInstructionCount() const { return m_program.size(); }
    // '\t' stands for a tab inside a class; every other character for itself.
    static RECHAR GetEscapedChar(RECHAR c) { return c == 't' ? RECHAR(9) : c; }
    static bool PeekToken(const RECHAR* p, RECHAR c) { return *p == c; }
    static bool MatchToken(const RECHAR*& p, RECHAR c);
    // Moves the match and every group from the folded copy to the same offsets in text.
    static void FixupMatchContext(MatchContext& context, const RECHAR* text, const RECHAR* copy);

private:
    enum Parsed { kError, kNone, kElement };
    // The pattern being read and the terminating 0 of the whole pattern, which an
    // abbreviation's expansion, read through a cursor of its own, never reaches.
    struct Cursor {
        const RECHAR* p;
        const RECHAR* patternEnd;
    };

    bool ParseSequence(Cursor& in, uint32_t depth, bool& canBeEmpty);
    Parsed ParseAlternation(Cursor& in, uint32_t depth, bool& canBeEmpty);
    Parsed ParseElement(Cursor& in, uint32_t depth, bool& canBeEmpty);
    Parsed ParseSimple(Cursor& in, uint32_t depth, bool& canBeEmpty);
    Parsed ParseGroup(Cursor& in, uint32_t depth, bool capture, bool& canBeEmpty);
    Parsed ParseLookAhead(Cursor& in, uint32_t depth, bool& canBeEmpty);
    Parsed ParseClass(Cursor& in);
    Parsed ParseBackRef(Cursor& in);
    Parsed ParseAbbreviation(Cursor& in, const RECHAR* expansion, uint32_t depth);
    bool EnterLevel(uint32_t depth);

    // Quantifier forms over the element compiled at [start, end of program), whose own
    // memory slots are those from firstSlot on.
    bool WrapGreedy(size_t start, bool repeat);
    bool WrapLazy(size_t start, bool repeat);
    bool CopyElement(size_t start, uint32_t firstSlot);
    bool InsertInstructions(size_t at, const INSTRUCTION* code, size_t count);
    bool Append(REInstructionType type, uint64_t operand);
    bool Fail(KwzREParseError code);
    Parsed ParseError(KwzREParseError code);

    bool Run(const RECHAR* text, size_t length, MatchContext& context) const;

    KwzREParseError m_lastError = KWZ_REPARSE_OK;
    std::vector<INSTRUCTION> m_program;
    uint32_t m_nGroups = 0;
    uint32_t m_nSlots = 0;
    bool m_bCaseSensitive = true;
};

extern template class CKwzRegExp<CKwzRECharTraitsW>;
using CKwzRegExpW = CKwzRegExp<CKwzRECharTraitsW>;
