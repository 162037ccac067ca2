/*
 * Stores, compares and edits line records. The nine plain style properties are driven by one table
 * of rows, while the fill is a counted id into another table and is handled by hand beside them.
 * The context keeps a fill context next to that id: edits and merges go into the fill context, and
 * applying it to a line stores the resulting fill as a table entry before the plain properties are
 * copied. The binary forms depend on a fixed order, with the fill id ahead of the rows.
 */
#include "drawing/records/CPresentLine.h"

#include <cstddef>

#include "drawing/records/IPresentRecordHost.h"
#include "drawing/records/PresentRecordIO.h"
#include "drawing/type/DrawingEnums.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

using Present::Drawing::ArrowSize;
using Present::Drawing::ArrowType;
using Present::Drawing::CapType;
using Present::Drawing::CompoundType;
using Present::Drawing::DashType;
using Present::Drawing::JoinType;

namespace {

using Fields = PRESENTLINEFIELDS;

// Properties 1 to 9, also the order of the binary forms after the fill id.
constexpr PRESENTPROP kLineProps[] = {
    {offsetof(Fields, width), 4, PRESENT_CODE_LONG},          {offsetof(Fields, compoundType), 1, PRESENT_CODE_BYTE},
    {offsetof(Fields, dashType), 1, PRESENT_CODE_BYTE},       {offsetof(Fields, capType), 1, PRESENT_CODE_BYTE},
    {offsetof(Fields, joinType), 1, PRESENT_CODE_BYTE},       {offsetof(Fields, beginArrowType), 1, PRESENT_CODE_BYTE},
    {offsetof(Fields, beginArrowSize), 1, PRESENT_CODE_BYTE}, {offsetof(Fields, endArrowType), 1, PRESENT_CODE_BYTE},
    {offsetof(Fields, endArrowSize), 1, PRESENT_CODE_BYTE},
};
// Property 0 is the fill, so row 0 of the table is property 1 and row 8, the end arrow size, is
// property 9.
constexpr size_t kFirstScalar = 1;
constexpr int kUnitMillimetre = 3;
constexpr uint8_t kMediumMedium = 4;

// A width with its unit; a negative length, no unit or an unknown one give 0.
int32_t ParseWidth(const wchar_t* text)
{
    const int unit = CKwzXMLBlock::_GetUnitType(text);
    const int32_t width = unit < 0 ? 0 : CKwzXMLBlock::_StringToPlvUnit(text, unit);
    return width < 0 ? 0 : width;
}

// One style attribute per enumeration, in field order after the width.
template <class E>
void StyleAttribute(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* name, uint8_t& value)
{
    // Loading always overwrites the value, with 0 as the fallback, so a starting value from _Init
    // does not survive here.
    if (block.IsStoring())
        PresentSetEnum<E>(block, element, name, value);
    else
        value = PresentEnumOr<E>(element->getAttribute(name), 0);
}

}  // namespace

// ---- Record ---------------------------------------------------------------------------

bool CPresentLine::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    return CPresentLineCtx(*this)._GetParameterSet(set);
}

bool CPresentLine::_Init(int kind)
{
    // Fill id 0 stands for no fill; a nonzero kind starts with fill entry 1.
    m_fill = kind != 0 ? 1 : 0;
    m_fields = Fields{};
    if (kind != 0) {
        // 200 units of 1/7200 inch are 1/36 inch, which is 2 points.
        m_fields.width = 200;
        m_fields.beginArrowSize = kMediumMedium;
        m_fields.endArrowSize = kMediumMedium;
    }
    return true;
}

bool CPresentLine::_Assign(const CPresentLine& other)
{
    *this = other;
    return true;
}

bool CPresentLine::_IsEqual(const CPresentLine& other) const
{
    // Fills are compared by id, not by content.
    return m_fill == other.m_fill && _IsSameStyle(other);
}

bool CPresentLine::_IsSameStyle(const CPresentLine& other) const
{
    // Only fields with a row in the table take part, so a new field needs a row to count in
    // equality, the hash and the binary forms.
    return PresentPropsEqual(&m_fields, &other.m_fields, kLineProps);
}

uint64_t CPresentLine::_Hash() const
{
    // The fill id goes into the hash along with the rows, the same data _IsEqual compares, so
    // equal lines hash alike.
    return PresentPropsHash(&m_fields, kLineProps, m_fill);
}

