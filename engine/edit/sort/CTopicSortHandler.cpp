// Reordering sorted child topics.
#include "engine/edit/sort/CTopicSortHandler.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <span>
#include <utility>

#include "drawing/IPresentShape.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/sort/PlvItemKeys.h"
#include "engine/edit/sort/PlvSortKeyRecords.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/select/scan/CPlvScan.h"
#include "engine/styles/colors/PlvThemeColorRef.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Layout and redraw of the whole map after the children moved.
constexpr uint32_t kReorderedUpdate = 0x3000;
// The selection kind in a selection mode; a block selection adds a higher bit.
constexpr uint32_t kSelectionKindMask = 0xF;
// Key kinds up to this one read the topic's text.
constexpr uint32_t kLastTextKind = 7;
// A text range over the caret's paragraph, from its head to its last place.
constexpr uint32_t kCaretParagraph = (PLVSCANTEXT_PARA << 8) | PLVSCANTEXT_PARA;

// Key kinds up to this one read the colour of the topic's text, the next two the colour
// of its shape's fill.
constexpr uint32_t kLastTextColorKind = 9;
constexpr uint32_t kLastColorKind = 11;
// The fill in a shape's properties: a nested set holding the fill type and the packed
// colour.
constexpr uint32_t kShapeFill = 0x7001;
constexpr uint32_t kFillType = 0x7000;
constexpr uint32_t kFillColor = 0x7001;

// The colour of the topic's text, as the controller's character properties give it with
// the caret in the title; false when they hold none (a text of several colours).
bool TextColor(CPlvMarker& controller, const tagSorgKey& key, uint64_t* color)
{
    CPlvCharShapeHandler* handler = controller._GetCharShapeHandler();
    IKwzParameterSet* properties = handler != nullptr ? handler->_GetProperties(false) : nullptr;
    CKwzParameterSet set = key.m_keySet;
    if (properties == nullptr || set.IsEmpty())
        return false;
    set.RemoveAll(PLVSET_CHAR_SHAPE);
    if (!set.Merge(CKwzParameterSet(properties, true)) || !set.ItemExist(PLV_CSP_TEXTCOLOR))
        return false;
    *color = set.GetUInt64(PLV_CSP_TEXTCOLOR);
    return true;
}

// The colour of the topic shape's solid fill; false for another fill or without one.
bool FillColor(CPlvNeuron& topic, const tagSorgKey& key, uint64_t* color)
{
    CKwzParameterSet set = key.m_keySet;
    CKwzParameterSet fill;
    if (set.IsEmpty() || !topic._GetPresentShapeProperty(set, PLVNEURON_SHAPE_TOPIC, false) ||
        !set.GetItemSet(kShapeFill, fill) || !fill.ItemExist(kFillType) || !fill.ItemExist(kFillColor) ||
        fill.GetInt(kFillType) != PRESENT_FILL_SOLID)
        return false;
    *color = fill.GetUInt64(kFillColor);
    return true;
}

static_assert(sizeof(wchar_t) == sizeof(uint32_t), "key texts are paragraph cells read as wide characters");

}  // namespace

bool CTopicSortHandler::_SortTopics(CPlvMarker& controller) const
{
    CPlvRange* range = controller._GetRange();
    if (_GetRange() == 0 || _GetRange() == 2) {
        range->_CancelSelection();
        range->_MoveTopicCaret(0, PLV_TOPICCARET_FIRST);
        return _SortChildren(controller, range->_GetNeuron(), _GetRange() == 2 ? _GetRangeLevel() : 1);
    }
    std::vector<CPlvNeuron*> topics;
    const uint32_t mode = range->_GetSelectionMode();
    if ((mode & kSelectionKindMask) == PLV_SELKIND_TOPIC) {
        for (int32_t index = 0; index < range->_GetSelCount(); ++index) {
            if (CPlvNeuron* topic = range->_GetSelectedNeuron(index))
                topics.push_back(topic);
        }
    } else if (mode == 0) {
        CPlvNeuron* topic = range->_GetNeuron();
        if (topic == nullptr)
            return false;
        topics.push_back(topic);
    }
    for (CPlvNeuron* topic : topics)
        _SortChildren(controller, topic, 1);
    return true;
}

bool CTopicSortHandler::_SortChildren(CPlvMarker& marker, CPlvNeuron* topic, int32_t depth) const
{
    // A work list instead of a call per level: a deep map cannot run the stack out.
    struct Pending {
        CPlvNeuron* topic;
        int32_t depth;
    };
    std::vector<Pending> pending{{topic, depth}};
    std::vector<CPlvNeuron*> children;
    bool first = true;
    bool result = false;
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        const bool sorted = _SortLevel(marker, at.topic, children);
        if (first)
            result = sorted;
        first = false;
        const int32_t below = _GetRange() == 2 ? at.depth - 1 : at.depth;
        if (!sorted || below == 0)
            continue;
        // Pushed last to first, so that the children are sorted below in their order.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back({*child, below});
    }
    return result;
}

