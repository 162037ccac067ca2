/*
 * Gathers, applies and exchanges the single value of a range-tag shape, with its state kept under
 * the id that the kind selects.
 */
#include "engine/text/char/CPlvRangeTagShapeCtx.h"

#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

// Kind 129 gives 0x4001, any other kind 0x4000. Changing the kind after gathering would look up
// the state under another id.
uint32_t CPlvRangeTagShapeCtx::_GetPropertyID() const
{
    return _GetRangeTagType() == PLV_RANGETAG_KIND129 ? PLV_RTSP_SHAPE129 : PLV_RTSP_SHAPE;
}

bool CPlvRangeTagShapeCtx::_Assign(const CPlvRangeTagShapeCtx& other)
{
    CPlvRangeTagShape::_Assign(other);
    m_states = other.m_states;
    return true;
}

void CPlvRangeTagShapeCtx::_Combine(const CPlvRangeTagShape& shape)
{
    // After fill 1, the values 5, 5, 7 give 5 specified, then unchanged, then mixed.
    if (_CombineState(_GetRangeTagShape() == shape._GetRangeTagShape()))
        _SetRangeTagShape(shape._GetRangeTagShape());
}

void CPlvRangeTagShapeCtx::_ApplyTo(CPlvRangeTagShape& shape) const
{
    if (_IsSpecified(_GetPropertyID()))
        shape._SetRangeTagShape(_GetRangeTagShape());
}

bool CPlvRangeTagShapeCtx::_GetParameterSet(CKwzParameterSet& set) const
{
    if (set.IsEmpty())
        return false;
    set.RemoveAll(set.GetSetID());
    const uint32_t id = _GetPropertyID();
    // An unspecified value counts as success and leaves the set emptied.
    return !_IsSpecified(id) || set.SetUInt(id, KWZ_PARAM_UINT32, _GetRangeTagShape());
}

bool CPlvRangeTagShapeCtx::_SetParameterSet(const CKwzParameterSet& set, bool* notFound)
{
    const uint32_t id = _GetPropertyID();
    CKwzParam item;
    const bool found = !set.IsEmpty() && set.GetItemValue(id, item);
    if (found) {
        _SetRangeTagShape(item.GetUInt());
        _SetState(id, PLV_CS_SPECIFIED);
    }
    if (notFound)
        *notFound = !found;
    // A missing property is not a failure: the value and state stay as they were, and only
    // notFound tells.
    return true;
}
