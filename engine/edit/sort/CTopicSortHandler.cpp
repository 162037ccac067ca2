// Reordering sorted child topics.
#include "engine/edit/sort/CTopicSortHandler.h"

#include <algorithm>
#include <utility>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"

namespace {

// Layout and redraw of the whole map after the children moved.
constexpr uint32_t kReorderedUpdate = 0x3000;

}  // namespace

bool CTopicSortHandler::_ReorderTopics(CPlvMarker& marker, std::span<CKeyObjectTopic> sorted,
                                       std::vector<ORIGINAL_DATA>& data) const
{
    const size_t count = std::min(sorted.size(), data.size());
    for (size_t p = 0; p < count; ++p) {
        CKeyObjectTopic& key = sorted[p];
        const size_t q = key.GetOriginalIndex();
        if (q == p || q >= count || data[p].m_node == data[q].m_node)
            continue;
        if (!marker._SwapSiblingTopics(data[p].m_node, data[q].m_node))
            continue;
        CKeyObjectTopic* displaced = data[p].m_key;
        std::swap(data[p].m_key, data[q].m_key);
        key.SetOriginalIndex(static_cast<uint32_t>(p));
        if (displaced != nullptr)
            displaced->SetOriginalIndex(static_cast<uint32_t>(q));
    }
    if (CPlvRootNerve* root = marker._GetRootNerve())
        root->_AddUpdateFlags(kReorderedUpdate, 0, nullptr);
    return true;
}
