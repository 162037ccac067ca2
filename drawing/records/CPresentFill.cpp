/*
 * Implements the fill record and the context that edits it. The record keeps its scalars in
 * m_fields and refers to a gradient, a texture and a hatch by counted ids into their own tables,
 * with 0 for none. The context tracks per property whether a value is unset, specified or mixed:
 * _SetParameterSet and _Merge set those states, and _ApplyTo and _IsMatch act on them. The colour
 * record behind m_fields.color is counted by the record's _Assign and given back by _OnRelease, so
 * plain copies and contexts leave its count alone.
 */
#include "drawing/records/CPresentFill.h"

#include <cstddef>

#include "drawing/records/IPresentRecordHost.h"
#include "drawing/records/PresentColorValue.h"
#include "drawing/records/PresentRecordIO.h"
#include "drawing/type/DrawingEnums.h"
#include "engine/files/IKwzShapeMapperCtx.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"

using Present::Drawing::FillType;

namespace {

using Fields = PRESENTFILLFIELDS;

// Properties 0 to 2, also the order of the binary forms before the sub-record ids.
constexpr PRESENTPROP kFillProps[] = {
    {offsetof(Fields, type), 1, PRESENT_CODE_BYTE},
    {offsetof(Fields, color), 8, PRESENT_CODE_COLOR},
    {offsetof(Fields, transparency), 2, PRESENT_CODE_SHORT},
};
// Scheme accent1 at full opacity.
constexpr uint64_t kDefaultColor = 0x05FF000000000004ull;

}  // namespace

// ---- Record ---------------------------------------------------------------------------

CPresentFill& CPresentFill::operator=(const CPresentFill& other)
{
    // The sub-record ids count their own references as they are assigned. The cache index is not
    // copied, so it stays with the record it belongs to.
    m_gradient = other.m_gradient;
    m_texture = other.m_texture;
    m_hatch = other.m_hatch;
    m_fields = other.m_fields;
    return *this;
}

bool CPresentFill::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    // A temporary context built from this record has every state specified, so no property is
    // skipped. Its _GetParameterSet also empties the set first.
    return CPresentFillCtx(*this)._GetParameterSet(set);
}

bool CPresentFill::_Init(int kind)
{
    // Kind 0 gives an empty fill without sub-records. Any other kind gives a solid fill in the
    // default colour that also points at record 1 of the gradient, texture and hatch tables,
    // though a solid fill does not paint with them.
    m_fields.type = kind != 0 ? PRESENT_FILL_SOLID : PRESENT_FILL_NONE;
    m_fields.color = kDefaultColor;
    m_fields.transparency = 0;
    const uint32_t sub = kind != 0 ? 1 : 0;
    m_gradient = sub;
    m_texture = sub;
    m_hatch = sub;
    return true;
}

bool CPresentFill::_Assign(const CPresentFill& other)
{
    *this = other;
    // Must follow the copy, so that the count is taken for the new colour. It pairs with
    // PresentColorRelease in _OnRelease.
    PresentColorAddRef(m_fields.color);
    return true;
}

// Sub-records are compared by id, without looking into them. The cache index does not take part.
bool CPresentFill::_IsEqual(const CPresentFill& other) const
{
    return m_gradient == other.m_gradient && m_texture == other.m_texture && m_hatch == other.m_hatch &&
           PresentPropsEqual(&m_fields, &other.m_fields, kFillProps);
}

uint64_t CPresentFill::_Hash() const
{
    // Packs the three 16-bit ids side by side as the starting value of the hash: ids 1, 2 and 3
    // give 0x300020001. The casts come first because a shift by 32 needs a 64-bit operand.
    const uint64_t ids = static_cast<uint64_t>(m_gradient) | static_cast<uint64_t>(m_texture) << 16 |
                         static_cast<uint64_t>(m_hatch) << 32;
    return PresentPropsHash(&m_fields, kFillProps, ids);
}

void CPresentFill::_OnRelease()
{
    // Setting an id to 0 gives up its counted reference.
    m_gradient = 0;
    m_texture = 0;
    m_hatch = 0;
    PresentColorRelease(m_fields.color);
    PresentReleaseCachedObject(PRESENT_TBL_FILL, m_nCacheIndex);
}

