// The members of CKwzRegExp, for the translation units that instantiate it over a set
// of character traits (CKwzRegExp.cpp instantiates the wide one).
//
// The parser reads each element once. A quantifier wraps the element's compiled
// instructions in its loop form (shifting them and the jump targets inside them), and
// '+' repeats the element by copying its instructions with fresh memory slots, so
// nested quantifiers cost work in proportion to the program, never doubling per level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/edit/regexp/CKwzRegExp.h"

namespace kwz_regexp_detail {

// Characters compare as unsigned codes, so no character value reads as a negative one.
template <class Char>
uint64_t Code(Char c)
{
    return static_cast<uint64_t>(static_cast<std::make_unsigned_t<Char>>(c));
}

template <class Char>
size_t Length(const Char* s)
{
    size_t n = 0;
    while (s[n] != 0)
        ++n;
    return n;
}

}  // namespace kwz_regexp_detail

template <class CharTraits>
void CKwzRegExp<CharTraits>::CParseState::Restore(CKwzRegExp& re) const
{
    re.m_program.resize(m_length);
    re.m_nGroups = m_nGroups;
    re.m_nSlots = m_nSlots;
}

template <class CharTraits>
void CKwzRegExp<CharTraits>::Reset()
{
    m_program.clear();
    m_nGroups = 0;
    m_nSlots = 0;
    m_bCaseSensitive = true;
    m_lastError = KWZ_REPARSE_OK;
}

template <class CharTraits>
bool CKwzRegExp<CharTraits>::MatchToken(const RECHAR*& p, RECHAR c)
{
    if (*p != c)
        return false;
    ++p;
    return true;
}

template <class CharTraits>
bool CKwzRegExp<CharTraits>::Fail(KwzREParseError code)
{
    m_lastError = code;
    return false;
}

template <class CharTraits>
typename CKwzRegExp<CharTraits>::Parsed CKwzRegExp<CharTraits>::ParseError(KwzREParseError code)
{
    m_lastError = code;
    return kError;
}

template <class CharTraits>
bool CKwzRegExp<CharTraits>::Append(REInstructionType type, uint64_t operand)
{
    if (m_program.size() >= KWZ_RE_MAX_INSTRUCTIONS)
        return Fail(KWZ_REPARSE_TOO_COMPLEX);
    try {
        m_program.push_back({type, operand});
    } catch (const std::bad_alloc&) {
        return Fail(KWZ_REPARSE_OUTOFMEMORY);
    }
    return true;
}

template <class CharTraits>
int64_t CKwzRegExp<CharTraits>::AddInstruction(REInstructionType type)
{
    if (!Append(type, 0))
        return -1;
    return static_cast<int64_t>(m_program.size() - 1);
}

template <class CharTraits>
int64_t CKwzRegExp<CharTraits>::AddMemInstruction(REInstructionType type)
{
    const int64_t index = AddInstruction(type);
    if (index >= 0)
        m_program[static_cast<size_t>(index)].operand = m_nSlots++;
    return index;
}

namespace kwz_regexp_detail {

template <class Op>
bool IsIndexOperand(Op type)
{
    return type == Op::OpJump || type == Op::OpFork || type == Op::OpCharSet || type == Op::OpNotCharSet;
}

template <class Op>
bool IsSlotOperand(Op type)
{
    return type >= Op::OpPushMem && type <= Op::OpFailIfNoProgress;
}

}  // namespace kwz_regexp_detail

template <class CharTraits>
bool CKwzRegExp<CharTraits>::InsertInstructions(size_t at, const INSTRUCTION* code, size_t count)
{
    if (m_program.size() + count > KWZ_RE_MAX_INSTRUCTIONS)
        return Fail(KWZ_REPARSE_TOO_COMPLEX);
    try {
        m_program.insert(m_program.begin() + static_cast<ptrdiff_t>(at), code, code + count);
    } catch (const std::bad_alloc&) {
        return Fail(KWZ_REPARSE_OUTOFMEMORY);
    }
    // Only the element that was last compiled lies behind the insertion, and its jumps
    // stay within it or lead just past it.
    for (size_t i = at + count; i < m_program.size(); ++i) {
        if (kwz_regexp_detail::IsIndexOperand(m_program[i].type))
            m_program[i].operand += count;
    }
    return true;
}

