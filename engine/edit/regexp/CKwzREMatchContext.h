// The state of one regular-expression match: where the match starts and ends, the
// capture groups, the memory slots of the program's loops and look-aheads, and the
// explicit backtracking stack. The stack grows by doubling up to a fixed cap, so a
// runaway pattern ends its match instead of exhausting memory or the thread's stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/edit/regexp/CKwzREAutoVectorPtr.h"
#include "engine/edit/regexp/CKwzRECharTraitsW.h"

// Why the last match ended without reaching its answer; the match then answered false.
enum KwzREMatchStop : int32_t {
    KWZ_RE_STOP_NONE = 0,    // ran to its answer: a match, or no match
    KWZ_RE_STOP_BUDGET = 1,  // the step budget ran out
    KWZ_RE_STOP_STACK = 2,   // the backtracking stack could not grow (cap reached or no memory)
    KWZ_RE_STOP_MEMORY = 3,  // the folded copy of the text or the context's arrays could not be made
};

// The most entries the backtracking stack ever holds.
inline constexpr uint64_t KWZ_RE_STACK_CAP = 16777216;
// The size of the process-wide context's first stack.
inline constexpr size_t KWZ_RE_SHARED_STACK = 256;

template <class CharTraits>
class CKwzREMatchContext {
public:
    using RECHAR = typename CharTraits::RECHARTYPE;
    struct MatchGroup {
        const RECHAR* start;
        const RECHAR* end;
    };

    // A stack of the given size to begin with (entry 0 is never used).
    explicit CKwzREMatchContext(size_t stackSize)
    {
        if (stackSize > 0 && stackSize <= KWZ_RE_STACK_CAP) {
            m_stack = static_cast<uintptr_t*>(std::calloc(stackSize, sizeof(uintptr_t)));
            m_stackSize = m_stack != nullptr ? stackSize : 0;
        }
    }
    CKwzREMatchContext(const CKwzREMatchContext&) = delete;
    CKwzREMatchContext& operator=(const CKwzREMatchContext&) = delete;
    ~CKwzREMatchContext() { std::free(m_stack); }

    // Empties the stack and makes fresh zeroed arrays of memory slots and groups;
    // false when one cannot be allocated (the group count then stays 0).
    bool Initialize(uint32_t memorySlots, uint32_t groups)
    {
        m_depth = 0;
        m_nGroups = 0;
        if (!m_mem.Allocate(memorySlots) || !m_groups.Allocate(groups))
            return false;
        m_nGroups = groups;
        return true;
    }

    // False, with the stack as it was, when the stack cannot grow.
    bool Push(uintptr_t value)
    {
        const uint64_t depth = m_depth + 1;
        if (depth >= m_stackSize && !Grow(depth))
            return false;
        m_stack[depth] = value;
        m_depth = depth;
        return true;
    }
    // The top entry, removed; 0 when the stack is empty.
    uintptr_t Pop() { return m_depth == 0 ? 0 : m_stack[m_depth--]; }
    uint64_t GetDepth() const { return m_depth; }
    // Drops every entry above the depth; a depth above the present one is refused, so
    // that no entry of an earlier match is ever read again.
    void CutDepth(uint64_t depth)
    {
        if (depth < m_depth)
            m_depth = depth;
    }
    size_t GetStackSize() const { return m_stackSize; }

    uint32_t GetGroupCount() const { return m_nGroups; }
    MatchGroup* GetGroups() const { return m_groups; }
    uintptr_t* GetMemorySlots() const { return m_mem; }
    const RECHAR* GetMatchStart() const { return m_matchStart; }
    const RECHAR* GetMatchEnd() const { return m_matchEnd; }
    void SetMatchStart(const RECHAR* p) { m_matchStart = p; }
    void SetMatchEnd(const RECHAR* p) { m_matchEnd = p; }

    KwzREMatchStop GetStop() const { return m_stop; }
    void SetStop(KwzREMatchStop stop) { m_stop = stop; }
    // Instructions the last match executed, over all its starts.
    uint64_t GetStepCount() const { return m_steps; }
    void SetStepCount(uint64_t steps) { m_steps = steps; }

private:
    bool Grow(uint64_t depth)
    {
        if (depth >= KWZ_RE_STACK_CAP)
            return false;
        uint64_t size = 2 * depth + 2;
        if (size > KWZ_RE_STACK_CAP)
            size = KWZ_RE_STACK_CAP;
        void* grown = std::realloc(m_stack, static_cast<size_t>(size) * sizeof(uintptr_t));
        if (grown == nullptr)
            return false;
        m_stack = static_cast<uintptr_t*>(grown);
        m_stackSize = static_cast<size_t>(size);
        return true;
    }

    uint32_t m_nGroups = 0;
    const RECHAR* m_matchStart = nullptr;
    const RECHAR* m_matchEnd = nullptr;
    CKwzREAutoVectorPtr<uintptr_t> m_mem;
    CKwzREAutoVectorPtr<MatchGroup> m_groups;
    uintptr_t* m_stack = nullptr;
    size_t m_stackSize = 0;
    uint64_t m_depth = 0;
    KwzREMatchStop m_stop = KWZ_RE_STOP_NONE;
    uint64_t m_steps = 0;
};

using CKwzREMatchContextW = CKwzREMatchContext<CKwzRECharTraitsW>;

// The one context that every search of the process matches with. Not re-entrant: a
// second match while one runs would overwrite it. Made at first use with a stack of
// KWZ_RE_SHARED_STACK entries, destroyed at exit.
CKwzREMatchContextW& KwzREGetSharedContext();
