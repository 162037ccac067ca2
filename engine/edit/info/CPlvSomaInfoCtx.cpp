/*
 * Carries the properties of boundaries, relationships and pictures between parameter sets and map
 * items. Each context holds one item of its kind, m_item, as a store for the values, and a state
 * per value in m_states. For reading, _MergeFromSoma gathers items and _GetProperty writes out
 * what they agree on; for changing, _SetProperty takes values from a set and _ApplyToSoma writes
 * them to an item. Only specified values are written out, so unset and mixed ones are left alone.
 */
#include "engine/edit/info/CPlvSomaInfoCtx.h"

#include <new>

#include "drawing/IPresentShape.h"
#include "engine/edit/CPlvSomaInfoObserver.h"
#include "engine/edit/info/CPlvInfoScan.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The panels read these sets by the value codes they were written with; a number keeps
// its whole value whatever its code.
constexpr uint16_t kCodeValue = KWZ_PARAM_UINT8;
constexpr uint16_t kCodeOffset = KWZ_PARAM_INT32;
constexpr uint16_t kCodeSize = KWZ_PARAM_ULONG;
constexpr uint16_t kCodeMargin = KWZ_PARAM_INT16;

// The nested shape sets a picture's line is given through: the shape, its line, the
// line's fill; their values are ids from 0x7000.
constexpr uint32_t kShapeLine = 0x7000;
constexpr uint32_t kLineFill = 0x7000;
constexpr uint32_t kFillType = 0x7000;
constexpr uint32_t kFillColor = 0x7001;
// Opaque red, a packed colour of kind 0.
constexpr uint64_t kFrameColor = 0x00FF0000FF000000;

// The set emptied, keeping its own set type.
CKwzParameterSet Emptied(IKwzParameterSet* set)
{
    CKwzParameterSet out(set, true);
    // Old values must go first: a value that is not specified is simply not written, and a stale
    // one would pass for it.
    out.RemoveAll(out.GetSetID());
    return out;
}

// Whether the shape draws a line without a fill.
bool HasUnfilledLine(IPresentShape* shape)
{
    // A missing shape, line or fill gives false, so only a line that exists with fill type none
    // gets the frame.
    IPresentLine* line = shape != nullptr ? shape->GetLine() : nullptr;
    IPresentFill* fill = line != nullptr ? line->GetFill() : nullptr;
    return fill != nullptr && fill->GetFillType() == PRESENT_FILL_NONE;
}

// A shape set that gives the line a solid fill of the frame colour.
bool MakeFramedLine(CKwzParameterSet& shape)
{
    // Built from the outside in, each set created inside the one before it. The chain stops at the
    // first failure and may leave shape half built, so the caller uses it only on true.
    shape = KwzCreateParameterSet(PLVSET_SHAPE);
    CKwzParameterSet line;
    CKwzParameterSet fill;
    return !shape.IsEmpty() && shape.CreateItemSet(kShapeLine, PLVSET_LINE, line) &&
           line.CreateItemSet(kLineFill, PLVSET_FILL, fill) && fill.SetInt(kFillType, kCodeValue, PRESENT_FILL_SOLID) &&
           fill.SetUInt64(kFillColor, KWZ_PARAM_UINT64, kFrameColor);
}

}  // namespace

// ---- Boundary ------------------------------------------------------------------------------------

bool CPlvSomaBoundaryInfoCtx::_GetProperty(IKwzParameterSet* set)
{
    // Returns false at the first value the set refuses; by then the old contents are gone and an
    // earlier value may already be in.
    CKwzParameterSet out = Emptied(set);
    if (m_states._IsSpecified(PLVBOUNDARY_ITEM_TYPE) &&
        !out.SetUInt(PLVBOUNDARY_ITEM_TYPE, kCodeValue, static_cast<uint32_t>(m_item._GetBoundary())))
        return false;
    return !m_states._IsSpecified(PLVBOUNDARY_ITEM_CATALOG) ||
           out.SetUInt(PLVBOUNDARY_ITEM_CATALOG, kCodeValue, m_item._GetBoundaryCatalog());
}

