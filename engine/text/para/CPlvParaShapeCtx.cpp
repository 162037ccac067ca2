/*
 * Merges, applies, exchanges, matches and stores paragraph properties, acting on a value only as
 * far as its state allows. Plain properties run through one table of accessors, so each operation
 * loops over the same rows; line spacing, tab definition and heading follow by hand because their
 * parts depend on each other. The inherited shape holds the values and m_states says which of them
 * count, so a value and its state have to change together. The heading type decides whether the
 * heading id names a numbering or a bullet, which is why it is settled before the id in each
 * operation.
 */
#include "engine/text/para/CPlvParaShapeCtx.h"

#include <cstdlib>

#include "engine/text/numbering/CPlvBulletShape.h"
#include "engine/text/numbering/CPlvNumberingShape.h"
#include "engine/text/para/CPlvTabDef.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/archive/CKwzDataBlock.h"

namespace {

// A plain property: one value, merged, applied, exchanged and matched alike. Lengths
// travel signed and match tolerantly; the others travel unsigned. The setters mask a
// value to its field.
struct ParaProp {
    uint32_t id;
    bool length;
    // Lengths pass through uint32_t as well, so that one signature serves the whole table. The
    // cast back restores the sign: -200 travels as 4294967096 and returns as -200.
    uint32_t (*get)(const CPlvParaShape& shape);
    void (*set)(CPlvParaShape& shape, uint32_t value);
};

// The lambdas capture nothing, so they convert to the plain function pointers of ParaProp.
#define PLV_LENGTH(id, getter, setter)                                                      \
    ParaProp                                                                                \
    {                                                                                       \
        id, true, [](const CPlvParaShape& s) { return static_cast<uint32_t>(s.getter()); }, \
            [](CPlvParaShape& s, uint32_t v) { s.setter(static_cast<int32_t>(v)); }         \
    }
#define PLV_FIELD(id, getter, setter)                                                        \
    ParaProp                                                                                 \
    {                                                                                        \
        id, false, [](const CPlvParaShape& s) { return static_cast<uint32_t>(s.getter()); }, \
            [](CPlvParaShape& s, uint32_t v) { s.setter(v); }                                \
    }

// In exchange order. Line spacing (type and value travel together), tab definition
// and heading are handled on their own.
const ParaProp kProps[] = {
    PLV_LENGTH(PLV_PSP_LEFTMARGIN, _GetLeftMargin, _SetLeftMargin),
    PLV_LENGTH(PLV_PSP_RIGHTMARGIN, _GetRightMargin, _SetRightMargin),
    PLV_LENGTH(PLV_PSP_INDENTATION, _GetIndentation, _SetIndentation),
    PLV_LENGTH(PLV_PSP_PREVSPACING, _GetPrevSpacing, _SetPrevSpacing),
    PLV_LENGTH(PLV_PSP_NEXTSPACING, _GetNextSpacing, _SetNextSpacing),
    PLV_FIELD(PLV_PSP_ALIGNTYPE, _GetAlignType, _SetAlignType),
    PLV_FIELD(PLV_PSP_BREAKLATINWORD, _GetBreakLatinWord, _SetBreakLatinWord),
    PLV_FIELD(PLV_PSP_BREAKNONLATINWORD, _GetBreakNonLatinWord, _SetBreakNonLatinWord),
    PLV_FIELD(PLV_PSP_TEXTALIGNMENT, _GetTextAlignment, _SetTextAlignment),
    PLV_FIELD(PLV_PSP_LEVEL, _GetLevel, _SetLevel),
    PLV_FIELD(PLV_PSP_AUTOSPACEEASIANENG, _GetAutoSpaceEAsianEng, _SetAutoSpaceEAsianEng),
    PLV_FIELD(PLV_PSP_AUTOSPACEEASIANNUM, _GetAutoSpaceEAsianNum, _SetAutoSpaceEAsianNum),
};

#undef PLV_LENGTH
#undef PLV_FIELD

// Lengths entered in whole tens match stored lengths that rounding moved by up to 4.
bool LengthMatches(int32_t mine, int32_t theirs, bool tolerant)
{
    if (mine == theirs)
        return true;
    // Only the context's own value has to be a multiple of ten, so the test is not symmetric: 1000
    // matches 996 to 1004, but 1003 does not match 1000. Widening to long long keeps the
    // difference of two extreme lengths from overflowing.
    return tolerant && mine % 10 == 0 && std::llabs(static_cast<long long>(mine) - theirs) <= 4;
}

}  // namespace

