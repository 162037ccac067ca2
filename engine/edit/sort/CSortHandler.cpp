// Reading the sort options into a sort run.
#include "engine/edit/sort/CSortHandler.h"

#include <algorithm>
#include <new>

#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"

namespace {

// A missing option reads as 0, and a larger value keeps its low byte, so 256 reads as 0 too.
uint8_t Option8(const CKwzParameterSet& options, uint32_t id)
{
    return options.ItemExist(id) ? static_cast<uint8_t>(options.GetUInt(id) & 0xFF) : 0;
}

}  // namespace

CSortHandler::CSortHandler(const CKwzParameterSet& options) : m_options(options)
{
    if (m_options.IsEmpty())
        return;
    m_delimiterType = Option8(m_options, PLVSORT_ITEM_DELIMITER);
    if (m_options.ItemExist(PLVSORT_ITEM_USER_DELIMITERS)) {
        const wchar_t* text = m_options.GetString(PLVSORT_ITEM_USER_DELIMITERS);
        // Assigning a null pointer to a wstring is undefined, so null becomes the empty string.
        m_userDelimiters = text != nullptr ? text : L"";
    }
    m_mergeDelimiters = Option8(m_options, PLVSORT_ITEM_MERGE_DELIMITERS);
    m_reverse = Option8(m_options, PLVSORT_ITEM_REVERSE);
    m_flag4Source = Option8(m_options, PLVSORT_ITEM_FLAG4);
    m_flag8Source = Option8(m_options, PLVSORT_ITEM_FLAG8);
    m_yearPivot = Option8(m_options, PLVSORT_ITEM_YEAR_PIVOT);
    m_range = Option8(m_options, PLVSORT_ITEM_RANGE);
    m_rangeLevel = Option8(m_options, PLVSORT_ITEM_RANGE_LEVEL);
    ReadKeys();
}

void CSortHandler::ReadKeys()
{
    CKwzParameterArray kinds;
    if (!m_options.GetItemArray(PLVSORT_ITEM_KEYS, kinds))
        return;
    CKwzParameterArray fields;
    m_options.GetItemArray(PLVSORT_ITEM_FIELDS, fields);
    const int64_t fieldCount = fields.IsEmpty() ? 0 : fields.GetCount();
    m_keys.clear();
    for (int64_t index = 0; index < kinds.GetCount(); ++index) {
        tagSorgKey key;
        key.m_kind = kinds.GetUInt(index);
        // Fields pair with kinds by index in the options, not by place in m_keys, so a skipped
        // kind takes its field with it: if the second of three kinds is skipped, fields 2, 4, 5
        // leave keys with fields 2 and 5.
        if (index < fieldCount)
            key.m_field = std::max(fields.GetInt(index), -1);
        // A kind without a comparison method is left out: kept, its records would pair
        // the later keys' methods with the wrong records.
        if (key.m_kind >= PLV_SORT_KIND_COUNT)
            continue;
        // The topic sort reads a text colour through this set for kinds 8 and 9, and a shape's
        // fill for 10 and 11.
        if (key.m_kind == 8 || key.m_kind == 9)
            key.m_keySet = KwzCreateParameterSet(PLVSET_CHAR_SHAPE);
        else if (key.m_kind == 10 || key.m_kind == 11)
            key.m_keySet = KwzCreateParameterSet(PLVSET_FILL);
        m_keys.push_back(key);
    }
}

PlvCompareChain CSortHandler::_NewCompareMethods() const
{
    uint32_t flags = 0;
    if (m_reverse != 0)
        flags |= PLV_SORT_REVERSED;
    // The pivot serves twice: any nonzero value sets this flag, and the value itself goes to each
    // method.
    if (m_yearPivot != 0)
        flags |= PLV_SORT_COMPLETE_YEARS;
    if (m_flag4Source != 0)
        flags |= PLV_SORT_OPTION_4;
    if (m_flag8Source != 0)
        flags |= PLV_SORT_OPTION_8;
    PlvCompareChain chain;
    try {
        for (const tagSorgKey& key : m_keys) {
            std::unique_ptr<CCompareMethod> method = CCompareMethod::_New(key.m_kind, flags, m_yearPivot);
            // The link is a raw pointer, taken before the move below empties method. It stays
            // valid when the vector grows, since that moves the owning pointers and not the
            // methods, but it lasts only as long as the chain.
            if (!chain.empty())
                chain.back()->_SetNextMethod(method.get());
            chain.push_back(std::move(method));
        }
    } catch (const std::bad_alloc&) {
        // A partial chain would ignore the later keys; callers take an empty one as failure.
        chain.clear();
    }
    return chain;
}

std::wstring CSortHandler::_MakeDelimiterString(size_t capacity) const
{
    std::wstring text;
    switch (m_delimiterType) {
        case PLVSORT_DELIMITER_TAB: text = L"\t"; break;
        case PLVSORT_DELIMITER_COMMA: text = L","; break;
        case PLVSORT_DELIMITER_SPACE: text = L" "; break;
        case PLVSORT_DELIMITER_USER: text = m_userDelimiters; break;
        default: break;
    }
    // One place is kept for the terminator, so capacity 40 gives at most 39 characters; the test
    // for 0 keeps capacity - 1 from wrapping to a huge length.
    return text.substr(0, capacity > 0 ? capacity - 1 : 0);
}
