// A tab definition: a list of tab stops kept sorted by position, shared through the
// engine's tab-definition table, and the search for the next stop that the line
// breaker makes.
#pragma once

#include <cstdint>

#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/para/IKwzTabDef.h"
#include "foundation/CKwzArray.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class CPlvList;
class CPlvParaShape;

// Table type code and record tag.
inline constexpr int32_t PLV_TABDEF_TBL_TYPE = 6;
inline constexpr uint32_t PLV_TAG_TABDEF = 24;
// The most stops a parameter set can give.
inline constexpr int32_t PLV_TABDEF_MAX_SET_ITEMS = 255;
// Parameter item: an array of three values (position, leader, type) per stop.
inline constexpr uint32_t PLV_TSP_ITEMS = 16386;
// The default tab interval, as a URC value (4000 length units).
inline constexpr int32_t PLV_TABDEF_DEFAULT_INTERVAL = 8000;

class CPlvTabDef : public IKwzTabDef, public CKwzShapeRefCnt {
public:
    CPlvTabDef() = default;
    ~CPlvTabDef() override = default;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // The engine default has no stops.
    bool _Init(int) { return true; }
    void _OnRelease() {}

    int32_t _GetTabItemCount() const override { return m_items.GetSize(); }
    const KWZTABITEM* _GetTabItem(int32_t index) const override;
    uint32_t _GetWord() const { return m_nWord; }

    // Copies the word and the stops; false when the stops cannot be copied.
    bool _Assign(const CPlvTabDef& other);
    // The table's equality: equal words and equal stops.
    bool _IsEqual(const CPlvTabDef& other) const;
    bool operator==(const CPlvTabDef& other) const { return _IsEqual(other); }

    // Replaces the stops, sorted by position. False, nothing changed, when neighbouring
    // stops disagree in bit 0 of their positions (relative and absolute mixed) or the
    // array cannot grow.
    bool _SetTabItems(const KWZTABITEM* items, int32_t count);

    // The next stop after the text that follows a tab: start and end of that text and
    // the position of its decimal separator, in absolute lengths. result receives the
    // stop with its absolute position, or the next stop of the default grid when no
    // stop fits. False only when the default interval is 0. The paragraph shape is not
    // consulted.
    bool _FindNextTab(const CPlvList* list, const CPlvParaShape* shape, int32_t start, int32_t end, int32_t decimal,
                      KWZTABITEM& result) const;

    bool _GetParameterSet(CKwzParameterSet& set) const;
    bool _SetParameterSet(const CKwzParameterSet& set);

    // Record 24: word, count, stops. A count that the record cannot hold, or stops that
    // cannot be allocated, fail the read (and raise the archive error); the definition
    // is then unchanged.
    bool _Serialize(CKwzDataBlock& block);
    bool _SerializeWithShapes(CKwzDataBlock& block) { return _Serialize(block); }
    // Writing: an "m:tabdef" element with the id and the word, and one "m:tabitem" per
    // stop in stop order, appended to the block's parent element. Reading: from the
    // block's parent element, which is the "m:tabdef": the word when present, and the
    // stops as they stand, as record 24 takes them. Stops that cannot be allocated
    // raise the archive error; the definition is then unchanged.
    void _SerializePLVX(CKwzXMLBlock& block, uint32_t id);

private:
    uint32_t m_nWord = 0;
    CKwzArray<KWZTABITEM, const KWZTABITEM&> m_items;
};

using CPlvTabDefID = CKwzShapeID<CPlvTabDef, uint16_t>;
