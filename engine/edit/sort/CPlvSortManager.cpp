// Sorts run on a child controller of the owning controller.
#include "engine/edit/sort/CPlvSortManager.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/edit/sort/CPlvSortScan.h"
#include "engine/edit/sort/CSortHandler.h"
#include "engine/edit/sort/CTopicSortHandler.h"
#include "engine/edit/sort/PlvSortKeyRecords.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "foundation/CKwzComPtr.h"
#include "params/KwzCtrlToken.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// A largest field number above the limit splits into the most fields.
constexpr int32_t kFieldLimit = 200;
constexpr int32_t kMostFields = 199;

struct Piece {
    const wchar_t* text;
    uint32_t length;
};

// The fields of paragraph pieces that the text sort's keys read.
class ParaFields {
public:
    explicit ParaFields(const CSortHandler& handler)
        : m_keys(handler._GetKeys()),
          m_delimiters(handler._MakeDelimiterString(PLVSORT_DELIMITERS)),
          m_merge(handler._GetMergeDelimiters())
    {
        // A first key reading the whole paragraph (0), or no key naming a field, leaves
        // every piece whole.
        int32_t largest = -1;
        if (!m_keys.empty() && m_keys.front().m_field != 0) {
            for (const tagSorgKey& key : m_keys)
                largest = std::max(largest, key.m_field);
        }
        m_most = largest > kFieldLimit ? kMostFields : largest;
        if (m_most > 0) {
            m_starts.resize(static_cast<size_t>(m_most));
            m_lengths.resize(static_cast<size_t>(m_most));
        }
    }

    // Splits the piece at the delimiters, at most into as many fields as a key names.
    void Split(const wchar_t* text, uint32_t length)
    {
        m_count = m_most > 0 ? SplitCtrlTextTokens(text, static_cast<int>(length), m_delimiters.c_str(),
                                                   m_starts.data(), m_lengths.data(), m_most, m_merge)
                             : 0;
    }

    // The text key j reads in the piece last split: the whole piece for a key without a
    // field number (or when no key names one); else the field of the first key from j on
    // that names one, none when no key does or the piece has fewer fields.
    Piece KeyText(size_t j, const wchar_t* text, uint32_t length) const
    {
        if (m_most <= 0 || m_keys[j].m_field < 0)
            return {text, length};
        for (size_t k = j; k < m_keys.size(); ++k) {
            const int32_t field = m_keys[k].m_field;
            if (field > 0) {
                if (field > m_count)
                    break;
                const auto at = static_cast<size_t>(field - 1);
                return {m_starts[at], static_cast<uint32_t>(m_lengths[at])};
            }
        }
        return {nullptr, 0};
    }

private:
    const std::vector<tagSorgKey>& m_keys;
    std::wstring m_delimiters;
    bool m_merge;
    int32_t m_most = 0;
    std::vector<const wchar_t*> m_starts;
    std::vector<int> m_lengths;
    int m_count = 0;
};

}  // namespace

PRESULT CPlvSortManager::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvSortManager::SortTopics(IKwzParameterSet* options)
{
    if (m_marker == nullptr || options == nullptr)
        return false;
    CKwzComPtr<IPlvMarker> child(m_marker->_CreateChildMarker(), false);
    auto* controller = static_cast<CPlvMarker*>(static_cast<IPlvMarker*>(child));
    if (controller == nullptr)
        return false;
    const CTopicSortHandler handler{CKwzParameterSet(options, true)};
    // The sort walks its own controller's caret over the topics, and the undo of a swap
    // puts the caret on a topic it moved: the step begins with the selection as it is,
    // a caret without a selection too, and its undo gives that back last. A sort that
    // moves nothing leaves that record alone, which is no step.
    IPlvUndoManager* undo = m_marker->_GetUndoManager();
    const PlvUndoGroup group(undo);
    if (undo != nullptr && !PlvRecordUndoItem(*undo, PlvSelectionUndoMaker::Get().newSelection,
                                              static_cast<IPlvRange*>(m_marker->_GetRange()), false))
        return false;
    return handler._SortTopics(*controller);
}

uint32_t CPlvSortManager::TestSortText(CPlvMarker* controller)
{
    CPlvSortScan scan(controller, 1, true);
    uint32_t count = 0;
    return scan._CountParas(&count) ? count : 0;
}

