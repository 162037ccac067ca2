/*
 * Holds a character shape together with a state per property that tells whether the value counts.
 * Values enter from a whole shape, by combining shapes or from a parameter set; the specified ones
 * can then be applied to a target, exported or matched against another shape. Faces are handled
 * apart from the table-driven properties because they are compared by resolved face item and
 * exchanged by name and type.
 */
#include "engine/text/char/CPlvCharShapeCtx.h"

#include <cstdlib>

#include "drawing/CPlvRawColor.h"
#include "engine/styles/IKwzFontList.h"
#include "engine/text/char/PlvCharShapeProps.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"

namespace {

// Stores a property value; a counted colour takes its colour-table reference.
void Store(const tagPLVCHARPROP& prop, CKwzCharShape& target, uint64_t value)
{
    if (prop.countedColor)
        CPlvRawColor::_IncColorRef(value);
    prop.set(target, value);
}

}  // namespace

// The default colours are present in the base, but with nothing specified they are neither applied
// nor exported.
CPlvCharShapeCtx::CPlvCharShapeCtx() : m_states(PLV_CS_UNSET) {}

CPlvCharShapeCtx::CPlvCharShapeCtx(const CKwzCharShape& shape) : m_states(PLV_CS_SPECIFIED)
{
    // Only the property block is taken over; the table header stays as constructed, since the
    // source need not be a table entry.
    CKwzCharShape::operator=(shape);
}

bool CPlvCharShapeCtx::_Assign(const CPlvCharShapeCtx& other)
{
    if (!CPlvCharShape::_Assign(other))
        return false;
    // The states must travel with the values, or copied values would be read under the old
    // selection.
    m_states = other.m_states;
    return true;
}

void CPlvCharShapeCtx::_Combine(const CPlvCharShape& shape)
{
    for (uint32_t slot = 0; slot < 2; ++slot) {
        const CKwzFaceItem* mine = _GetFaceItem(slot);
        const CKwzFaceItem* theirs = shape._GetFaceItem(slot);
        // Both faces must resolve before the state is touched; otherwise the slot keeps its id and
        // its state.
        if (mine && theirs && _UpdateItem(PLV_CSP_FACENAME + slot, mine->m_nFaceID == theirs->m_nFaceID))
            _SetFaceID(slot, shape._GetFaceID(slot));
    }
    for (const tagPLVCHARPROP& prop : PlvCharShapeProps()) {
        const uint64_t theirs = prop.get(shape);
        // The state update receives whether the two values agree, and its answer decides if the
        // other shape's value is stored.
        if (_UpdateItem(prop.id, prop.get(*this) == theirs))
            Store(prop, *this, theirs);
    }
}

// Unspecified properties of the target are left alone: a context with only bold specified changes
// bold and keeps the target's height.
void CPlvCharShapeCtx::_ApplyTo(CKwzCharShape& target) const
{
    for (uint32_t slot = 0; slot < 2; ++slot) {
        if (_IsSpecified(PLV_CSP_FACENAME + slot))
            target._SetFaceID(slot, _GetFaceID(slot));
    }
    for (const tagPLVCHARPROP& prop : PlvCharShapeProps()) {
        if (_IsSpecified(prop.id))
            Store(prop, target, prop.get(*this));
    }
}

bool CPlvCharShapeCtx::_GetParameterSet(CKwzParameterSet& set) const
{
    if (set.IsEmpty())
        return false;
    // Old items are removed first, so an unspecified property cannot survive from earlier
    // contents. A later failure leaves the set partly filled.
    set.RemoveAll(set.GetSetID());
    for (uint32_t slot = 0; slot < 2; ++slot) {
        if (!_IsSpecified(PLV_CSP_FACENAME + slot))
            continue;
        const CKwzFaceItem* face = _GetFaceItem(slot);
        // A specified face that cannot be resolved is left out without failing the export.
        if (!face)
            continue;
        if (!set.SetUInt(PLV_CSP_FACETYPE + slot, KWZ_PARAM_UINT8, face->m_face.nFlags) ||
            !set.SetString(PLV_CSP_FACENAME + slot, face->m_face.szName))
            return false;
    }
    for (const tagPLVCHARPROP& prop : PlvCharShapeProps()) {
        if (!_IsSpecified(prop.id))
            continue;
        const uint64_t value = prop.get(*this);
        // Colours need the 64-bit call: 0x00FF0000FF000000 cut to 32 bits would keep only
        // 0xFF000000.
        const bool stored = prop.kind == PlvCharPropKind::Color
                                ? set.SetUInt64(prop.id, prop.type, value)
                                : set.SetUInt(prop.id, prop.type, static_cast<uint32_t>(value));
        if (!stored)
            return false;
    }
    return true;
}

