// What changed, told to every editing controller of a map: the text list or branch
// container concerned, an update kind and flags. Views decide from it what to repaint.
#pragma once

#include <cstdint>

class CPlvList;
class CPlvNerve;
class CPlvRootNerve;

// The update kinds (_GetKind): a change of the text or of the map's structure, which
// carries the first page it touched;
inline constexpr int32_t PLV_UPDATE_CHANGE = 0;
// lines of a text list laid out again;
inline constexpr int32_t PLV_UPDATE_LINES = 1;
// a selection change (CPlvSelCtx); a caret placement;
inline constexpr int32_t PLVRANGE_UPDATE_SELECTION = 2;
inline constexpr int32_t PLVRANGE_UPDATE_CARET = 3;
// a visual change only, which a view repaints (CPlvVisualCtx).
inline constexpr int32_t PLV_UPDATE_VISUAL = 5;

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
    // A change (PLV_UPDATE_CHANGE) carries in the same word the first page it touched.
    int32_t _GetPageNum() const { return static_cast<int32_t>(m_flags); }
    // A change, a selection change or a caret placement: what the handlers and observers
    // of the selected things read again.
    bool _ConcernsTheSelection() const
    {
        return m_kind == PLV_UPDATE_CHANGE || m_kind == PLVRANGE_UPDATE_SELECTION || m_kind == PLVRANGE_UPDATE_CARET;
    }
    // The map the change is in: the root of the branch container, else of the text
    // list; null for a context with neither or outside any map.
    CPlvRootNerve* _GetRootNerve() const;

private:
    CPlvNerve* m_nerve = nullptr;
    CPlvList* m_list = nullptr;
    int32_t m_kind = 0;
    uint32_t m_flags = 0;
};