bool CPlvSortManager::_MakeParaKeys(const CSortHandler& handler, std::vector<CKeyObjectParaTPos>& records,
                                    uint32_t& count)
{
    records.clear();
    count = 0;
    CPlvSortScan scan(m_marker, 1, true);
    uint32_t paragraphs = 0;
    const size_t keys = handler._GetKeys().size();
    if (keys == 0 || !scan._CountParas(&paragraphs) || paragraphs < 2)
        return false;
    try {
        records.resize(static_cast<size_t>(paragraphs) * keys);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!scan._Begin()) {
        records.clear();
        return false;
    }
    ParaFields fields(handler);
    const wchar_t* text = nullptr;
    uint32_t length = 0;
    tagPLVTEXTPOS pos;
    while (count < paragraphs && scan._NextPara(&text, &length, &pos)) {
        fields.Split(text, length);
        for (size_t j = 0; j < keys; ++j) {
            CKeyObjectParaTPos& record = records[count + paragraphs * j];
            const Piece piece = fields.KeyText(j, text, length);
            record._Set(pos, piece.text, piece.length, count);
            if (j + 1 < keys)
                record._SetNextKey(&records[count + paragraphs * (j + 1)]);
        }
        ++count;
    }
    if (count < 2) {
        records.clear();
        return false;
    }
    return true;
}

bool CPlvSortManager::SortText(IKwzParameterSet* options)
{
    if (m_marker == nullptr || options == nullptr)
        return false;
    const CSortHandler handler{CKwzParameterSet(options, true)};
    const PlvCompareChain chain = handler._NewCompareMethods();
    tagPLVTEXTPOS begin;
    tagPLVTEXTPOS end;
    CPlvListPos2 first;
    std::vector<CKeyObjectParaTPos> records;
    uint32_t count = 0;
    if (chain.empty() || !m_marker->_GetRange()->_GetTextSelBounds(&begin, &end) ||
        !PlvListPos2FromTextPos(first, m_marker->_GetRootNerve(), begin, PLVTEXTPOS_EXACT) ||
        !_MakeParaKeys(handler, records, count))
        return false;
    const std::span<CKeyObjectParaTPos> block(records.data(), count);
    if (!SortKeyChains(block, chain.front().get()))
        return false;
    std::vector<uint32_t> order;
    for (const CKeyObjectParaTPos& record : block)
        order.push_back(record._GetParaIndex());
    return _ReplaceWithSorted(first._GetList(), first._GetPara(), order);
}

bool CPlvSortManager::_ReplaceWithSorted(CPlvList* list, CKwzPara* first, const std::vector<uint32_t>& order)
{
    std::vector<CKwzPara*> paras;
    for (CKwzPara* para = first; para != nullptr && paras.size() < order.size(); para = para->_GetNext())
        paras.push_back(para);
    if (list == nullptr || paras.size() != order.size() || !m_marker->_BeginRecord(0))
        return false;
    CPlvRootNerveCtx* ctx = list->_GetRootNerveCtxSafe();
    CKwzPara* last = paras.back();
    CKwzPara* after = last;
    bool copied = true;
    for (uint32_t index : order) {
        if (!list->_CopyList(ctx, after, list, paras[index], paras[index])) {
            copied = false;
            break;
        }
    }
    CKwzPara* firstCopy = last->_GetNext();
    // Whatever was copied is recorded, so that the step takes it away again.
    bool done = copied;
    if (after != last) {
        CPlvListPos(list, firstCopy, 0)._InvalidatePos(nullptr, true);
        done = m_marker->_RecordInsertParas(list, firstCopy, after) && done;
    }
    done = done && m_marker->_DeleteParas(list, first, last);
    if (done) {
        CPlvRange* range = m_marker->_GetRange();
        range->_CancelSelection();
        CPlvListPos2 from;
        from._Set(list, firstCopy, 0);
        range->_SetListPosEx(false, &from, 0);
        range->_BeginTextSelection(PLV_SELKIND_TEXT);
        CPlvListPos2 to;
        to._Set(list, after, after->_GetCharCount() > 0 ? after->_GetCharCount() - 1 : 0);
        range->_SetListPosEx(true, &to, 0);
    }
    m_marker->_EndRecord();
    return done;
}