void CPresentLine::_OnRelease()
{
    // Assigning 0 to the counted id gives back this entry's reference to its fill.
    m_fill = 0;
    PresentReleaseCachedObject(PRESENT_TBL_LINE, m_nCacheIndex);
}

void CPresentLine::_CollectIds(IKwzShapeMapperCtx& collector) const
{
    // The ids the fill itself names are collected before the fill's own id; id 0 names no entry
    // and is not added.
    PresentEntry(m_fill)._CollectIds(collector);
    if (m_fill != 0)
        collector.AddID(PRESENT_TBL_FILL, m_fill);
}

bool CPresentLine::_Serialize(CKwzDataBlock& block)
{
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    if (!PresentBeginRecord(block, PRESENT_TAG_LINE))
        return false;
    // The fill id passes through the mapper in both directions, because ids in the stream and ids
    // in the table can differ.
    if (block.IsStoring())
        block << PresentWriteSubID(mapper, PRESENT_TBL_FILL, m_fill);
    else
        m_fill = PresentReadSubID(mapper, PRESENT_TBL_FILL, block._ReadDWord());
    PresentSerializeFields(block, &m_fields, kLineProps, PresentColorForm::Table);
    return PresentEndRecord(block);
}

bool CPresentLine::_SerializeFull(CKwzDataBlock& block)
{
    if (!PresentBeginRecord(block, PRESENT_TAG_LINE))
        return false;
    // The raw id only tells whether a fill record follows: 0 means none. It is not assigned to
    // m_fill, which PresentSubRecordFull handles.
    uint32_t fill = m_fill;
    if (block.IsStoring())
        block << fill;
    else
        block >> fill;
    PresentSerializeFields(block, &m_fields, kLineProps, PresentColorForm::Raw);
    const bool ok = PresentEndRecord(block);
    // The fill's record comes after the end of the line's own. It stands on the left of the && so
    // that it is processed even when ending the line record failed.
    return fill == 0 ? ok : PresentSubRecordFull(block, m_fill) && ok;
}

void CPresentLine::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    CKwzComPtr<IKWZXMLElement> element;
    if (block.IsStoring()) {
        // Writing the fill id needs a mapper, so without one no element is appended at all.
        if (!mapper)
            return;
        element = PresentAppendElement(block, block._GetParentElement(), L"m:presentLine");
        block.SetAttribute(element, L"m:id", static_cast<int32_t>(index));
        PresentSetSubIDAttribute(block, element, L"m:fillID", mapper, PRESENT_TBL_FILL, m_fill);
        block.SetAttributeUNIT(element, L"m:width", m_fields.width, kUnitMillimetre);
    } else {
        element = PresentFindRecordElement(block, L"m:presentLine", index);
        if (!element)
            return;
        m_fill = PresentGetSubIDAttribute(element, L"m:fillID", mapper, PRESENT_TBL_FILL);
        // A missing width keeps the current value, unlike the style attributes below, which fall
        // back to 0.
        if (const wchar_t* width = element->getAttribute(L"m:width"))
            m_fields.width = ParseWidth(width);
    }
    StyleAttribute<CompoundType>(block, element, L"m:compoundType", m_fields.compoundType);
    StyleAttribute<DashType>(block, element, L"m:dashType", m_fields.dashType);
    StyleAttribute<CapType>(block, element, L"m:capType", m_fields.capType);
    StyleAttribute<JoinType>(block, element, L"m:joinType", m_fields.joinType);
    StyleAttribute<ArrowType>(block, element, L"m:beginArrowType", m_fields.beginArrowType);
    StyleAttribute<ArrowSize>(block, element, L"m:beginArrowSize", m_fields.beginArrowSize);
    StyleAttribute<ArrowType>(block, element, L"m:endArrowType", m_fields.endArrowType);
    StyleAttribute<ArrowSize>(block, element, L"m:endArrowSize", m_fields.endArrowSize);
}

// ---- Editing context ------------------------------------------------------------------

CPresentLineCtx::CPresentLineCtx(const CPresentLine& record)
    : CPresentLine(record), m_fillCtx(PresentEntry(record.m_fill))
{
    _SetAllStates(PRESENT_STATE_SPECIFIED);
}

CPresentLineCtx& CPresentLineCtx::operator=(const CPresentLineCtx& other)
{
    // _Assign copies just the fill id and the styles, so the states and the fill context have to
    // be copied separately.
    _Assign(other);
    m_states = other.m_states;
    m_fillCtx = other.m_fillCtx;
    return *this;
}

