/*
 * Implements the gradient record and its editing context. A gradient has a few scalars and three
 * parallel arrays of stop positions, colours and transparencies, of which only the first stopCount
 * slots are in use. Comparison, hashing, colour counting and XML go through _UsedStops and ignore
 * the rest, while the binary forms write all slots. The context treats each array as one property
 * with a single state, so the stop count has to be settled before the arrays are read, merged or
 * applied.
 */
#include "drawing/records/CPresentGradient.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "drawing/records/IPresentRecordHost.h"
#include "drawing/records/PresentColorValue.h"
#include "drawing/records/PresentRecordIO.h"
#include "drawing/records/PresentRecordTables.h"
#include "drawing/type/DrawingEnums.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterArray.h"
#include "params/sets/IKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

using Present::Drawing::GradientDirection;
using Present::Drawing::GradientType;

namespace {

using Fields = PRESENTGRADIENTFIELDS;
constexpr int kStops = PRESENT_GRADIENT_STOPS;

// The scalars before the stop arrays. rotateWith has its own table because it follows the arrays,
// both in the binary form and among the properties.
constexpr PRESENTPROP kHead[] = {
    {offsetof(Fields, type), 1, PRESENT_CODE_BYTE},
    {offsetof(Fields, direction), 1, PRESENT_CODE_BYTE},
    {offsetof(Fields, angle), 2, PRESENT_CODE_SHORT},
    {offsetof(Fields, stopCount), 1, PRESENT_CODE_BYTE},
};
constexpr PRESENTPROP kRotate[] = {{offsetof(Fields, rotateWith), 1, PRESENT_CODE_BYTE}};

// Stop i of one of the three stop arrays as a property row.
PRESENTPROP StopProp(size_t array, int i)
{
    // The offset moves by the size of an element: stop 2 lies 4 bytes into positions or
    // transparencies but 16 bytes into colors. The index is not checked, so callers must keep it
    // below kStops.
    switch (array) {
        case CPresentGradientCtx::kPositions:
            return {static_cast<uint16_t>(offsetof(Fields, positions) + 2 * i), 2, PRESENT_CODE_SHORT};
        case CPresentGradientCtx::kColors:
            return {static_cast<uint16_t>(offsetof(Fields, colors) + 8 * i), 8, PRESENT_CODE_COLOR};
        default: return {static_cast<uint16_t>(offsetof(Fields, transparencies) + 2 * i), 2, PRESENT_CODE_SHORT};
    }
}

constexpr size_t kArrays[] = {CPresentGradientCtx::kPositions, CPresentGradientCtx::kColors,
                              CPresentGradientCtx::kTransparencies};

// A negative count becomes 0 and one above kStops becomes kStops, so loops bounded by the result
// stay inside the arrays.
int ClampStops(int count)
{
    return std::clamp(count, 0, kStops);
}

bool StopsEqual(const Fields& a, const Fields& b, size_t array, int used)
{
    for (int i = 0; i < used; ++i) {
        if (!PresentPropEqual(&a, &b, StopProp(array, i)))
            return false;
    }
    return true;
}

// Copies raw bits, so colour records are not counted here; that is left to the record's _Assign.
void CopyStops(Fields& to, const Fields& from, size_t array, int used)
{
    for (int i = 0; i < used; ++i)
        PresentSetPropBits(&to, StopProp(array, i), PresentPropBits(&from, StopProp(array, i)));
}

}  // namespace

// ---- Record ---------------------------------------------------------------------------

int CPresentGradient::_UsedStops() const
{
    // Clamped again on each use, because stopCount can also be written directly through m_fields.
    return ClampStops(m_fields.stopCount);
}

void CPresentGradient::_SetStopCount(int count)
{
    m_fields.stopCount = static_cast<int8_t>(ClampStops(count));
}

bool CPresentGradient::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    CPresentGradientCtx ctx(*this);
    return ctx._GetParameterSet(set);
}