void CPresentFill::_CollectIds(IKwzShapeMapperCtx& collector) const
{
    // Whatever the sub-records refer to is collected before their own ids are added. The fill type
    // is not consulted, so a solid fill still reports a gradient it holds; an id of 0 names no
    // record and is not added.
    PresentCollectColorIds(collector, m_fields.color);
    PresentEntry(m_gradient)._CollectIds(collector);
    PresentEntry(m_texture)._CollectIds(collector);
    PresentEntry(m_hatch)._CollectIds(collector);
    if (m_gradient != 0)
        collector.AddID(PRESENT_TBL_GRADIENT, m_gradient);
    if (m_texture != 0)
        collector.AddID(PRESENT_TBL_TEXTURE, m_texture);
    if (m_hatch != 0)
        collector.AddID(PRESENT_TBL_HATCH, m_hatch);
}

bool CPresentFill::_Serialize(CKwzDataBlock& block)
{
    // Ids are translated through the mapper in both directions, since a stored id need not equal
    // the id in the table.
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    if (!PresentBeginRecord(block, PRESENT_TAG_FILL))
        return false;
    PresentSerializeFields(block, &m_fields, kFillProps, PresentColorForm::Table);
    if (block.IsStoring()) {
        block << PresentWriteSubID(mapper, PRESENT_TBL_GRADIENT, m_gradient)
              << PresentWriteSubID(mapper, PRESENT_TBL_TEXTURE, m_texture)
              << PresentWriteSubID(mapper, PRESENT_TBL_HATCH, m_hatch);
    } else {
        // Separate statements fix the reading order, which must match the writing order of
        // gradient, texture and hatch.
        m_gradient = PresentReadSubID(mapper, PRESENT_TBL_GRADIENT, block._ReadDWord());
        m_texture = PresentReadSubID(mapper, PRESENT_TBL_TEXTURE, block._ReadDWord());
        m_hatch = PresentReadSubID(mapper, PRESENT_TBL_HATCH, block._ReadDWord());
    }
    return PresentEndRecord(block);
}

bool CPresentFill::_SerializeFull(CKwzDataBlock& block)
{
    if (!PresentBeginRecord(block, PRESENT_TAG_FILL))
        return false;
    PresentSerializeFields(block, &m_fields, kFillProps, PresentColorForm::Raw);
    // While storing, these are the record's own ids. While reading, they only tell which
    // sub-records follow and are not put into the members, because the numbers belong to the table
    // of the writer.
    uint32_t present[3] = {m_gradient, m_texture, m_hatch};
    for (uint32_t& id : present) {
        if (block.IsStoring())
            block << id;
        else
            block >> id;
    }
    PresentRepeatColors(block, &m_fields, kFillProps);
    bool ok = PresentEndRecord(block);
    // The call stands before "&& ok", so a failure in one sub-record does not keep the later ones
    // from being processed.
    if (present[0] != 0)
        ok = PresentSubRecordFull(block, m_gradient) && ok;
    if (present[1] != 0)
        ok = PresentSubRecordFull(block, m_texture) && ok;
    if (present[2] != 0)
        ok = PresentSubRecordFull(block, m_hatch) && ok;
    return ok;
}