bool CPlvSomaBoundaryInfoCtx::_SetProperty(IKwzParameterSet* set, bool* nothingFound)
{
    // Items present in the set become specified; an absent one keeps the value and state it had. A
    // set with the type alone leaves the catalog as it was and gives nothingFound false. A set
    // with neither is no failure: the answer is still true and only nothingFound tells.
    CKwzParameterSet in(set, true);
    bool found = false;
    if (in.ItemExist(PLVBOUNDARY_ITEM_TYPE)) {
        m_item._SetBoundary(in.GetUInt(PLVBOUNDARY_ITEM_TYPE));
        m_states._SetSpecified(PLVBOUNDARY_ITEM_TYPE);
        found = true;
    }
    if (in.ItemExist(PLVBOUNDARY_ITEM_CATALOG)) {
        m_item._SetBoundaryCatalog(in.GetUInt(PLVBOUNDARY_ITEM_CATALOG));
        m_states._SetSpecified(PLVBOUNDARY_ITEM_CATALOG);
        found = true;
    }
    *nothingFound = !found;
    return true;
}

void CPlvSomaBoundaryInfoCtx::_ApplyToSoma(CPlvSomaComponent* component)
{
    CPlvSomaBoundary* item = _ItemOf(component);
    if (item == nullptr)
        return;
    // Where merged items differed in catalog, that state is mixed, so setting the type leaves each
    // item its own catalog.
    const bool type = m_states._IsSpecified(PLVBOUNDARY_ITEM_TYPE);
    const bool catalog = m_states._IsSpecified(PLVBOUNDARY_ITEM_CATALOG);
    if (type)
        item->_SetBoundary(static_cast<uint32_t>(m_item._GetBoundary()));
    if (catalog)
        item->_SetBoundaryCatalog(m_item._GetBoundaryCatalog());
    if (type || catalog)
        CPlvSomaInfoScan::_MarkTopic(item);
}

void CPlvSomaBoundaryInfoCtx::_MergeFromSoma(CPlvSomaComponent* component)
{
    CPlvSomaBoundary* item = _ItemOf(component);
    if (item == nullptr)
        return;
    // The equality is worked out first but counts only once a value is specified. From an unset
    // state and values 2, 2 and 5, the first is taken, the second agrees and the third turns the
    // state mixed; a further 2 leaves it mixed, as _Merge acts on unset and specified only.
    m_states._Merge(PLVBOUNDARY_ITEM_TYPE, m_item._GetBoundary() == item->_GetBoundary(),
                    [&] { m_item._SetBoundary(static_cast<uint32_t>(item->_GetBoundary())); });
    m_states._Merge(PLVBOUNDARY_ITEM_CATALOG, m_item._GetBoundaryCatalog() == item->_GetBoundaryCatalog(),
                    [&] { m_item._SetBoundaryCatalog(item->_GetBoundaryCatalog()); });
}

bool CPlvSomaBoundaryInfoCtx::_Assign(const IPlvSomaInfoCtx* other)
{
    // A null context or one of another kind changes nothing; the states follow only after the
    // values were copied.
    const auto* from = dynamic_cast<const CPlvSomaBoundaryInfoCtx*>(other);
    if (from == nullptr || !m_item._CopyBoundary(from->m_item))
        return false;
    m_states = from->m_states;
    return true;
}

// ---- Relationship --------------------------------------------------------------------------------

bool CPlvSomaRelationshipInfoCtx::_GetProperty(IKwzParameterSet* set)
{
    CKwzParameterSet out = Emptied(set);
    // One loop serves all six values. A negative offset passes through unsigned with its bits
    // kept: -5 becomes 0xFFFFFFFB and goes out under the INT32 code.
    const struct {
        uint32_t id;
        uint16_t code;
        uint32_t value;
    } values[] = {
        {PLVRELATIONSHIP_ITEM_CATALOG, kCodeValue, m_item._GetCatalog()},
        {PLVRELATIONSHIP_ITEM_ZORDER, kCodeValue, m_item._GetZorder()},
        {PLVRELATIONSHIP_ITEM_BEGIN_X, kCodeOffset, static_cast<uint32_t>(m_item.GetBeginAdjustHorzOffset())},
        {PLVRELATIONSHIP_ITEM_BEGIN_Y, kCodeOffset, static_cast<uint32_t>(m_item.GetBeginAdjustVertOffset())},
        {PLVRELATIONSHIP_ITEM_END_X, kCodeOffset, static_cast<uint32_t>(m_item.GetEndAdjustHorzOffset())},
        {PLVRELATIONSHIP_ITEM_END_Y, kCodeOffset, static_cast<uint32_t>(m_item.GetEndAdjustVertOffset())},
    };
    for (const auto& value : values)
        if (m_states._IsSpecified(value.id) && !out.SetUInt(value.id, value.code, value.value))
            return false;
    return true;
}