template <class CharTraits>
bool CKwzRegExp<CharTraits>::CopyElement(size_t start, uint32_t firstSlot)
{
    const size_t length = m_program.size() - start;
    if (m_program.size() + length > KWZ_RE_MAX_INSTRUCTIONS)
        return Fail(KWZ_REPARSE_TOO_COMPLEX);
    try {
        m_program.reserve(m_program.size() + length);
    } catch (const std::bad_alloc&) {
        return Fail(KWZ_REPARSE_OUTOFMEMORY);
    }
    const size_t base = m_program.size();
    const uint32_t slotBase = m_nSlots;
    for (size_t i = start; i < base; ++i) {
        INSTRUCTION copy = m_program[i];
        if (kwz_regexp_detail::IsIndexOperand(copy.type))
            copy.operand += base - start;
        else if (kwz_regexp_detail::IsSlotOperand(copy.type))
            copy.operand = copy.operand - firstSlot + slotBase;
        m_program.push_back(copy);
    }
    m_nSlots += slotBase - firstSlot;
    return true;
}

// Each pass saves the progress slot and the position and tries the element; when it
// fails both come back and the loop ends, and a pass that consumed nothing fails.
template <class CharTraits>
bool CKwzRegExp<CharTraits>::WrapGreedy(size_t start, bool repeat)
{
    const uint64_t slot = m_nSlots++;
    const uint64_t after = m_program.size() + 7 + (repeat ? 3 : 2);
    const INSTRUCTION head[] = {
        {OpPushMem, slot}, {OpSavePos, slot}, {OpPushPos, 0},  {OpFork, start + 7},
        {OpPopPos, 0},     {OpPopMem, slot},  {OpJump, after},
    };
    if (!InsertInstructions(start, head, 7) || !Append(OpFailIfNoProgress, slot) || !Append(OpSavePos, slot))
        return false;
    return !repeat || Append(OpJump, start);
}

// The rest of the pattern is tried first; when it fails, the position comes back to
// where the element would begin and the element is taken once more. Without the saved
// position the element would resume where the failed rest stopped, and '.*?aab' would
// find "aab" one character late in "aaab".
template <class CharTraits>
bool CKwzRegExp<CharTraits>::WrapLazy(size_t start, bool repeat)
{
    const uint64_t after = m_program.size() + 3 + (repeat ? 1 : 0);
    const INSTRUCTION head[] = {{OpPushPos, 0}, {OpFork, after}, {OpPopPos, 0}};
    if (!InsertInstructions(start, head, 3))
        return false;
    return !repeat || Append(OpJump, start);
}

template <class CharTraits>
bool CKwzRegExp<CharTraits>::EnterLevel(uint32_t depth)
{
    return depth < KWZ_RE_MAX_NESTING || Fail(KWZ_REPARSE_TOO_COMPLEX);
}

template <class CharTraits>
bool CKwzRegExp<CharTraits>::ParseSequence(Cursor& in, uint32_t depth, bool& canBeEmpty)
{
    canBeEmpty = true;
    for (;;) {
        bool empty = false;
        const Parsed parsed = ParseAlternation(in, depth, empty);
        if (parsed == kError)
            return false;
        if (parsed == kNone)
            return true;
        canBeEmpty = canBeEmpty && empty;
    }
}