bool CPresentGradient::_Init(int kind)
{
    // Kind 0 stops after the scalars. The arrays keep what they held, which does not matter to
    // comparison or hashing while the count is 0.
    m_fields.type = GradientType::Linear;
    m_fields.direction = GradientDirection::BottomRight;
    m_fields.angle = 0;
    m_fields.stopCount = 0;
    m_fields.rotateWith = 0;
    if (kind == 0)
        return true;
    // The default gradient runs at 450 tenths, 45.0 degrees, with three opaque stops: positions 0,
    // 500 and 1000 with scheme colours 4, 5 and 6.
    m_fields.angle = 450;
    m_fields.stopCount = 3;
    for (int i = 0; i < 3; ++i) {
        m_fields.positions[i] = static_cast<int16_t>(i * 500);
        m_fields.colors[i] = PresentSchemeColor(4 + static_cast<uint32_t>(i));
        m_fields.transparencies[i] = 0;
    }
    m_fields.rotateWith = 1;
    return true;
}

bool CPresentGradient::_Assign(const CPresentGradient& other)
{
    m_fields = other.m_fields;
    // The loop runs after the copy, so it covers the stops of the new content. Each used colour
    // takes one count, which _OnRelease gives back.
    for (int i = 0; i < _UsedStops(); ++i)
        PresentColorAddRef(m_fields.colors[i]);
    return true;
}

bool CPresentGradient::_IsEqual(const CPresentGradient& other) const
{
    // kHead includes the stop count, so past this test both records have the same number of stops
    // and this record's count serves for both.
    if (!PresentPropsEqual(&m_fields, &other.m_fields, kHead) ||
        !PresentPropsEqual(&m_fields, &other.m_fields, kRotate))
        return false;
    for (size_t array : kArrays) {
        if (!StopsEqual(m_fields, other.m_fields, array, _UsedStops()))
            return false;
    }
    return true;
}

uint64_t CPresentGradient::_Hash() const
{
    // Covers the same data as _IsEqual, so equal records hash alike whatever is left over in their
    // unused slots.
    uint64_t hash = PresentPropsHash(&m_fields, kRotate, PresentPropsHash(&m_fields, kHead));
    for (size_t array : kArrays) {
        for (int i = 0; i < _UsedStops(); ++i)
            hash = PresentHashMix(hash, PresentPropBits(&m_fields, StopProp(array, i)));
    }
    return hash;
}

void CPresentGradient::_OnRelease()
{
    PresentReleaseCachedObject(PRESENT_TBL_GRADIENT, m_nCacheIndex);
    // Releases exactly the slots that _Assign counted. This holds only if stopCount and the
    // colours have not changed in between.
    for (int i = 0; i < _UsedStops(); ++i)
        PresentColorRelease(m_fields.colors[i]);
}

void CPresentGradient::_CollectIds(IKwzShapeMapperCtx& collector) const
{
    // Limited to the used stops, so a leftover colour in an unused slot does not pull its record
    // into the output.
    for (int i = 0; i < _UsedStops(); ++i)
        PresentCollectColorIds(collector, m_fields.colors[i]);
}

namespace {

// Type, direction, angle and stop count; reading clamps the count.
void SerializeHead(CKwzDataBlock& block, PRESENTGRADIENTFIELDS& fields)
{
    if (block.IsStoring()) {
        block << fields.type << fields.direction << fields.angle << fields.stopCount;
        return;
    }
    block >> fields.type >> fields.direction >> fields.angle >> fields.stopCount;
    // The count from the stream is clamped at once, because the colour loop in _Serialize depends
    // on it while reading.
    fields.stopCount = static_cast<int8_t>(ClampStops(fields.stopCount));
}

// Handles all kStops slots whatever the stop count, so the array has a fixed length in the stream.
void SerializeShorts(CKwzDataBlock& block, int16_t (&values)[kStops])
{
    for (int16_t& value : values) {
        if (block.IsStoring())
            block << value;
        else
            block >> value;
    }
}

}  // namespace