bool CPlvSomaRelationshipInfoCtx::_SetProperty(IKwzParameterSet* set, bool* nothingFound)
{
    // Only the catalog is taken from a set; z-order and end offsets enter by merge or _Assign. A
    // set holding just a z-order therefore gives nothingFound true.
    CKwzParameterSet in(set, true);
    *nothingFound = !in.ItemExist(PLVRELATIONSHIP_ITEM_CATALOG);
    if (!*nothingFound) {
        m_item._SetCatalog(in.GetUInt(PLVRELATIONSHIP_ITEM_CATALOG));
        m_states._SetSpecified(PLVRELATIONSHIP_ITEM_CATALOG);
    }
    return true;
}

void CPlvSomaRelationshipInfoCtx::_ApplyToSoma(CPlvSomaComponent* component)
{
    // Merged z-order and offsets serve reading and are not written to the item, even when
    // specified.
    CPlvSomaRelationship* item = _ItemOf(component);
    if (item == nullptr || !m_states._IsSpecified(PLVRELATIONSHIP_ITEM_CATALOG))
        return;
    item->_SetCatalog(m_item._GetCatalog());
    CPlvSomaInfoScan::_MarkTopic(item);
}

void CPlvSomaRelationshipInfoCtx::_MergeFromSoma(CPlvSomaComponent* component)
{
    CPlvSomaRelationship* item = _ItemOf(component);
    if (item == nullptr)
        return;
    // Each value has its own state: two relationships that differ only in their begin x offsets,
    // 10 and 14, turn that one mixed and leave the catalog and the rest specified.
    m_states._Merge(PLVRELATIONSHIP_ITEM_CATALOG, m_item._GetCatalog() == item->_GetCatalog(),
                    [&] { m_item._SetCatalog(item->_GetCatalog()); });
    m_states._Merge(PLVRELATIONSHIP_ITEM_ZORDER, m_item._GetZorder() == item->_GetZorder(),
                    [&] { m_item._SetZorder(item->_GetZorder()); });
    m_states._Merge(PLVRELATIONSHIP_ITEM_BEGIN_X, m_item.GetBeginAdjustHorzOffset() == item->GetBeginAdjustHorzOffset(),
                    [&] { m_item._SetBeginAdjustHorzOffset(item->GetBeginAdjustHorzOffset()); });
    m_states._Merge(PLVRELATIONSHIP_ITEM_BEGIN_Y, m_item.GetBeginAdjustVertOffset() == item->GetBeginAdjustVertOffset(),
                    [&] { m_item._SetBeginAdjustVertOffset(item->GetBeginAdjustVertOffset()); });
    m_states._Merge(PLVRELATIONSHIP_ITEM_END_X, m_item.GetEndAdjustHorzOffset() == item->GetEndAdjustHorzOffset(),
                    [&] { m_item._SetEndAdjustHorzOffset(item->GetEndAdjustHorzOffset()); });
    m_states._Merge(PLVRELATIONSHIP_ITEM_END_Y, m_item.GetEndAdjustVertOffset() == item->GetEndAdjustVertOffset(),
                    [&] { m_item._SetEndAdjustVertOffset(item->GetEndAdjustVertOffset()); });
}

bool CPlvSomaRelationshipInfoCtx::_Assign(const IPlvSomaInfoCtx* other)
{
    const auto* from = dynamic_cast<const CPlvSomaRelationshipInfoCtx*>(other);
    // _CopyEnds comes first because it alone is checked for failure; when it fails, the setters
    // and the copy of the states below are not reached.
    if (from == nullptr || !m_item._CopyEnds(from->m_item))
        return false;
    m_item._SetCatalog(from->m_item._GetCatalog());
    m_item._SetZorder(from->m_item._GetZorder());
    m_item._SetConnectType(from->m_item._GetConnectType());
    m_states = from->m_states;
    return true;
}

// ---- Picture -------------------------------------------------------------------------------------

bool CPlvSomaPictureInfoCtx::_GetProperty(IKwzParameterSet* set)
{
    CKwzParameterSet out = Emptied(set);
    if (m_states._IsSpecified(PLVPICTURE_ITEM_CATALOG) &&
        !out.SetUInt(PLVPICTURE_ITEM_CATALOG, kCodeSize, m_item._GetPictureCatalog()))
        return false;
    if (m_states._IsSpecified(PLVPICTURE_ITEM_CX) && !out.SetInt(PLVPICTURE_ITEM_CX, kCodeSize, m_item._GetWidth()))
        return false;
    if (m_states._IsSpecified(PLVPICTURE_ITEM_CY) && !out.SetInt(PLVPICTURE_ITEM_CY, kCodeSize, m_item._GetHeight()))
        return false;
    // The four margin ids must stay consecutive from the left one and in the order of the sides:
    // side 2 goes under PLVPICTURE_ITEM_MARGIN_LEFT + 2, here and in the merge.
    for (int side = 0; side < 4; ++side) {
        const uint32_t id = PLVPICTURE_ITEM_MARGIN_LEFT + static_cast<uint32_t>(side);
        if (m_states._IsSpecified(id) && !out.SetInt(id, kCodeMargin, m_item._GetInsideMargin(side)))
            return false;
    }
    return true;
}