// Properties missing from the set keep their value and state. The result is true even for an empty
// set; nothingFound is what tells the caller that no item was taken.
bool CPlvCharShapeCtx::_SetParameterSet(const CKwzParameterSet& set, bool* nothingFound)
{
    bool found = false;
    if (!set.IsEmpty()) {
        for (uint32_t slot = 0; slot < 2; ++slot) {
            const uint32_t nameId = PLV_CSP_FACENAME + slot;
            const uint32_t typeId = PLV_CSP_FACETYPE + slot;
            // A face needs both its name and its type; one without the other is ignored.
            if (!set.ItemExist(nameId) || !set.ItemExist(typeId))
                continue;
            CKwzParam type;
            CKwzParam name;
            set.GetItemValue(typeId, type);
            set.GetItemValue(nameId, name);
            if (_SetFaceByName(slot, name.GetString(), static_cast<uint8_t>(type.GetUInt()))) {
                _SetState(nameId, PLV_CS_SPECIFIED);
                _SetState(typeId, PLV_CS_SPECIFIED);
                found = true;
            }
        }
        for (const tagPLVCHARPROP& prop : PlvCharShapeProps()) {
            CKwzParam item;
            if (!set.GetItemValue(prop.id, item))
                continue;
            // Signed values go through 32 bits, so -5 is handed on as 0xFFFFFFFB with the upper
            // half zero.
            const uint64_t value = prop.kind == PlvCharPropKind::Color    ? item.GetUInt64()
                                   : prop.kind == PlvCharPropKind::Signed ? static_cast<uint32_t>(item.GetInt())
                                                                          : item.GetUInt();
            Store(prop, *this, value);
            _SetState(prop.id, PLV_CS_SPECIFIED);
            found = true;
        }
    }
    if (nothingFound)
        *nothingFound = !found;
    return true;
}

bool CPlvCharShapeCtx::_IsMatch(const CKwzCharShape& shape, bool tolerant) const
{
    IKwzFontList* fontList = PlvGetEngineFontList();
    for (uint32_t slot = 0; slot < 2; ++slot) {
        if (!_IsSpecified(PLV_CSP_FACETYPE + slot))
            continue;
        const CKwzFaceItem* mine = _GetFaceItem(slot);
        // The plain shape has no face lookup of its own, so its id is resolved here through the
        // same font list.
        const CKwzFaceItem* theirs = fontList ? fontList->_GetFaceItem(slot, shape._GetFaceID(slot)) : nullptr;
        if (!mine || !theirs || mine->m_nFaceID != theirs->m_nFaceID)
            return false;
    }
    for (const tagPLVCHARPROP& prop : PlvCharShapeProps()) {
        if (!_IsSpecified(prop.id) || prop.get(*this) == prop.get(shape))
            continue;
        // The tolerance hangs on this context's height being a multiple of 10: 1000 matches 1004
        // but not 1005, and 1003 matches only 1003. Widening before the subtraction keeps 1000 -
        // 1004 from wrapping as unsigned.
        if (prop.id == PLV_CSP_HEIGHT && tolerant && _GetHeight() % 10 == 0 &&
            std::llabs(static_cast<long long>(_GetHeight()) - static_cast<long long>(shape._GetHeight())) <= 4)
            continue;
        return false;
    }
    return true;
}

bool CPlvCharShapeCtx::_Serialize(CKwzDataBlock& block)
{
    // The states come first, and the shape is processed only if they succeed; swapping the calls
    // would change the stored order.
    return m_states._Serialize(block, PLV_TAG_CHARSHAPE_TAGS) && _SerializeWithFaces(block);
}