bool CPresentGradient::_Serialize(CKwzDataBlock& block)
{
    if (!PresentBeginRecord(block, PRESENT_TAG_GRADIENT))
        return false;
    // The head must come first: when reading, the loop below needs the stop count to choose the
    // form of each colour.
    SerializeHead(block, m_fields);
    SerializeShorts(block, m_fields.positions);
    for (int i = 0; i < kStops; ++i) {
        // Used colours go through the colour table. Unused slots are written raw, since
        // _CollectIds does not report their colours; with 3 stops, slots 0 to 2 take the table
        // form and the rest the raw one.
        if (i < _UsedStops())
            PresentSerializeColorTable(block, m_fields.colors[i]);
        else
            PresentSerializeColorRaw(block, m_fields.colors[i]);
    }
    SerializeShorts(block, m_fields.transparencies);
    if (block.IsStoring())
        block << m_fields.rotateWith;
    else
        block >> m_fields.rotateWith;
    return PresentEndRecord(block);
}

bool CPresentGradient::_SerializeFull(CKwzDataBlock& block)
{
    if (!PresentBeginRecord(block, PRESENT_TAG_GRADIENT))
        return false;
    SerializeHead(block, m_fields);
    SerializeShorts(block, m_fields.positions);
    // Here every slot is raw, so the record does not depend on a stored colour table.
    for (uint64_t& color : m_fields.colors)
        PresentSerializeColorRaw(block, color);
    SerializeShorts(block, m_fields.transparencies);
    if (block.IsStoring())
        block << m_fields.rotateWith;
    else
        block >> m_fields.rotateWith;
    // Used colours that name a colour record are serialized a second time after the other fields.
    // Reading makes the same choice from the count and colours it has just read, so the first pass
    // must be complete.
    for (int i = 0; i < _UsedStops(); ++i) {
        if (PresentColorRecordID(m_fields.colors[i]) != 0)
            PresentSerializeColorRaw(block, m_fields.colors[i]);
    }
    return PresentEndRecord(block);
}

void CPresentGradient::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = PresentAppendElement(block, parent, L"m:presentGradient");
        block.SetAttribute(element, L"m:id", static_cast<int32_t>(index));
        PresentSetEnum<GradientType>(block, element, L"m:type", m_fields.type);
        PresentSetEnum<GradientDirection>(block, element, L"m:direction", m_fields.direction);
        PresentSetTenths(block, element, L"m:angle", m_fields.angle, L"\u00B0");
        block.SetAttribute(element, L"m:rotateWith", static_cast<int32_t>(m_fields.rotateWith));
        CKwzComPtr<IKWZXMLElement> count = PresentAppendElement(block, element, L"m:stopCount");
        // Writes the clamped count, which therefore agrees with the number of stop elements that
        // follow.
        block.SetAttribute(count, L"m:val", static_cast<int32_t>(_UsedStops()));
        for (int i = 0; i < _UsedStops(); ++i) {
            CKwzComPtr<IKWZXMLElement> stop = PresentAppendElement(block, element, L"m:presentGradientstop");
            block.SetAttribute(stop, L"m:stopPosition", static_cast<int32_t>(m_fields.positions[i]));
            block.SetAttribute(stop, L"m:stopTransparency", static_cast<int32_t>(m_fields.transparencies[i]));
            // The colour goes below the block's current parent, so the stop becomes the parent for
            // that call and the previous one is restored before the next stop.
            IKWZXMLElement* previous = block._SetParentElement(stop);
            PresentSerializeColorXml(block, m_fields.colors[i], nullptr);
            block._SetParentElement(previous);
        }
        return;
    }
    CKwzComPtr<IKWZXMLElement> element = PresentFindRecordElement(block, L"m:presentGradient", index);
    if (!element)
        return;
    m_fields.type = PresentEnumOr<GradientType>(element->getAttribute(L"m:type"), 0);
    m_fields.direction = PresentEnumOr<GradientDirection>(element->getAttribute(L"m:direction"), 0);
    PresentGetTenths(element, L"m:angle", m_fields.angle);
    int64_t number = 0;
    // A missing or unreadable value gives 0 instead of keeping the old one.
    m_fields.rotateWith = PresentGetDecimal(element, L"m:rotateWith", number) ? static_cast<uint8_t>(number) : 0;
    if (CKwzComPtr<IKWZXMLElement> count = PresentFindElement(element, L"m:stopCount", 0)) {
        number = 0;
        PresentGetDecimal(count, L"m:val", number);
        // The number is cut to 8 bits before clamping: 200 turns into -56 and so into 0 stops.
        // Without a stopCount element the current count stays.
        _SetStopCount(static_cast<int8_t>(number));
    }
    for (int i = 0; i < _UsedStops(); ++i) {
        CKwzComPtr<IKWZXMLElement> stop =
            PresentFindElement(element, L"m:presentGradientstop", static_cast<uint32_t>(i));
        // A missing stop ends the loop. That slot and the later ones keep their values, and the
        // count is not lowered.
        if (!stop)
            break;
        // Reset before each attribute, so the value of the previous one cannot carry over.
        number = 0;
        PresentGetDecimal(stop, L"m:stopPosition", number);
        m_fields.positions[i] = static_cast<int16_t>(number);
        number = 0;
        PresentGetDecimal(stop, L"m:stopTransparency", number);
        m_fields.transparencies[i] = static_cast<int16_t>(number);
        IKWZXMLElement* previous = block._SetParentElement(stop);
        PresentSerializeColorXml(block, m_fields.colors[i], nullptr);
        block._SetParentElement(previous);
    }
}