// x|y|z compiles as PushPos, Fork x, PopPos, Jump (to the next alternative), x, Jump
// (past the last alternative), then the next alternative the same way, the last one
// alone. The four leading instructions go in front of an element only once a bar
// follows it. A bar with no element after it drops the whole alternation.
template <class CharTraits>
typename CKwzRegExp<CharTraits>::Parsed CKwzRegExp<CharTraits>::ParseAlternation(Cursor& in, uint32_t depth,
                                                                                 bool& canBeEmpty)
{
    const CParseState state(*this);
    size_t start = m_program.size();
    bool empty = false;
    Parsed parsed = ParseElement(in, depth, empty);
    if (parsed != kElement)
        return parsed;
    bool anyEmpty = empty;
    // The exits past the last alternative, chained through their operands (index + 1,
    // 0 ending the chain) until that place is known.
    uint64_t exits = 0;
    while (MatchToken(in.p, RECHAR('|'))) {
        const INSTRUCTION head[] = {{OpPushPos, 0}, {OpFork, start + 4}, {OpPopPos, 0}, {OpJump, 0}};
        if (!InsertInstructions(start, head, 4))
            return kError;
        const size_t exitAt = m_program.size();
        if (!Append(OpJump, exits))
            return kError;
        exits = exitAt + 1;
        m_program[start + 3].operand = m_program.size();
        start = m_program.size();
        parsed = ParseElement(in, depth, empty);
        if (parsed == kError)
            return kError;
        if (parsed == kNone) {
            state.Restore(*this);
            return kNone;
        }
        anyEmpty = anyEmpty || empty;
    }
    while (exits != 0) {
        INSTRUCTION& jump = m_program[exits - 1];
        exits = jump.operand;
        jump.operand = m_program.size();
    }
    canBeEmpty = anyEmpty;
    return kElement;
}

// A simple element and its quantifier: '*', '+' or '?', each lazy when a '?' follows.
template <class CharTraits>
typename CKwzRegExp<CharTraits>::Parsed CKwzRegExp<CharTraits>::ParseElement(Cursor& in, uint32_t depth,
                                                                             bool& canBeEmpty)
{
    const size_t start = m_program.size();
    const uint32_t firstSlot = m_nSlots;
    bool empty = false;
    const Parsed parsed = ParseSimple(in, depth, empty);
    if (parsed != kElement)
        return parsed;
    const RECHAR quantifier = *in.p;
    if (quantifier != '*' && quantifier != '+' && quantifier != '?') {
        canBeEmpty = empty;
        return kElement;
    }
    ++in.p;
    const bool lazy = MatchToken(in.p, RECHAR('?'));
    const bool repeat = quantifier != '?';
    // A loop over something that can match nothing would never need to end.
    if (repeat && empty)
        return ParseError(KWZ_REPARSE_EMPTY_LOOP);
    size_t loop = start;
    if (quantifier == '+') {
        // The element once, then the '*' form over a copy that reuses its groups.
        loop = m_program.size();
        if (!CopyElement(start, firstSlot))
            return kError;
    }
    if (!(lazy ? WrapLazy(loop, repeat) : WrapGreedy(loop, repeat)))
        return kError;
    canBeEmpty = quantifier != '+';
    return kElement;
}

template <class CharTraits>
typename CKwzRegExp<CharTraits>::Parsed CKwzRegExp<CharTraits>::ParseSimple(Cursor& in, uint32_t depth,
                                                                            bool& canBeEmpty)
{
    canBeEmpty = false;
    const RECHAR c = *in.p;
    switch (c) {
        case '\0':
        case ')':
        case ']':
        case '}': return kNone;
        case '{': return ParseGroup(in, depth, true, canBeEmpty);
        case '(': return ParseGroup(in, depth, false, canBeEmpty);
        case '[': return EnterLevel(depth) ? ParseClass(in) : kError;
        case '.': ++in.p; return Append(OpAnyChar, 0) ? kElement : kError;
        case '!': {
            // A '!' with nothing to look at stands for itself.
            const RECHAR next = in.p[1];
            if (next != 0 && next != ')' && next != ']' && next != '}')
                return ParseLookAhead(in, depth, canBeEmpty);
            break;
        }
        case '$':
            // Only as the last character of the whole pattern: the terminating 0 itself.
            if (in.p + 1 == in.patternEnd) {
                ++in.p;
                return Append(OpChar, 0) ? kElement : kError;
            }
            break;
        case '\\': {
            const RECHAR next = in.p[1];
            if (CharTraits::Isdigit(next))
                return ParseBackRef(in);
            for (const RECHAR* const* abbrev = CharTraits::GetAbbrevs(); next != 0 && *abbrev != nullptr; ++abbrev) {
                if ((*abbrev)[0] == next)
                    return ParseAbbreviation(in, *abbrev + 1, depth);
            }
            // A backslash that ends the pattern stands for itself; any other escaped
            // character for that character ('\t' outside a class is the letter t).
            if (next != 0) {
                in.p += 2;
                return Append(OpChar, kwz_regexp_detail::Code(next)) ? kElement : kError;
            }
            break;
        }
        default: break;
    }
    ++in.p;
    return Append(OpChar, kwz_regexp_detail::Code(c)) ? kElement : kError;
}

