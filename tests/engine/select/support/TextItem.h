// An attached item whose text is lists the test holds, for the walks that read the text
// of a topic's items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/text/list/CPlvList.h"
#include "tests/engine/model/support/ModelTestKinds.h"

class TextItem : public TestSoma {
public:
    TextItem(uint32_t id, std::vector<CPlvList*> lists) : TestSoma(id), m_lists(std::move(lists)) {}
    CPlvList* _GetFirstList(int) override { return m_lists.front(); }
    CPlvList* _GetLastList(int) override { return m_lists.back(); }
    CPlvList* _GetNextList(CPlvList* list, int) override { return Step(list, 1); }
    CPlvList* _GetPrevList(CPlvList* list, int) override { return Step(list, -1); }

private:
    CPlvList* Step(CPlvList* list, int by)
    {
        for (size_t i = 0; i < m_lists.size(); ++i)
            if (m_lists[i] == list) {
                const auto next = static_cast<int64_t>(i) + by;
                return next >= 0 && next < static_cast<int64_t>(m_lists.size()) ? m_lists[size_t(next)] : nullptr;
            }
        return nullptr;
    }
    std::vector<CPlvList*> m_lists;
};