// ---- Editing context ------------------------------------------------------------------

CPresentGradientCtx::CPresentGradientCtx(const CPresentGradient& record) : CPresentGradient(record)
{
    // A context made from a record counts all its properties as given, so applying it replaces
    // every one of them.
    _SetAllStates(PRESENT_STATE_SPECIFIED);
}

CPresentGradientCtx& CPresentGradientCtx::operator=(const CPresentGradientCtx& other)
{
    // The virtual _Assign copies the fields only, so the states have to follow separately.
    _Assign(other);
    m_states = other.m_states;
    return *this;
}

bool CPresentGradientCtx::_GetParameterSet(IKwzParameterSet* set)
{
    set->RemoveAll(set->GetSetID());
    if (!_WriteScalars(set, kHead, kType, &m_fields))
        return false;
    const int used = _UsedStops();
    for (size_t array : kArrays) {
        // Unset and mixed arrays are left out, since a mixed one has no common value to show. With
        // no stops there is no array to write either.
        if (used == 0 || _GetState(array) != PRESENT_STATE_SPECIFIED)
            continue;
        // An array already in the set is resized; otherwise one is created with room for the used
        // stops.
        IKwzParameterArray* items = set->GetArray(PropID(array));
        if (items)
            items->SetCount(used);
        else
            items = set->CreateItemArray(PropID(array), used);
        // An array that cannot be had is passed over, and the method does not fail for it.
        if (!items)
            continue;
        for (int i = 0; i < used; ++i) {
            CKwzParam value;
            PresentPropToParam(&m_fields, StopProp(array, i), value);
            items->SetItemValue(i, value);
        }
    }
    return _WriteScalars(set, kRotate, kRotateWith, &m_fields);
}