void CPresentFill::_SerializePLVX(CKwzXMLBlock& block, uint32_t index)
{
    IKwzShapeMapperCtx* mapper = PresentRecordMapper(block.GetShapeMapperCtx());
    if (block.IsStoring()) {
        // Without a mapper the sub-record ids cannot be translated, so nothing is written.
        if (!mapper)
            return;
        CKwzComPtr<IKWZXMLElement> element = PresentAppendElement(block, block._GetParentElement(), L"m:presentFill");
        block.SetAttribute(element, L"m:id", static_cast<int32_t>(index));
        PresentSetEnum<FillType>(block, element, L"m:type", m_fields.type);
        PresentSetSubIDAttribute(block, element, L"m:gradientID", mapper, PRESENT_TBL_GRADIENT, m_gradient);
        PresentSetSubIDAttribute(block, element, L"m:textureID", mapper, PRESENT_TBL_TEXTURE, m_texture);
        PresentSetSubIDAttribute(block, element, L"m:hatchID", mapper, PRESENT_TBL_HATCH, m_hatch);
        // The solid element is written for every fill type, so colour and transparency survive
        // even when the fill is a gradient or none.
        CKwzComPtr<IKWZXMLElement> solid = PresentAppendElement(block, element, L"m:presentSolid");
        // The colour is serialized below the block's current parent, so the parent is switched to
        // the solid element and put back afterwards; otherwise later elements would land inside
        // it.
        IKWZXMLElement* previous = block._SetParentElement(solid);
        PresentSerializeColorXml(block, m_fields.color, nullptr);
        block._SetParentElement(previous);
        PresentSetTenths(block, solid, L"m:transparency", m_fields.transparency, L"%");
        return;
    }
    CKwzComPtr<IKWZXMLElement> element = PresentFindRecordElement(block, L"m:presentFill", index);
    if (!element)
        return;
    m_fields.type = PresentEnumOr<FillType>(element->getAttribute(L"m:type"), PRESENT_FILL_NONE);
    m_gradient = PresentGetSubIDAttribute(element, L"m:gradientID", mapper, PRESENT_TBL_GRADIENT);
    m_texture = PresentGetSubIDAttribute(element, L"m:textureID", mapper, PRESENT_TBL_TEXTURE);
    m_hatch = PresentGetSubIDAttribute(element, L"m:hatchID", mapper, PRESENT_TBL_HATCH);
    // Without a solid element the colour and transparency keep their values.
    if (CKwzComPtr<IKWZXMLElement> solid = PresentFindElement(element, L"m:presentSolid", 0)) {
        IKWZXMLElement* previous = block._SetParentElement(solid);
        PresentSerializeColorXml(block, m_fields.color, nullptr);
        block._SetParentElement(previous);
        PresentGetTenths(solid, L"m:transparency", m_fields.transparency);
    }
}

// ---- Editing context ------------------------------------------------------------------

CPresentFillCtx::CPresentFillCtx(const CPresentFill& record)
    : CPresentFill(record),
      m_gradientCtx(PresentEntry(record.m_gradient)),
      m_textureCtx(PresentEntry(record.m_texture)),
      m_hatchCtx(PresentEntry(record.m_hatch))
{
    _SetAllStates(PRESENT_STATE_SPECIFIED);
}

CPresentFillCtx& CPresentFillCtx::operator=(const CPresentFillCtx& other)
{
    // This _Assign copies the record part without counting the colour and leaves states alone,
    // which is why states and sub-contexts are copied separately.
    _Assign(other);
    m_states = other.m_states;
    m_gradientCtx = other.m_gradientCtx;
    m_textureCtx = other.m_textureCtx;
    m_hatchCtx = other.m_hatchCtx;
    return *this;
}

bool CPresentFillCtx::_GetParameterSet(IKwzParameterSet* set)
{
    // Emptied first, so that items from an earlier use cannot pass for values of this fill.
    set->RemoveAll(set->GetSetID());
    if (!_WriteScalars(set, kFillProps, kType, &m_fields))
        return false;
    auto nested = [&](Prop prop, uint32_t setId, auto& ctx) {
        // An unset sub-record is skipped and counts as success. A mixed one still gets its set, in
        // which the sub-context writes according to its own states.
        if (_GetState(prop) == PRESENT_STATE_UNSET)
            return true;
        IKwzParameterSet* sub = set->CreateItemSet(PropID(prop), setId);
        return sub && ctx._GetParameterSet(sub);
    };
    return nested(kGradient, PLVSET_GRADIENT, m_gradientCtx) && nested(kTexture, PLVSET_TEXTURE, m_textureCtx) &&
           nested(kHatch, PLVSET_HATCH, m_hatchCtx);
}

bool CPresentFillCtx::_SetParameterSet(IKwzParameterSet* set, bool* nothingFound)
{
    bool found = _ReadScalars(set, kFillProps, kType, &m_fields);
    auto nested = [&](Prop prop, auto& ctx, auto& holder) {
        IKwzParameterSet* sub = set->GetSet(PropID(prop));
        if (!sub)
            return true;
        found = true;
        // The sub-context takes the values first; _New then stores the result as a table record
        // and points the id at it. The state changes only after both succeed.
        if (!ctx._SetParameterSet(sub, nullptr) || !holder._New(ctx))
            return false;
        _SetState(prop, PRESENT_STATE_SPECIFIED);
        return true;
    };
    // The chain stops at the first failure, so a gradient that cannot be stored leaves texture and
    // hatch unread.
    const bool ok = nested(kGradient, m_gradientCtx, m_gradient) && nested(kTexture, m_textureCtx, m_texture) &&
                    nested(kHatch, m_hatchCtx, m_hatch);
    if (nothingFound)
        *nothingFound = !found;
    return ok;
}