// '{' x '}' with group n: PushGroup n, GroupBegin n, Fork x, PopGroup n, Fail, x,
// GroupEnd n, so that backtracking into the group puts back its previous bounds.
// '(' x ')': Fork x, Fail, x. An empty x is one Nop.
template <class CharTraits>
typename CKwzRegExp<CharTraits>::Parsed CKwzRegExp<CharTraits>::ParseGroup(Cursor& in, uint32_t depth, bool capture,
                                                                           bool& canBeEmpty)
{
    if (!EnterLevel(depth))
        return kError;
    ++in.p;
    const uint32_t group = m_nGroups;
    if (capture) {
        ++m_nGroups;
        if (!Append(OpPushGroup, group) || !Append(OpGroupBegin, group))
            return kError;
    }
    const size_t fork = m_program.size();
    if (!Append(OpFork, 0) || (capture && !Append(OpPopGroup, group)) || !Append(OpFail, 0))
        return kError;
    const size_t body = m_program.size();
    bool empty = false;
    if (!ParseSequence(in, depth + 1, empty))
        return kError;
    if (m_program.size() == body && !Append(OpNop, 0))
        return kError;
    if (!MatchToken(in.p, RECHAR(capture ? '}' : ')')))
        return ParseError(capture ? KWZ_REPARSE_BRACE_EXPECTED : KWZ_REPARSE_PAREN_EXPECTED);
    if (capture && !Append(OpGroupEnd, group))
        return kError;
    m_program[fork].operand = body;
    canBeEmpty = empty;
    return kElement;
}

// '!' x with slots a and b: SavePos a, SaveStack b, Fork x, LoadPos a, LoadStack b,
// Jump past, x, LoadPos a, LoadStack b, Fail. When x matches, the position and the
// stack are put back and the construct fails; when x fails, the backtrack point leads
// to the first LoadPos, which puts them back and jumps past.
template <class CharTraits>
typename CKwzRegExp<CharTraits>::Parsed CKwzRegExp<CharTraits>::ParseLookAhead(Cursor& in, uint32_t depth,
                                                                               bool& canBeEmpty)
{
    if (!EnterLevel(depth))
        return kError;
    ++in.p;
    const int64_t savePos = AddMemInstruction(OpSavePos);
    const int64_t saveStack = savePos < 0 ? -1 : AddMemInstruction(OpSaveStack);
    if (saveStack < 0)
        return kError;
    const uint64_t posSlot = m_program[static_cast<size_t>(savePos)].operand;
    const uint64_t stackSlot = m_program[static_cast<size_t>(saveStack)].operand;
    const size_t fork = m_program.size();
    if (!Append(OpFork, 0) || !Append(OpLoadPos, posSlot) || !Append(OpLoadStack, stackSlot) || !Append(OpJump, 0))
        return kError;
    const size_t body = m_program.size();
    bool empty = false;
    const Parsed parsed = ParseSimple(in, depth + 1, empty);
    if (parsed == kError || (parsed == kNone && !Append(OpNop, 0)))
        return kError;
    if (!Append(OpLoadPos, posSlot) || !Append(OpLoadStack, stackSlot) || !Append(OpFail, 0))
        return kError;
    m_program[fork].operand = body;
    m_program[body - 1].operand = m_program.size();
    canBeEmpty = empty;
    return kElement;
}