bool CPlvParaShapeCtx::_Assign(const CPlvParaShapeCtx& other)
{
    if (!CPlvParaShape::_Assign(other))
        return false;
    // The states follow only once the shape is in, so a failed shape assignment leaves the old
    // states in place.
    m_states = other.m_states;
    return true;
}

void CPlvParaShapeCtx::_Combine(const CPlvParaShape& shape)
{
    for (const ParaProp& prop : kProps) {
        const uint32_t theirs = prop.get(shape);
        // The comparison is made even while the property is unset; the state inside _UpdateItem
        // decides whether its result matters.
        if (_UpdateItem(prop.id, prop.get(*this) == theirs))
            prop.set(*this, theirs);
    }
    // Type and value merge separately. Paragraphs with 160 percent and 160 fixed give a mixed type
    // beside a specified value of 160, and _GetParameterSet then writes neither, since the number
    // has no single meaning.
    if (_UpdateItem(PLV_PSP_LINESPACINGTYPE, _GetLineSpacingType() == shape._GetLineSpacingType()))
        _SetLineSpacingType(shape._GetLineSpacingType());
    if (_UpdateItem(PLV_PSP_LINESPACING, _GetLineSpacing() == shape._GetLineSpacing()))
        _SetLineSpacing(shape._GetLineSpacing());
    if (_UpdateItem(PLV_PSP_TABDEF, _GetTabDefID() == shape._GetTabDefID()))
        _SetTabDefID(shape._GetTabDefID());

    // The merge step is written out here because a difference in type must also settle the two id
    // states. The first shape gives its type, equal types go on to compare ids, and differing
    // types end the heading merge.
    switch (_GetState(PLV_PSP_HEADINGTYPE)) {
        case PLV_CS_UNSET:
            _SetState(PLV_PSP_HEADINGTYPE, PLV_CS_SPECIFIED);
            _SetHeadingType(shape._GetHeadingType());
            break;
        case PLV_CS_SPECIFIED:
            if (_GetHeadingType() == shape._GetHeadingType())
                break;
            _SetState(PLV_PSP_HEADINGTYPE, PLV_CS_MIXED);
            // Ids of different heading types cannot be compared, so both become mixed along with
            // the type.
            _SetState(PLV_PSP_NUMBERING, PLV_CS_MIXED);
            _SetState(PLV_PSP_BULLET, PLV_CS_MIXED);
            return;
        // Once the type is mixed, later shapes cannot change it back, and their ids are not looked
        // at.
        default: return;
    }
    // Past the switch both shapes have the same heading type, so the other shape's heading id
    // belongs to the same table as this one's.
    if (_IsNumbering()) {
        if (_UpdateItem(PLV_PSP_NUMBERING, _GetNumberingID() == shape._GetNumberingID()))
            _SetNumberingID(shape._GetHeadingID());
    } else if (_IsBullet()) {
        if (_UpdateItem(PLV_PSP_BULLET, _GetBulletID() == shape._GetBulletID()))
            _SetBulletID(shape._GetHeadingID());
    }
}

void CPlvParaShapeCtx::_ApplyTo(CPlvParaShape& target) const
{
    for (const ParaProp& prop : kProps) {
        if (_IsSpecified(prop.id))
            prop.set(target, prop.get(*this));
    }
    if (_IsSpecified(PLV_PSP_LINESPACINGTYPE))
        target._SetLineSpacingType(_GetLineSpacingType());
    if (_IsSpecified(PLV_PSP_LINESPACING))
        target._SetLineSpacing(_GetLineSpacing());
    if (_IsSpecified(PLV_PSP_TABDEF))
        target._SetTabDefID(_GetTabDefID());
    // The heading type goes first: a new type resets the target's heading, and the ids
    // below act only on a target of their type. An id means something only while this
    // context has that heading type itself.
    if (_IsSpecified(PLV_PSP_HEADINGTYPE))
        target._SetHeadingType(_GetHeadingType());
    if (_IsSpecified(PLV_PSP_NUMBERING) && _IsNumbering())
        target._SetNumberingID(_GetHeadingID());
    if (_IsSpecified(PLV_PSP_BULLET) && _IsBullet())
        target._SetBulletID(_GetHeadingID());
}