bool CPresentFillCtx::_ApplyTo(CPresentFill& record)
{
    _ApplyScalars(kFillProps, kType, &m_fields, &record.m_fields);
    bool ok = true;
    auto apply = [&](Prop prop, auto& ctx, auto& holder) {
        if (_GetState(prop) == PRESENT_STATE_UNSET)
            return;
        // A copy is edited rather than the table entry, because other fills may share that entry.
        // _New then moves this fill to a record with the new content.
        auto copy = PresentEntry(holder);
        ctx._ApplyTo(copy);
        ok = holder._New(copy) && ok;
    };
    apply(kGradient, m_gradientCtx, record.m_gradient);
    apply(kTexture, m_textureCtx, record.m_texture);
    apply(kHatch, m_hatchCtx, record.m_hatch);
    return ok;
}

void CPresentFillCtx::_Merge(const CPresentFill& record)
{
    _MergeScalars(kFillProps, kType, &m_fields, &record.m_fields);
    auto merge = [&](Prop prop, auto& ctx, const auto& mine, const auto& theirs) {
        const uint8_t state = _GetState(prop);
        // Equal ids need no merge. A context built from a fill with gradient 3 stays specified
        // after merging another with gradient 3, but turns mixed after one with gradient 5.
        if (state == PRESENT_STATE_SPECIFIED && mine == theirs)
            return;
        _SetState(prop, state == PRESENT_STATE_UNSET ? PRESENT_STATE_SPECIFIED : PRESENT_STATE_MIXED);
        // Merging goes on inside the sub-context, whose own states then show which single
        // properties still agree.
        ctx._Merge(PresentEntry(theirs));
    };
    merge(kGradient, m_gradientCtx, m_gradient, record.m_gradient);
    merge(kTexture, m_textureCtx, m_texture, record.m_texture);
    merge(kHatch, m_hatchCtx, m_hatch, record.m_hatch);
}

bool CPresentFillCtx::_IsMatch(const CPresentFill& record)
{
    if (!_MatchScalars(kFillProps, kType, &m_fields, &record.m_fields))
        return false;
    auto match = [&](Prop prop, auto& ctx, const auto& theirs) {
        // An unset or mixed sub-record sets no condition. A specified one is compared property by
        // property through its context, so two different ids can still match.
        return _GetState(prop) != PRESENT_STATE_SPECIFIED || ctx._IsMatch(PresentEntry(theirs));
    };
    return match(kGradient, m_gradientCtx, record.m_gradient) && match(kTexture, m_textureCtx, record.m_texture) &&
           match(kHatch, m_hatchCtx, record.m_hatch);
}

bool CPresentFillCtx::_Assign(const CPresentFill& record)
{
    // The qualified call copies the record part without the colour count that
    // CPresentFill::_Assign takes. States and sub-contexts stay as they are.
    CPresentFill::operator=(record);
    return true;
}

bool CPresentFillCtx::_Serialize(CKwzDataBlock& block)
{
    // The states come first in the stream, and the record is skipped if they fail.
    const bool ok = _SerializeStates(block, PRESENT_TAG_FILL_CTX) && _SerializeFull(block);
    // Each sub-context follows the sub-record now held, all specified.
    if (m_gradient != 0)
        m_gradientCtx = CPresentGradientCtx(PresentEntry(m_gradient));
    if (m_texture != 0)
        m_textureCtx = CPresentTextureCtx(PresentEntry(m_texture));
    if (m_hatch != 0)
        m_hatchCtx = CPresentHatchCtx(PresentEntry(m_hatch));
    return ok;
}

CKwzShapeTbl<CPresentFill>* GetPresentFillTbl()
{
    // Constructed on the first call; every caller then shares this one table.
    static CKwzShapeTbl<CPresentFill> table(PRESENT_TBL_FILL, PRESENT_TBL_MAX_ID, KwzShapeRecordEnd::Drop);
    return &table;
}