// CharSet (NotCharSet after '^') leading to the index after the class, then a pair of
// Nops (low, high) per item.
template <class CharTraits>
typename CKwzRegExp<CharTraits>::Parsed CKwzRegExp<CharTraits>::ParseClass(Cursor& in)
{
    ++in.p;
    const bool negated = MatchToken(in.p, RECHAR('^'));
    const size_t set = m_program.size();
    if (!Append(negated ? OpNotCharSet : OpCharSet, 0))
        return kError;
    if (PeekToken(in.p, RECHAR(']')))
        return ParseError(KWZ_REPARSE_EMPTY_CLASS);
    while (!MatchToken(in.p, RECHAR(']'))) {
        if (*in.p == 0 || (*in.p == '\\' && in.p[1] == 0))
            return ParseError(KWZ_REPARSE_BRACKET_EXPECTED);
        uint64_t low = 0;
        if (*in.p == '\\') {
            low = kwz_regexp_detail::Code(GetEscapedChar(in.p[1]));
            in.p += 2;
        } else {
            low = kwz_regexp_detail::Code(*in.p++);
        }
        uint64_t high = low;
        if (MatchToken(in.p, RECHAR('-'))) {
            // The upper bound is taken as it stands, without escapes.
            if (*in.p == 0 || *in.p == ']')
                return ParseError(KWZ_REPARSE_BRACKET_EXPECTED);
            high = kwz_regexp_detail::Code(*in.p++);
            if (high < low)
                return ParseError(KWZ_REPARSE_BAD_RANGE);
        }
        if (!Append(OpNop, low) || !Append(OpNop, high))
            return kError;
    }
    m_program[set].operand = m_program.size();
    return kElement;
}

// '\' and a decimal number: a group opened before this point.
template <class CharTraits>
typename CKwzRegExp<CharTraits>::Parsed CKwzRegExp<CharTraits>::ParseBackRef(Cursor& in)
{
    RECHAR* end = nullptr;
    const long group = CharTraits::Strtol(in.p + 1, &end, 10);
    in.p = end;
    if (group < 0 || static_cast<unsigned long>(group) >= m_nGroups)
        return ParseError(KWZ_REPARSE_BAD_BACKREF);
    return Append(OpBackRef, static_cast<uint64_t>(group)) ? kElement : kError;
}

// The expansion is read as one element of its own; a quantifier behind the
// abbreviation in the pattern applies to all of it.
template <class CharTraits>
typename CKwzRegExp<CharTraits>::Parsed CKwzRegExp<CharTraits>::ParseAbbreviation(Cursor& in, const RECHAR* expansion,
                                                                                  uint32_t depth)
{
    if (!EnterLevel(depth))
        return kError;
    in.p += 2;
    Cursor text{expansion, in.patternEnd};
    bool empty = false;
    const Parsed parsed = ParseElement(text, depth + 1, empty);
    if (parsed == kElement)
        return kElement;
    if (m_lastError != KWZ_REPARSE_OUTOFMEMORY && m_lastError != KWZ_REPARSE_TOO_COMPLEX)
        m_lastError = KWZ_REPARSE_BAD_ABBREV;
    return kError;
}

// Instruction 0 forks into the body at 2 and leaves 1 to come back to once every way
// through the body has failed: Stop for a pattern anchored by a leading '^', else
// NextStart, which tries again one character on.
template <class CharTraits>
KwzREParseError CKwzRegExp<CharTraits>::Parse(const RECHAR* pattern, bool caseSensitive)
{
    Reset();
    if (pattern == nullptr) {
        m_lastError = KWZ_REPARSE_NULL_PATTERN;
        return m_lastError;
    }
    m_bCaseSensitive = caseSensitive;
    const size_t length = kwz_regexp_detail::Length(pattern);
    std::vector<RECHAR> folded;
    const RECHAR* source = pattern;
    if (!caseSensitive) {
        try {
            folded.assign(pattern, pattern + length + 1);
        } catch (const std::bad_alloc&) {
            m_lastError = KWZ_REPARSE_OUTOFMEMORY;
            return m_lastError;
        }
        CharTraits::Strlwr(folded.data());
        source = folded.data();
    }
    Cursor in{source, source + length};
    const bool anchored = MatchToken(in.p, RECHAR('^'));
    bool empty = false;
    if (Append(OpFork, 0) && Append(anchored ? OpStop : OpNextStart, 0) && ParseSequence(in, 0, empty) &&
        Append(OpMatch, 0))
        m_program[0].operand = 2;
    if (m_lastError != KWZ_REPARSE_OK) {
        m_program.clear();
        m_nGroups = 0;
        m_nSlots = 0;
    }
    return m_lastError;
}