bool CPlvParaShapeCtx::_GetParameterSet(CKwzParameterSet& set) const
{
    // An empty set is refused before anything is written to it. A later failure returns with the
    // items stored so far still in the set.
    if (set.IsEmpty())
        return false;
    set.RemoveAll(set.GetSetID());
    for (const ParaProp& prop : kProps) {
        if (!_IsSpecified(prop.id))
            continue;
        const bool stored = prop.length ? set.SetInt(prop.id, KWZ_PARAM_INT32, static_cast<int32_t>(prop.get(*this)))
                                        : set.SetUInt(prop.id, KWZ_PARAM_UINT8, prop.get(*this));
        if (!stored)
            return false;
    }
    // The value is written only beside its type, which says whether it is a percentage or a
    // length. A type written alone is ignored by _SetParameterSet, which wants both.
    if (_IsSpecified(PLV_PSP_LINESPACINGTYPE)) {
        if (!set.SetUInt(PLV_PSP_LINESPACINGTYPE, KWZ_PARAM_UINT8, _GetLineSpacingType()))
            return false;
        if (_IsSpecified(PLV_PSP_LINESPACING) && !set.SetInt(PLV_PSP_LINESPACING, KWZ_PARAM_INT32, _GetLineSpacing()))
            return false;
    }
    CKwzParameterSet nested;
    if (_IsSpecified(PLV_PSP_TABDEF)) {
        const CPlvTabDef* tabDef = _GetTabDef();
        // The receiver gets the contents of the tab definition as a nested set, not its id;
        // numbering and bullet below travel the same way.
        if (!tabDef || !set.CreateItemSet(PLVSET_TAB_DEF, PLVSET_TAB_DEF, nested) || !tabDef->_GetParameterSet(nested))
            return false;
    }
    if (_IsSpecified(PLV_PSP_HEADINGTYPE)) {
        if (!set.SetUInt(PLV_PSP_HEADINGTYPE, KWZ_PARAM_UINT8, _GetHeadingType()))
            return false;
        if (_IsNumbering() && _IsSpecified(PLV_PSP_NUMBERING)) {
            const CPlvNumberingShape* numbering = _GetNumbering();
            if (!numbering || !set.CreateItemSet(PLVSET_NUMBERING, PLVSET_NUMBERING, nested) ||
                !numbering->_GetParameterSet(nested))
                return false;
        } else if (_IsBullet() && _IsSpecified(PLV_PSP_BULLET)) {
            const CPlvBulletShape* bullet = _GetBullet();
            if (!bullet || !set.CreateItemSet(PLVSET_BULLET, PLVSET_BULLET, nested) ||
                !bullet->_GetParameterSet(nested))
                return false;
        }
    }
    return true;
}