bool CPresentGradientCtx::_SetParameterSet(IKwzParameterSet* set, bool* nothingFound)
{
    bool found = _ReadScalars(set, kHead, kType, &m_fields);
    // Clamped before the arrays are read, because the count decides how many items are taken. If
    // the set carries no count, the one already held applies.
    _SetStopCount(m_fields.stopCount);
    const int used = _UsedStops();
    for (size_t array : kArrays) {
        IKwzParameterArray* items = used != 0 ? set->GetArray(PropID(array)) : nullptr;
        if (!items)
            continue;
        for (int i = 0; i < used; ++i) {
            CKwzParam value;
            // An item that cannot be read leaves its slot unchanged, yet the array as a whole
            // still becomes specified.
            if (items->GetItemValue(i, value))
                PresentPropFromParam(value, &m_fields, StopProp(array, i));
        }
        _SetState(array, PRESENT_STATE_SPECIFIED);
        found = true;
    }
    // The read stands before "|| found", so rotateWith is taken even when something was found
    // earlier.
    found = _ReadScalars(set, kRotate, kRotateWith, &m_fields) || found;
    if (nothingFound)
        *nothingFound = !found;
    return true;
}

bool CPresentGradientCtx::_ApplyTo(CPresentGradient& record)
{
    _ApplyScalars(kHead, kType, &m_fields, &record.m_fields);
    // Brings the record's count back into range in case the applied value was outside it.
    record._SetStopCount(record.m_fields.stopCount);
    for (size_t array : kArrays) {
        // The number of stops copied is the context's. Unset and mixed arrays leave the record's
        // own stops in place.
        if (_GetState(array) == PRESENT_STATE_SPECIFIED)
            CopyStops(record.m_fields, m_fields, array, _UsedStops());
    }
    _ApplyScalars(kRotate, kRotateWith, &m_fields, &record.m_fields);
    return true;
}

void CPresentGradientCtx::_Merge(const CPresentGradient& record)
{
    _MergeScalars(kHead, kType, &m_fields, &record.m_fields);
    // The arrays below are handled up to the merged count, so it has to be in range first.
    _SetStopCount(m_fields.stopCount);
    const int used = _UsedStops();
    for (size_t array : kArrays) {
        if (used == 0)
            break;
        // The first record merged supplies the values. A later one that differs turns the array
        // mixed, and from then on it stays mixed and keeps the values it had.
        if (_GetState(array) == PRESENT_STATE_UNSET) {
            CopyStops(m_fields, record.m_fields, array, used);
            _SetState(array, PRESENT_STATE_SPECIFIED);
        } else if (_GetState(array) == PRESENT_STATE_SPECIFIED && !StopsEqual(m_fields, record.m_fields, array, used)) {
            _SetState(array, PRESENT_STATE_MIXED);
        }
    }
    _MergeScalars(kRotate, kRotateWith, &m_fields, &record.m_fields);
}

bool CPresentGradientCtx::_IsMatch(const CPresentGradient& record)
{
    if (!_MatchScalars(kHead, kType, &m_fields, &record.m_fields))
        return false;
    for (size_t array : kArrays) {
        // Compares as many stops as the context uses. An array that is unset or mixed sets no
        // condition.
        if (_GetState(array) == PRESENT_STATE_SPECIFIED && !StopsEqual(m_fields, record.m_fields, array, _UsedStops()))
            return false;
    }
    return _MatchScalars(kRotate, kRotateWith, &m_fields, &record.m_fields);
}

bool CPresentGradientCtx::_Assign(const CPresentGradient& record)
{
    // Unlike the record's _Assign, this does not count the colours, because a context is not a
    // table entry.
    m_fields = record.m_fields;
    return true;
}

bool CPresentGradientCtx::_Serialize(CKwzDataBlock& block)
{
    // States first, then the record in its table form; the fill context writes the self-contained
    // form instead. The qualified name is needed, since a plain _Serialize would call this method
    // again.
    return _SerializeStates(block, PRESENT_TAG_GRADIENT_CTX) && CPresentGradient::_Serialize(block);
}

CKwzShapeTbl<CPresentGradient>* GetPresentGradientTbl()
{
    // Constructed on the first call and shared by all callers afterwards.
    static CKwzShapeTbl<CPresentGradient> table(PRESENT_TBL_GRADIENT, PRESENT_TBL_MAX_ID, KwzShapeRecordEnd::Drop);
    return &table;
}