bool CPlvSomaPictureInfoCtx::_SetProperty(IKwzParameterSet* set, bool* nothingFound)
{
    // Size and margins in the set are ignored, so a set with only those gives nothingFound true.
    CKwzParameterSet in(set, true);
    *nothingFound = !in.ItemExist(PLVPICTURE_ITEM_CATALOG);
    if (!*nothingFound) {
        m_item._SetPictureCatalog(in.GetUInt(PLVPICTURE_ITEM_CATALOG));
        m_states._SetSpecified(PLVPICTURE_ITEM_CATALOG);
    }
    return true;
}

void CPlvSomaPictureInfoCtx::_ApplyToSoma(CPlvSomaComponent* component)
{
    CPlvSomaPicture* item = _ItemOf(component);
    if (item == nullptr || !m_states._IsSpecified(PLVPICTURE_ITEM_CATALOG))
        return;
    item->_SetPictureCatalog(m_item._GetPictureCatalog());
    CKwzParameterSet line;
    // A picture whose line has fill type none gets a solid frame; a line with another fill keeps
    // it, and a picture without a line stays without. If the set cannot be built, the catalog
    // change still stands.
    if (HasUnfilledLine(item->_GetPresentShape()) && MakeFramedLine(line))
        item->_SetShapeProperty(line);
    CPlvSomaInfoScan::_MarkTopic(item);
}

void CPlvSomaPictureInfoCtx::_MergeFromSoma(CPlvSomaComponent* component)
{
    CPlvSomaPicture* item = _ItemOf(component);
    if (item == nullptr)
        return;
    m_states._Merge(PLVPICTURE_ITEM_CATALOG, m_item._GetPictureCatalog() == item->_GetPictureCatalog(),
                    [&] { m_item._SetPictureCatalog(item->_GetPictureCatalog()); });
    m_states._Merge(PLVPICTURE_ITEM_CX, m_item._GetWidth() == item->_GetWidth(),
                    [&] { m_item._SetWidth(item->_GetWidth()); });
    m_states._Merge(PLVPICTURE_ITEM_CY, m_item._GetHeight() == item->_GetHeight(),
                    [&] { m_item._SetHeight(item->_GetHeight()); });
    // The side is masked for the compiler's bounds check, which cannot follow the loop.
    for (int side = 0; side < 4; ++side) {
        const int32_t margin = item->_GetInsideMargin(side);
        m_states._Merge(PLVPICTURE_ITEM_MARGIN_LEFT + static_cast<uint32_t>(side),
                        m_item._GetInsideMargin(side) == margin, [&] { m_item._SetInsideMargin(side & 3, margin); });
    }
}

bool CPlvSomaPictureInfoCtx::_Assign(const IPlvSomaInfoCtx* other)
{
    const auto* from = dynamic_cast<const CPlvSomaPictureInfoCtx*>(other);
    if (from == nullptr)
        return false;
    m_item._CopyPictureFrom(from->m_item);
    m_item._SetWidth(from->m_item._GetWidth());
    m_item._SetHeight(from->m_item._GetHeight());
    m_states = from->m_states;
    return true;
}

// The new object passes to the caller. Null stands both for a kind without a context and for
// failed memory, since the allocation does not throw. A context meant for merging has to start
// with its states at PLVINFO_UNSET, or the first item's values would be compared with the initial
// ones instead of taken.
IPlvSomaInfoCtx* PlvNewSomaInfoCtx(uint32_t selKind, uint8_t state)
{
    switch (selKind) {
        case PLV_SELKIND_BOUNDARY: return new (std::nothrow) CPlvSomaBoundaryInfoCtx(state);
        case PLV_SELKIND_RELATIONSHIP: return new (std::nothrow) CPlvSomaRelationshipInfoCtx(state);
        case PLV_SELKIND_PICTUREINFO: return new (std::nothrow) CPlvSomaPictureInfoCtx(state);
        default: return nullptr;
    }
}
