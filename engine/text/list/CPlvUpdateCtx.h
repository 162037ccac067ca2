// What changed, told to every editing controller of a map: the text list or branch
// container concerned, an update kind and flags. Views decide from it what to repaint.
#pragma once

#include <cstdint>

class CPlvList;
class CPlvNerve;
class CPlvRootNerve;

class CPlvUpdateCtx {
public:
    // For a branch container, without a list.
    CPlvUpdateCtx(CPlvNerve* nerve, int32_t kind, uint32_t flags) : m_nerve(nerve), m_kind(kind), m_flags(flags) {}
    // For a text list, without a branch container.
    CPlvUpdateCtx(CPlvList* list, int32_t kind, uint32_t flags) : m_list(list), m_kind(kind), m_flags(flags) {}
    virtual ~CPlvUpdateCtx() = default;

    CPlvNerve* _GetNerve() const { return m_nerve; }
    CPlvList* _GetList() const { return m_list; }
    int32_t _GetKind() const { return m_kind; }
    uint32_t _GetFlags() const { return m_flags; }
    // A text or structure change (kind 0) carries in the same word the first page it
    // touched.
    int32_t _GetPageNum() const { return static_cast<int32_t>(m_flags); }
    // The map the change is in: the root of the branch container, else of the text
    // list; null for a context with neither or outside any map.
    CPlvRootNerve* _GetRootNerve() const;

private:
    CPlvNerve* m_nerve = nullptr;
    CPlvList* m_list = nullptr;
    int32_t m_kind = 0;
    uint32_t m_flags = 0;
};
