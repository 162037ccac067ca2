// One sort run's reading of the sort options: the key list, the text delimiters, the
// comparison flags and the range of topics to sort.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/edit/sort/CCompareMethod.h"
#include "params/sets/CKwzParameterSet.h"

// Sort option items.
inline constexpr uint32_t PLVSORT_ITEM_KEYS = 0x4001;  // array of key kinds, first key first
// Array of the keys' paragraph field numbers in the order of the kinds: 1-based, 0 the
// whole paragraph; a key without one (or with a negative one) reads the whole paragraph.
inline constexpr uint32_t PLVSORT_ITEM_FIELDS = 0x4002;
inline constexpr uint32_t PLVSORT_ITEM_FLAG8 = 0x4006;
inline constexpr uint32_t PLVSORT_ITEM_DELIMITER = 0x4007;  // a PLVSORT_DELIMITER_ type
inline constexpr uint32_t PLVSORT_ITEM_USER_DELIMITERS = 0x4008;
inline constexpr uint32_t PLVSORT_ITEM_MERGE_DELIMITERS = 0x4009;  // runs of delimiters give no empty fields
inline constexpr uint32_t PLVSORT_ITEM_REVERSE = 0x400A;
inline constexpr uint32_t PLVSORT_ITEM_YEAR_PIVOT = 0x400B;
inline constexpr uint32_t PLVSORT_ITEM_FLAG4 = 0x400E;
inline constexpr uint32_t PLVSORT_ITEM_RANGE = 0x400F;  // 0 whole map, 1 selection, 2 to a level
inline constexpr uint32_t PLVSORT_ITEM_RANGE_LEVEL = 0x4010;
// The delimiter types: a tab, a comma, a space, the user's string.
inline constexpr uint32_t PLVSORT_DELIMITER_TAB = 0;
inline constexpr uint32_t PLVSORT_DELIMITER_COMMA = 1;
inline constexpr uint32_t PLVSORT_DELIMITER_SPACE = 2;
inline constexpr uint32_t PLVSORT_DELIMITER_USER = 3;
// Capacity of the delimiter text the sorts make, its end included.
inline constexpr size_t PLVSORT_DELIMITERS = 40;

// One sort key: the paragraph field it reads in the text sort (-1 unset, 0 the whole
// paragraph), its kind, and a scratch set for reading its value (shared by copies).
struct tagSorgKey {
    int32_t m_field = -1;
    uint32_t m_kind = 0;
    CKwzParameterSet m_keySet;
};

// The comparison chain of the keys, first key first; each method is linked to the next.
using PlvCompareChain = std::vector<std::unique_ptr<CCompareMethod>>;

class CSortHandler {
public:
    explicit CSortHandler(const CKwzParameterSet& options);
    virtual ~CSortHandler() = default;
    CSortHandler(const CSortHandler&) = delete;
    CSortHandler& operator=(const CSortHandler&) = delete;

    const std::vector<tagSorgKey>& _GetKeys() const { return m_keys; }
    uint8_t _GetRange() const { return m_range; }
    uint8_t _GetRangeLevel() const { return m_rangeLevel; }
    bool _GetMergeDelimiters() const { return m_mergeDelimiters != 0; }

    // One method per key in key order, linked; empty when there are no keys or memory
    // runs out.
    PlvCompareChain _NewCompareMethods() const;
    // The delimiter characters of the delimiter type, at most capacity - 1 of them.
    std::wstring _MakeDelimiterString(size_t capacity) const;

private:
    void ReadKeys();

    CKwzParameterSet m_options;
    std::vector<tagSorgKey> m_keys;
    uint8_t m_delimiterType = 0;
    std::wstring m_userDelimiters;
    uint8_t m_mergeDelimiters = 0;
    uint8_t m_reverse = 0;
    uint8_t m_flag4Source = 0;
    uint8_t m_flag8Source = 0;
    uint8_t m_yearPivot = 0;
    uint8_t m_range = 0;
    uint8_t m_rangeLevel = 0;
};