bool CPresentLineCtx::_GetParameterSet(IKwzParameterSet* set)
{
    set->RemoveAll(set->GetSetID());
    // A mixed fill still gets a nested set, filled from the fill context; only an unset one is
    // left out.
    if (_GetState(kFill) != PRESENT_STATE_UNSET) {
        IKwzParameterSet* nested = set->CreateItemSet(PropID(kFill), PLVSET_FILL);
        if (!nested || !m_fillCtx._GetParameterSet(nested))
            return false;
    }
    return _WriteScalars(set, kLineProps, kFirstScalar, &m_fields);
}

bool CPresentLineCtx::_SetParameterSet(IKwzParameterSet* set, bool* nothingFound)
{
    bool found = false;
    if (IKwzParameterSet* nested = set->GetSet(PropID(kFill))) {
        // The fill context takes the change first and is then stored as a record, so that m_fill
        // names an entry with the new values. A failure returns before the plain properties are
        // read and leaves nothingFound unwritten.
        if (!m_fillCtx._SetParameterSet(nested, nullptr) || !m_fill._New(m_fillCtx))
            return false;
        _SetState(kFill, PRESENT_STATE_SPECIFIED);
        found = true;
    }
    // The call stands before the || so that it runs even when a fill was found; the other way
    // round, the plain properties would be skipped.
    found = _ReadScalars(set, kLineProps, kFirstScalar, &m_fields) || found;
    if (nothingFound)
        *nothingFound = !found;
    return true;
}

bool CPresentLineCtx::_ApplyTo(CPresentLine& record)
{
    bool ok = true;
    if (_GetState(kFill) != PRESENT_STATE_UNSET) {
        // Table entries can be shared by several lines, so the change is made on a copy and the
        // copy is stored. If storing fails, the plain properties are still applied.
        CPresentFill fill(PresentEntry(record.m_fill));
        m_fillCtx._ApplyTo(fill);
        ok = record.m_fill._New(fill);
    }
    _ApplyScalars(kLineProps, kFirstScalar, &m_fields, &record.m_fields);
    return ok;
}

void CPresentLineCtx::_Merge(const CPresentLine& record)
{
    const uint8_t state = _GetState(kFill);
    // A specified fill with the same id adds nothing and is skipped. For a context built from a
    // line with fill 5, merging another line with fill 5 leaves the state alone, while one with
    // fill 7 makes it mixed and merges that fill's properties.
    if (state != PRESENT_STATE_SPECIFIED || m_fill != record.m_fill) {
        _SetState(kFill, state == PRESENT_STATE_UNSET ? PRESENT_STATE_SPECIFIED : PRESENT_STATE_MIXED);
        m_fillCtx._Merge(PresentEntry(record.m_fill));
    }
    _MergeScalars(kLineProps, kFirstScalar, &m_fields, &record.m_fields);
}

bool CPresentLineCtx::_IsMatch(const CPresentLine& record)
{
    // An unset or mixed fill puts no condition on the record. A specified one is matched through
    // the fill context, not by id.
    if (_GetState(kFill) == PRESENT_STATE_SPECIFIED && !m_fillCtx._IsMatch(PresentEntry(record.m_fill)))
        return false;
    return _MatchScalars(kLineProps, kFirstScalar, &m_fields, &record.m_fields);
}

bool CPresentLineCtx::_Assign(const CPresentLine& record)
{
    // Copies the fill id and styles only; the states and the fill context stay as they are.
    CPresentLine::operator=(record);
    return true;
}

void CPresentLineCtx::_AssignFillOf(const CPresentLine& line)
{
    m_fill._New(PresentEntry(line.m_fill));
}

bool CPresentLineCtx::_Serialize(CKwzDataBlock& block)
{
    // The states come first in the stream, and the record is not touched if they fail.
    const bool ok = _SerializeStates(block, PRESENT_TAG_LINE_CTX) && _SerializeFull(block);
    // The fill context has no form of its own in the stream, so it is rebuilt from the entry
    // m_fill names.
    m_fillCtx = CPresentFillCtx(PresentEntry(m_fill));
    return ok;
}

CKwzShapeTbl<CPresentLine>* GetPresentLineTbl()
{
    // Built on the first call and shared by all callers after that.
    static CKwzShapeTbl<CPresentLine> table(PRESENT_TBL_LINE, PRESENT_TBL_MAX_ID, KwzShapeRecordEnd::Drop);
    return &table;
}
