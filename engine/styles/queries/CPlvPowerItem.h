// One saved topic query: a name and criteria over the topics of a map, grouped into
// marker, task, review and other-item criteria, with a matching mode for the query and
// for each group. The engine only keeps, copies, exchanges and stores queries; it does
// not run them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/styles/queries/IPlvPowerItem.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzTypes.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;

// Characters of a query name, without the terminator.
inline constexpr uint32_t PLVPOWER_NAME_MAX = 60;

// Criteria groups.
inline constexpr uint32_t PLVPOWER_GROUP_MARKER = 1;
inline constexpr uint32_t PLVPOWER_GROUP_TASK = 2;
inline constexpr uint32_t PLVPOWER_GROUP_REVIEW = 4;
inline constexpr uint32_t PLVPOWER_GROUP_OTHER = 8;
// Attached-item kinds of the other-item criteria.
inline constexpr uint32_t PLVPOWER_OTHER_HYPERLINK = 1;
inline constexpr uint32_t PLVPOWER_OTHER_NOTE = 2;
inline constexpr uint32_t PLVPOWER_OTHER_LABEL = 4;
inline constexpr uint32_t PLVPOWER_OTHER_ATTACHMENT = 8;
inline constexpr uint32_t PLVPOWER_OTHER_ALERT = 16;

// Parameter items of a query, in field order from the name (16385) to the other-item
// match (16401).
enum PLVPOWERITEMID : uint32_t {
    PLVPOWER_NAME = 0x4001,
    PLVPOWER_MATCHING_MODE,
    PLVPOWER_GROUPS,
    PLVPOWER_MARKER_MATCH,
    PLVPOWER_MARKERS,
    PLVPOWER_START_FROM,
    PLVPOWER_START_TO,
    PLVPOWER_END_FROM,
    PLVPOWER_END_TO,
    PLVPOWER_DURATION_COMPARE,
    PLVPOWER_DURATION,
    PLVPOWER_TASK_BYTE,
    PLVPOWER_REVIEW_TYPES,
    PLVPOWER_REVIEW_FROM,
    PLVPOWER_REVIEW_TO,
    PLVPOWER_OTHER_ITEMS,
    PLVPOWER_OTHER_MATCH,
};

// The fields of a query; a new query has every field zero or empty.
struct PLVPOWERITEMPROPS {
    wchar_t name[PLVPOWER_NAME_MAX + 1] = {};
    uint8_t matchingMode = 0;
    uint32_t groups = 0;
    uint8_t markerMatch = 0;
    std::vector<_GUID> markers;
    uint64_t startFrom = 0;
    uint64_t startTo = 0;
    uint64_t endFrom = 0;
    uint64_t endTo = 0;
    // 0 none, 1 greater, 2 less, 3 equal.
    uint8_t durationCompare = 0;
    uint32_t duration = 0;
    // Carried by parameter sets and copies only.
    uint8_t taskByte = 0;
    std::vector<CKwzStringW> reviewTypes;
    int64_t reviewFrom = 0;
    int64_t reviewTo = 0;
    uint32_t otherItems = 0;
    // 0 match any, 1 match all.
    uint8_t otherMatch = 0;

    // The two lists travel as parameter arrays; a set without the array keeps the list.
    bool _ExchangeMarkers(bool store, CKwzParameterSet& set, uint32_t id);
    bool _ExchangeReviewTypes(bool store, CKwzParameterSet& set, uint32_t id);
};

class CPlvPowerItem : public IPlvPowerItem {
public:
    CPlvPowerItem() = default;
    CPlvPowerItem(const CPlvPowerItem& other) = default;
    CPlvPowerItem& operator=(const CPlvPowerItem& other) = default;
    ~CPlvPowerItem() override = default;

    // Held by value: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    const wchar_t* GetName() override { return _GetName(); }
    void SetName(const wchar_t* name) override { _SetName(name); }
    bool GetProperties(IKwzParameterSet* set) override;

    const wchar_t* _GetName() const { return m_props.name; }
    void _SetName(const wchar_t* name);
    const PLVPOWERITEMPROPS& _GetProps() const { return m_props; }
    // Every field by its item; the items the set lacks keep their fields when applied.
    bool _GetProperties(CKwzParameterSet& set);
    bool _SetProperties(CKwzParameterSet& set);

    // Record 71, one level below the current one, in the block's direction. Matching
    // mode and criteria groups follow the other fields, so a record without them reads
    // as before and leaves them. A record that cannot be read whole changes nothing and
    // answers false.
    bool _Serialize(CKwzDataBlock& block);
    // Writing appends "m:powerItem" to the block's parent element; reading takes the
    // element at index of the block's node list and keeps its fields when there is none.
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t index);

private:
    PLVPOWERITEMPROPS m_props;
};
