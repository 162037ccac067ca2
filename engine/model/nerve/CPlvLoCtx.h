// The layout context of one page: the text list or the map (branch container) being
// looked at, the page, the page's column descriptor for a list, and the page's layout
// record. Measuring and drawing read the mark flags from it; a scan context builds on
// it and keeps its scan flags in the same word.
#pragma once

#include <cstdint>

#include "engine/text/list/PLVPGLO.h"

class CPlvColDes;
class CPlvList;
class CPlvNerve;

// Flags of layout and measuring: show paragraph marks, show control marks.
inline constexpr uint32_t PLVLOCTX_PARAMARKS = 0x1;
inline constexpr uint32_t PLVLOCTX_CTRLMARKS = 0x2;

class CPlvLoCtx {
public:
    // Points the context at a page of the list, paginating the list up to that page
    // first; both mark flags are cleared. False, leaving the context as it was, when
    // the pages cannot be laid out or the list has no such page.
    bool _InitAtPara(CPlvList* list, uint32_t page, int32_t flag);
    // Points the context at a page of the map, laying the map out first. False, leaving
    // the context as it was, when the map cannot be laid out.
    bool _InitAtNerve(CPlvNerve* nerve, uint32_t page, int32_t flag);

    void _SetParaMarks(bool on) { _SetFlag(PLVLOCTX_PARAMARKS, on); }
    void _SetCtrlMarks(bool on) { _SetFlag(PLVLOCTX_CTRLMARKS, on); }
    bool _GetParaMarks() const { return (m_flags & PLVLOCTX_PARAMARKS) != 0; }
    bool _GetCtrlMarks() const { return (m_flags & PLVLOCTX_CTRLMARKS) != 0; }

    CPlvList* _GetList() const { return m_list; }
    CPlvColDes* _GetColDes() const { return m_colDes; }
    CPlvNerve* _GetNerve() const { return m_nerve; }
    uint32_t _GetPageNo() const { return m_pageNo; }
    const PLVPGLO& _GetPageLayout() const { return m_pglo; }

    uint32_t m_flags = 0;

protected:
    void _SetFlag(uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

    CPlvList* m_list = nullptr;
    CPlvColDes* m_colDes = nullptr;
    CPlvNerve* m_nerve = nullptr;
    uint32_t m_pageNo = 0;
    PLVPGLO m_pglo{};
};