template <class CharTraits>
void CKwzRegExp<CharTraits>::FixupMatchContext(MatchContext& context, const RECHAR* text, const RECHAR* copy)
{
    auto relocate = [&](const RECHAR* p) { return p == nullptr ? nullptr : text + (p - copy); };
    context.SetMatchStart(relocate(context.GetMatchStart()));
    context.SetMatchEnd(relocate(context.GetMatchEnd()));
    typename MatchContext::MatchGroup* groups = context.GetGroups();
    for (uint32_t i = 0; i < context.GetGroupCount(); ++i) {
        groups[i].start = relocate(groups[i].start);
        groups[i].end = relocate(groups[i].end);
    }
}

template <class CharTraits>
bool CKwzRegExp<CharTraits>::Match(const RECHAR* text, MatchContext* context, const RECHAR** end) const
{
    if (end != nullptr)
        *end = nullptr;
    if (context == nullptr)
        return false;
    context->SetStop(KWZ_RE_STOP_NONE);
    context->SetStepCount(0);
    if (text == nullptr)
        return false;
    const size_t length = kwz_regexp_detail::Length(text);
    std::vector<RECHAR> folded;
    const RECHAR* run = text;
    if (!m_bCaseSensitive) {
        try {
            folded.assign(text, text + length + 1);
        } catch (const std::bad_alloc&) {
            context->SetStop(KWZ_RE_STOP_MEMORY);
            return false;
        }
        FoldText(folded.data());
        run = folded.data();
    }
    const bool found = MatchFolded(run, length, 0, context);
    if (context->GetStop() == KWZ_RE_STOP_MEMORY)
        return false;
    if (run != text)
        FixupMatchContext(*context, text, run);
    if (end != nullptr)
        *end = context->GetMatchEnd();
    return found;
}

template <class CharTraits>
void CKwzRegExp<CharTraits>::FoldText(RECHAR* text) const
{
    if (!m_bCaseSensitive && text != nullptr)
        CharTraits::Strlwr(text);
}

template <class CharTraits>
bool CKwzRegExp<CharTraits>::MatchFolded(const RECHAR* text, size_t length, size_t from, MatchContext* context) const
{
    if (context == nullptr)
        return false;
    context->SetStop(KWZ_RE_STOP_NONE);
    context->SetStepCount(0);
    if (text == nullptr || from > length)
        return false;
    if (!context->Initialize(m_nSlots, m_nGroups)) {
        context->SetStop(KWZ_RE_STOP_MEMORY);
        return false;
    }
    return Run(text + from, length - from, *context);
}