bool CPlvParaShapeCtx::_SetParameterSet(const CKwzParameterSet& set, bool* nothingFound, bool compare)
{
    bool found = false;
    // Marks a property as specified and remembers that the set held something. It has to accompany
    // each value taken, or _ApplyTo would skip that value.
    const auto taken = [&](uint32_t id) {
        _SetState(id, PLV_CS_SPECIFIED);
        found = true;
    };
    if (!set.IsEmpty()) {
        CKwzParam item;
        for (const ParaProp& prop : kProps) {
            if (!set.GetItemValue(prop.id, item))
                continue;
            prop.set(*this, prop.length ? static_cast<uint32_t>(item.GetInt()) : item.GetUInt());
            taken(prop.id);
        }
        // Must come before the nested numbering and bullet sets: _IsNumbering and _IsBullet below
        // test the type set here. If the set has no heading type, the context's present one
        // decides.
        if (set.GetItemValue(PLV_PSP_HEADINGTYPE, item)) {
            _SetHeadingType(item.GetUInt());
            taken(PLV_PSP_HEADINGTYPE);
        }
        if (set.ItemExist(PLV_PSP_LINESPACINGTYPE) && set.ItemExist(PLV_PSP_LINESPACING)) {
            set.GetItemValue(PLV_PSP_LINESPACINGTYPE, item);
            _SetLineSpacingType(item.GetUInt());
            set.GetItemValue(PLV_PSP_LINESPACING, item);
            _SetLineSpacing(item.GetInt());
            taken(PLV_PSP_LINESPACINGTYPE);
            taken(PLV_PSP_LINESPACING);
        }

        CKwzParameterSet nested;
        if (set.GetItemSet(PLVSET_TAB_DEF, nested)) {
            CPlvTabDef tabDef;
            // The nested set fills a new tab definition, not a copy of the current one. Returning
            // false here, or for a numbering or bullet below, keeps the properties already taken
            // and leaves nothingFound unwritten.
            if (!tabDef._SetParameterSet(nested) || !_SetTabDef(&tabDef))
                return false;
            taken(PLV_PSP_TABDEF);
        }
        if (_IsNumbering() && set.GetItemSet(PLVSET_NUMBERING, nested)) {
            if (compare || nested.GetUInt(PLV_NSP_APPLY) != 0) {
                const CPlvNumberingShape* current = _GetNumbering();
                CPlvNumberingShape numbering;
                // The nested set is laid over a copy of the current numbering, so the original
                // stays unchanged for the comparison below.
                if (!current || !numbering._Assign(*current) || !numbering._SetParameterSet(nested))
                    return false;
                // Without compare, the numbering is stored even when it equals the current one.
                // With it, an equivalent numbering keeps its present id, so paragraphs sharing
                // that id still match.
                if (!compare || !numbering._IsEquivalent(*current)) {
                    numbering._NewSequence();
                    if (!_SetNumbering(numbering))
                        return false;
                }
                // Reached for a kept numbering too: the set did name one, so it counts as
                // specified and found.
                taken(PLV_PSP_NUMBERING);
            }
        } else if (_IsBullet() && set.GetItemSet(PLVSET_BULLET, nested)) {
            const CPlvBulletShape* current = _GetBullet();
            CPlvBulletShape bullet;
            if (!current || !bullet._Assign(*current) || !bullet._SetParameterSet(nested) || !_SetBullet(bullet))
                return false;
            taken(PLV_PSP_BULLET);
        }
    }
    if (nothingFound)
        *nothingFound = !found;
    return true;
}

bool CPlvParaShapeCtx::_IsMatch(const CPlvParaShape& shape, bool tolerant) const
{
    // Unset and mixed properties are passed over, so a context with nothing specified matches
    // every shape.
    for (const ParaProp& prop : kProps) {
        if (!_IsSpecified(prop.id))
            continue;
        const uint32_t mine = prop.get(*this);
        const uint32_t theirs = prop.get(shape);
        if (prop.length ? !LengthMatches(static_cast<int32_t>(mine), static_cast<int32_t>(theirs), tolerant)
                        : mine != theirs)
            return false;
    }
    if (_IsSpecified(PLV_PSP_LINESPACINGTYPE) && _GetLineSpacingType() != shape._GetLineSpacingType())
        return false;
    if (_IsSpecified(PLV_PSP_LINESPACING)) {
        // A percentage is never rounded; the other types hold lengths.
        const bool percent = _GetLineSpacingType() == KWZ_LINESPACING_PERCENT;
        // With tolerance, a fixed spacing of 1600 matches 1598, while 160 percent does not match
        // 158 percent.
        if (!LengthMatches(_GetLineSpacing(), shape._GetLineSpacing(), tolerant && !percent))
            return false;
    }
    if (_IsSpecified(PLV_PSP_TABDEF) && _GetTabDefID() != shape._GetTabDefID())
        return false;
    // Without a specified type the ids are not compared, because equal numbers could name a
    // numbering in one shape and a bullet in the other.
    if (!_IsSpecified(PLV_PSP_HEADINGTYPE))
        return true;
    if (_GetHeadingType() != shape._GetHeadingType())
        return false;
    // The types are equal by now, so one check of this context's type covers both shapes. An
    // unspecified id accepts any numbering.
    if (_IsNumbering())
        return !_IsSpecified(PLV_PSP_NUMBERING) || _GetNumberingID() == shape._GetNumberingID();
    if (_IsBullet())
        return !_IsSpecified(PLV_PSP_BULLET) || _GetBulletID() == shape._GetBulletID();
    return true;
}

bool CPlvParaShapeCtx::_Serialize(CKwzDataBlock& block)
{
    // The states come first in the block, and reading has to keep that order. If they fail, the
    // shape is not processed at all.
    return m_states._Serialize(block, PLV_TAG_PARASHAPE_TAGS) && _SerializeWithShapes(block);
}