bool CTopicSortHandler::_SortLevel(CPlvMarker& marker, CPlvNeuron* topic, std::vector<CPlvNeuron*>& children) const
{
    children.clear();
    CPlvNerve* nerve = marker._GetRange()->_GetTopicPos()->_GetNervePos()._GetNerve();
    const auto* node = nerve != nullptr && topic != nullptr ? nerve->_GetTree()._FindNode(topic) : nullptr;
    if (node == nullptr)
        return false;
    std::vector<ORIGINAL_DATA> data;
    for (auto it = node->begin(); it != node->end(); ++it) {
        if (*it != nullptr && (*it)->_GetKindNeuron() == PLVNEURON_KIND_TOPIC) {
            data.push_back({nullptr, it});
            children.push_back(*it);
        }
    }
    const size_t count = children.size();
    if (count < 2)
        return false;
    const std::vector<tagSorgKey>& keys = _GetKeys();
    const PlvCompareChain chain = _NewCompareMethods();
    if (!keys.empty() && chain.empty())
        return false;
    // Key-major records: (child i, key j) is element i + count * j, chained to (i, j + 1).
    std::vector<CKeyObjectTopic> records;
    try {
        records.resize(count * keys.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        for (size_t j = 0; j < keys.size(); ++j) {
            CKeyObjectTopic& record = records[i + count * j];
            record._InitKeyObject(&data[i].m_node, static_cast<uint32_t>(i));
            if (j + 1 < keys.size())
                record._SetNextKey(&records[i + count * (j + 1)]);
            _MakeTopicKey(marker, *children[i], record, keys[j]);
        }
    }
    if (!keys.empty()) {
        const std::span<CKeyObjectTopic> first(records.data(), count);
        if (SortKeyChains(first, chain.front().get())) {
            for (CKeyObjectTopic& key : first)
                data[key.GetOriginalIndex()].m_key = &key;
            _ReorderTopics(marker, first, data);
        }
    }
    return true;
}

bool CTopicSortHandler::_MakeTopicKey(CPlvMarker& controller, CPlvNeuron& topic, CKeyObjectTopic& record,
                                      const tagSorgKey& key) const
{
    if (key.m_kind > kLastColorKind)
        return PlvMakeItemKey(topic, record, key.m_kind);
    controller._SetCaretTopic(&topic);
    if (key.m_kind > kLastTextKind) {
        record._SetUInt((key.m_kind & 1u) != 0 ? PLV_SORT_MISSING_DESCENDING : PLV_SORT_MISSING_ASCENDING);
        uint64_t color = 0;
        if (key.m_kind <= kLastTextColorKind ? !TextColor(controller, key, &color) : !FillColor(topic, key, &color))
            return false;
        record._SetUInt(ThemeColorToColorRef(color, controller._GetThemeColorID()));
        return true;
    }
    IPlvScan* scan = controller._GetScan();
    const uint32_t* cells = nullptr;
    uint32_t count = 0;
    if (scan == nullptr || !scan->_SetTextRange(kCaretParagraph, nullptr, nullptr) ||
        !scan->_BeginTextScan(PLVSORT_TEXT_ENTER_MASK, PLVSORT_TEXT_ENTER_MASK) || !scan->_NextTextRun(&cells, &count))
        return false;
    // The run takes the paragraph's end mark along: it is no part of the text.
    if (count > 0 && cells[count - 1] == KWZ_CH_PARAEND)
        --count;
    record._SetString(reinterpret_cast<const wchar_t*>(cells), count);
    return true;
}

bool CTopicSortHandler::_ReorderTopics(CPlvMarker& marker, std::span<CKeyObjectTopic> sorted,
                                       std::vector<ORIGINAL_DATA>& data) const
{
    const size_t count = std::min(sorted.size(), data.size());
    bool all = true;
    for (size_t p = 0; p < count; ++p) {
        CKeyObjectTopic& key = sorted[p];
        const size_t q = key.GetOriginalIndex();
        if (q == p || q >= count || data[p].m_node == data[q].m_node)
            continue;
        if (!marker._SwapSiblingTopics(data[p].m_node, data[q].m_node)) {
            all = false;
            continue;
        }
        CKeyObjectTopic* displaced = data[p].m_key;
        std::swap(data[p].m_key, data[q].m_key);
        key.SetOriginalIndex(static_cast<uint32_t>(p));
        if (displaced != nullptr)
            displaced->SetOriginalIndex(static_cast<uint32_t>(q));
    }
    if (CPlvRootNerve* root = marker._GetRootNerve())
        root->_AddUpdateFlags(kReorderedUpdate, 0, nullptr);
    return all;
}