// Executes the program from instruction 0; the match end is the position where it
// stopped. A backtrack continues at the index popped from the stack.
template <class CharTraits>
bool CKwzRegExp<CharTraits>::Run(const RECHAR* text, size_t length, MatchContext& context) const
{
    using kwz_regexp_detail::Code;
    const INSTRUCTION* const program = m_program.data();
    const size_t count = m_program.size();
    const RECHAR* const textEnd = text + length;
    uintptr_t* const memory = context.GetMemorySlots();
    typename MatchContext::MatchGroup* const groups = context.GetGroups();
    const uint64_t perChar = KWZ_RE_STEP_BUDGET_PER_CHAR;
    const uint64_t budget = length > (UINT64_MAX - KWZ_RE_STEP_BUDGET) / perChar
                                ? UINT64_MAX
                                : KWZ_RE_STEP_BUDGET + perChar * static_cast<uint64_t>(length);
    // When the body begins with a character, no match can begin anywhere else: an
    // unanchored search passes over the other starts without running the program there.
    const uint64_t first =
        count > 2 && program[1].type == OpNextStart && program[2].type == OpChar ? program[2].operand : 0;
    auto nextCandidate = [first, textEnd](const RECHAR* p) {
        while (first != 0 && p < textEnd && Code(*p) != first)
            ++p;
        return p;
    };
    const RECHAR* start = nextCandidate(text);
    const RECHAR* pos = start;
    uint64_t steps = 0;
    size_t pc = start < textEnd || first == 0 ? 0 : count;
    bool found = false;
    // Set even when the program never runs, so that no pointer into an earlier match's
    // text is left behind.
    context.SetMatchStart(pos);
    for (;;) {
        if (pc >= count)
            break;
        if (steps >= budget) {
            context.SetStop(KWZ_RE_STOP_BUDGET);
            break;
        }
        ++steps;
        if (pc == 0)
            context.SetMatchStart(pos);
        const INSTRUCTION& ins = program[pc];
        bool advance = true;  // false: backtrack
        bool pushed = true;
        switch (ins.type) {
            case OpNop: break;
            case OpGroupBegin: groups[ins.operand].start = pos; break;
            case OpGroupEnd: groups[ins.operand].end = pos; break;
            case OpChar:
                advance = Code(*pos) == ins.operand;
                pos += advance ? 1 : 0;
                break;
            case OpAnyChar:
                advance = *pos != 0;
                pos += advance ? 1 : 0;
                break;
            case OpCharSet:
            case OpNotCharSet: {
                const uint64_t c = Code(*pos);
                bool within = false;
                size_t pair = pc + 1;
                for (; pair + 1 < ins.operand && !within; pair += 2)
                    within = c >= program[pair].operand && c <= program[pair + 1].operand;
                // Every range tried is a step: a class of many ranges costs what they cost.
                steps += (pair - pc - 1) / 2;
                advance = c != 0 && within == (ins.type == OpCharSet);
                if (advance) {
                    ++pos;
                    pc = static_cast<size_t>(ins.operand);
                    continue;
                }
                break;
            }
            case OpJump: pc = static_cast<size_t>(ins.operand); continue;
            case OpPushPos: pushed = context.Push(reinterpret_cast<uintptr_t>(pos)); break;
            case OpPopPos: pos = reinterpret_cast<const RECHAR*>(context.Pop()); break;
            case OpFork:
                if (!context.Push(pc + 1)) {
                    pushed = false;
                    break;
                }
                pc = static_cast<size_t>(ins.operand);
                continue;
            case OpFail: advance = false; break;
            case OpPushMem: pushed = context.Push(memory[ins.operand]); break;
            case OpPopMem: memory[ins.operand] = context.Pop(); break;
            case OpSavePos: memory[ins.operand] = reinterpret_cast<uintptr_t>(pos); break;
            case OpSaveStack: memory[ins.operand] = static_cast<uintptr_t>(context.GetDepth()); break;
            case OpLoadPos: pos = reinterpret_cast<const RECHAR*>(memory[ins.operand]); break;
            case OpLoadStack: context.CutDepth(memory[ins.operand]); break;
            case OpFailIfNoProgress: advance = memory[ins.operand] != reinterpret_cast<uintptr_t>(pos); break;
            case OpBackRef: {
                // A group that has captured nothing, or is still open, matches the empty text.
                const auto& group = groups[ins.operand];
                const size_t n = group.start != nullptr && group.end != nullptr && group.end > group.start
                                     ? group.end - group.start
                                     : 0;
                if (n > 0) {
                    // The comparison costs the group's length in steps.
                    steps += n;
                    advance = (m_bCaseSensitive ? CharTraits::Strncmp(pos, group.start, n)
                                                : CharTraits::Strnicmp(pos, group.start, n)) == 0;
                    pos += advance ? n : 0;
                }
                break;
            }
            case OpNextStart:
                start = nextCandidate(start + 1);
                if (start >= textEnd) {
                    pos = textEnd;
                    pc = count;
                    continue;
                }
                pos = start;
                context.CutDepth(0);
                pc = 0;
                continue;
            case OpMatch: found = true; break;
            case OpPushGroup:
                pushed = context.Push(reinterpret_cast<uintptr_t>(groups[ins.operand].start)) &&
                         context.Push(reinterpret_cast<uintptr_t>(groups[ins.operand].end));
                break;
            case OpPopGroup:
                groups[ins.operand].end = reinterpret_cast<const RECHAR*>(context.Pop());
                groups[ins.operand].start = reinterpret_cast<const RECHAR*>(context.Pop());
                break;
            case OpStop:
            default: pc = count; continue;
        }
        if (found)
            break;
        if (!pushed) {
            context.SetStop(KWZ_RE_STOP_STACK);
            break;
        }
        pc = advance ? pc + 1 : static_cast<size_t>(context.Pop());
    }
    context.SetMatchEnd(pos);
    context.SetStepCount(steps);
    return found;
}
