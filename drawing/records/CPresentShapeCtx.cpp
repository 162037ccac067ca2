/*
 * Gathers the formats of one or more shapes into an editable state and writes the edits back. A
 * format is held three ways, as a table id, as one state and as a sub-context for the values
 * inside it, and these have to be kept in step. Most operations over the five formats go through
 * _ForEachProp, which pairs each id with its property, its parameter set id and its sub-context.
 * The interface methods check their pointers, turn interface shapes into records and call the
 * underscore methods; the free functions at the end create, copy and free the objects.
 */
#include "drawing/records/CPresentShapeCtx.h"

#include <new>

#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"

namespace {

// Null for a null pointer as well as for another implementation, which lets copying and freeing
// accept either.
CPresentShapeCtx* ShapeCtxOf(IPresentShapeCtx* ctx)
{
    return dynamic_cast<CPresentShapeCtx*>(ctx);
}

}  // namespace

// The calls are joined with &&, so a false from f skips the formats after it. f gets a pointer to
// member rather than an id, and can thus reach the same format both in this context and in another
// shape.
template <class F>
bool CPresentShapeCtx::_ForEachProp(F&& f)
{
    return f(kLine, PLVSET_LINE, &CPresentShape::m_line, m_lineCtx) &&
           f(kFill, PLVSET_FILL, &CPresentShape::m_fill, m_fillCtx) &&
           f(kShadow, PLVSET_SHADOW, &CPresentShape::m_shadow, m_shadowCtx) &&
           f(k3DFormat, PLVSET_3D_FORMAT, &CPresentShape::m_3dFormat, m_3dFormatCtx) &&
           f(kPicture, PLVSET_SHAPE_PICTURE, &CPresentShape::m_picture, m_pictureCtx);
}

// The base is built first, so the ids are already held when the sub-contexts are made from the
// entries they name.
CPresentShapeCtx::CPresentShapeCtx(const CPresentShape& shape)
    : CPresentShape(shape),
      m_lineCtx(PresentEntry(m_line)),
      m_fillCtx(PresentEntry(m_fill)),
      m_shadowCtx(PresentEntry(m_shadow)),
      m_pictureCtx(PresentEntry(m_picture)),
      m_3dFormatCtx(PresentEntry(m_3dFormat))
{
    _SetAllStates(PRESENT_STATE_SPECIFIED);
}

bool CPresentShapeCtx::_CopyFrom(const CPresentShapeCtx& other)
{
    if (!_Assign(other))
        return false;
    // _Assign brings over the ids alone, so the states and sub-contexts follow one by one; a
    // format added to the class needs its line here too.
    m_states = other.m_states;
    m_lineCtx = other.m_lineCtx;
    m_fillCtx = other.m_fillCtx;
    m_shadowCtx = other.m_shadowCtx;
    m_3dFormatCtx = other.m_3dFormatCtx;
    m_pictureCtx = other.m_pictureCtx;
    return true;
}

bool CPresentShapeCtx::_GetParameterSet(IKwzParameterSet* set)
{
    set->RemoveAll(set->GetSetID());
    return _ForEachProp([&](Prop k, uint32_t setId, auto, auto& ctx) {
        // A mixed format is written as well as a specified one. If a nested set cannot be made or
        // filled, the walk stops and the set keeps what was written so far.
        if (_GetState(k) == PRESENT_STATE_UNSET)
            return true;
        IKwzParameterSet* nested = set->CreateItemSet(PropID(k), setId);
        return nested && ctx._GetParameterSet(nested);
    });
}

bool CPresentShapeCtx::_SetParameterSet(IKwzParameterSet* set, bool* nothingFound)
{
    bool nothing = true;
    const bool ok = _ForEachProp([&](Prop k, uint32_t, auto member, auto& ctx) {
        IKwzParameterSet* nested = set->GetSet(PropID(k));
        if (!nested)
            return true;
        // The sub-context takes the values first and is then stored as a record, which gives the
        // context its new id. A failure stops here with the earlier formats already changed.
        if (!ctx._SetParameterSet(nested, nullptr) || !(this->*member)._New(ctx))
            return false;
        _SetState(k, PRESENT_STATE_SPECIFIED);
        nothing = false;
        return true;
    });
    // Left unwritten on failure, so a caller must look at the result first.
    if (ok && nothingFound)
        *nothingFound = nothing;
    return ok;
}

bool CPresentShapeCtx::_ApplyTo(CPresentShape& target)
{
    bool ok = true;
    _ForEachProp([&](Prop k, uint32_t, auto member, auto& ctx) {
        if (_GetState(k) == PRESENT_STATE_UNSET)
            return true;
        auto& holder = target.*member;
        // A copy, because other shapes may hold the same entry and would change with it.
        auto copy = PresentEntry(holder);
        ctx._ApplyTo(copy);
        // _New stands before ok so that it still runs after an earlier format has failed.
        ok = holder._New(copy) && ok;
        return true;
    });
    return ok;
}

