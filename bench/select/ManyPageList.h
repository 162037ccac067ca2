// A list of whole pages laid out by hand, each a column of kParasPerPage one-line
// paragraphs 2000 apart: long paged text for the benchmarks without a formatter.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/coldef/CPlvColDes1.h"
#include "engine/text/para/CPlvPara.h"
#include "tests/engine/text/support/LineLayout.h"
#include "tests/engine/text/support/PlvListDoubles.h"

class ManyPageList : public TestList {
public:
    static constexpr uint32_t kParasPerPage = 50;

    explicit ManyPageList(uint32_t pages) : m_des(pages)
    {
        _Init(nullptr, nullptr);
        CKwzPara* para = _GetHeadPara();
        for (uint32_t n = 0; n < pages * kParasPerPage; ++n) {
            // The first pass fills the head paragraph the list already has; later passes append a
            // new one after para. The total is thus exactly pages * kParasPerPage for one page or
            // more.
            if (n > 0) {
                auto* next = static_cast<CPlvPara*>(_CreatePara());
                next->_Reset();
                _InsertPara(nullptr, para, next);
                para = next;
            }
            para->_InsertText(0, -1, L"a line of text", false);
            // Tops restart on each page: paragraph 53 is the fourth on page 1, at 6000.
            LayOutLines(static_cast<CPlvPara*>(para), static_cast<int32_t>(2000 * (n % kParasPerPage)), {0});
            PLVCOLLO& column = m_des[n / kParasPerPage]._GetColLayoutAt(0, 0);
            if (n % kParasPerPage == 0)
                column.m_start._Set(para, 0);
            // Moved on with each paragraph, so it finally rests on the page's last one. Page 1
            // runs from paragraph 50 to paragraph 99.
            column.m_end._Set(para, para->_GetCharCount() - 1);
        }
        _UpdateParaInfo();
    }
    uint32_t _GetColDesCount() const override { return static_cast<uint32_t>(m_des.size()); }
    // Null past the last page. The vector is not resized after construction, so the pointers
    // handed out stay valid as long as the list.
    CPlvColDes* _GetColDes(uint32_t n) const override { return n < m_des.size() ? &m_des[n] : nullptr; }

private:
    mutable std::vector<CPlvColDes1> m_des;
};