void CPresentShapeCtx::_Merge(const CPresentShape& shape)
{
    _ForEachProp([&](Prop k, uint32_t, auto member, auto& ctx) {
        const auto& theirs = PresentEntry(shape.*member);
        const uint8_t state = _GetState(k);
        if (state == PRESENT_STATE_UNSET) {
            // The first shape gathered names the format the others are compared with.
            this->*member = shape.*member;
            _SetState(k, PRESENT_STATE_SPECIFIED);
        } else if (state == PRESENT_STATE_SPECIFIED) {
            // With fills 5, 5 and 9 gathered in turn, the first makes the state specified, the
            // second returns here because both ids name one entry, and the third makes it mixed.
            // The held id stays 5.
            if (&PresentEntry(this->*member) == &theirs)
                return true;
            _SetState(k, PRESENT_STATE_MIXED);
        }
        // Also reached when the format is already mixed, so the sub-context goes on comparing the
        // single values of further shapes.
        ctx._Merge(theirs);
        return true;
    });
}

bool CPresentShapeCtx::_IsMatch(const CPresentShape& shape)
{
    return _ForEachProp([&](Prop k, uint32_t, auto member, auto& ctx) {
        // Unset and mixed formats accept any record, so an empty context matches every shape.
        return _GetState(k) != PRESENT_STATE_SPECIFIED || ctx._IsMatch(PresentEntry(shape.*member));
    });
}

bool CPresentShapeCtx::_Assign(const CPresentShape& shape)
{
    CPresentShape::operator=(shape);
    return true;
}

bool CPresentShapeCtx::_SerializeCtx(CKwzDataBlock& block)
{
    // The base's form is called by its qualified name: _SerializeFull is overridden to call this
    // method, and a plain call would never end.
    const bool ok = _SerializeStates(block, PRESENT_TAG_SHAPE) && CPresentShape::_SerializeFull(block);
    // Each sub-context follows the record now held, all specified.
    if (m_fill != 0)
        m_fillCtx = CPresentFillCtx(PresentEntry(m_fill));
    if (m_line != 0)
        m_lineCtx = CPresentLineCtx(PresentEntry(m_line));
    if (m_shadow != 0)
        m_shadowCtx = CPresentShadowCtx(PresentEntry(m_shadow));
    if (m_picture != 0)
        m_pictureCtx = CPresentPictureCtx(PresentEntry(m_picture));
    if (m_3dFormat != 0)
        m_3dFormatCtx = CPresent3DFormatCtx(PresentEntry(m_3dFormat));
    return ok;
}

void CPresentShapeCtx::SetPropertyState(uint32_t property, uint8_t state)
{
    // The subtraction is unsigned, so one comparison rejects ids on both sides of the range:
    // 0x7002 gives 2, the shadow, while 0x6FFF wraps to 0xFFFFFFFF.
    const uint32_t k = property - PRESENT_PROP_BASE;
    if (k < kPropCount)
        _SetState(k, state);
}

bool CPresentShapeCtx::Assign(IPresentShape* shape)
{
    const CPresentShape* record = PresentShapeOf(shape);
    return record && _Assign(*record);
}

bool CPresentShapeCtx::GetParameterSet(IKwzParameterSet* set)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    return _GetParameterSet(set);
}

bool CPresentShapeCtx::SetParameterSet(IKwzParameterSet* set, bool* nothingFound)
{
    if (!set)
        return false;
    CKwzParameterSet held(set, true);
    return _SetParameterSet(set, nothingFound);
}

void CPresentShapeCtx::ApplyTo(IPresentShape* target)
{
    if (CPresentShape* record = PresentShapeOf(target))
        _ApplyTo(*record);
}

void CPresentShapeCtx::AssignLineFill(IPresentShape* source)
{
    const CPresentShape* record = PresentShapeOf(source);
    if (!record)
        return;
    // The line context is changed first and then stored, so that m_line names a record with the
    // new fill.
    m_lineCtx._AssignFillOf(PresentEntry(record->m_line));
    m_line._New(m_lineCtx);
}

void CPresentShapeCtx::Merge(IPresentShape* shape)
{
    if (const CPresentShape* record = PresentShapeOf(shape))
        _Merge(*record);
}

bool CPresentShapeCtx::IsMatch(IPresentShape* shape)
{
    const CPresentShape* record = PresentShapeOf(shape);
    return record && _IsMatch(*record);
}

bool CPresentShapeCtx::Serialize(CKwzDataBlock* block)
{
    return block && _SerializeCtx(*block);
}

IPresentShape* PresentCreateShape(IPresentShape* shape)
{
    const CPresentShape* source = PresentShapeOf(shape);
    return source ? new (std::nothrow) CPresentShape(*source) : new (std::nothrow) CPresentShape();
}

void PresentFreeShape(IPresentShape* shape)
{
    // A shape of another implementation gives null here and is left alone, since deleting null
    // does nothing.
    delete PresentShapeOf(shape);
}

IPresentShapeCtx* PresentCreateShapeCtx(IPresentShape* shape)
{
    const CPresentShape* source = PresentShapeOf(shape);
    return source ? new (std::nothrow) CPresentShapeCtx(*source) : new (std::nothrow) CPresentShapeCtx();
}

IPresentShapeCtx* PresentCopyShapeCtx(IPresentShapeCtx* ctx)
{
    const CPresentShapeCtx* source = ShapeCtxOf(ctx);
    if (!source)
        return nullptr;
    auto* copy = new (std::nothrow) CPresentShapeCtx();
    // The copy constructor is deleted, so an empty context is filled instead, and freed again if
    // that fails.
    if (copy && !copy->_CopyFrom(*source)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

void PresentFreeShapeCtx(IPresentShapeCtx* ctx)
{
    delete ShapeCtxOf(ctx);
}
