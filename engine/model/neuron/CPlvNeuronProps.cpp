// A topic's properties as a parameter set: the table of its members (0x4001 to 0x4020),
// the outline shape as nested set 541, and what applying a set does beyond copying
// values (resizing, note state, catalogue change, outline numbering, invalidation).
#include "engine/model/neuron/CPlvNeuron.h"

#include <cstddef>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvRootNerveCtx.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/styles/IPlvMapMasterManager.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"

namespace {

// What the table exchanges, copied out of the topic and back, so that the rows name
// plain offsets of one record.
struct PLVNEURONPROPS {
    int32_t width;
    int32_t height;
    int32_t margins[4];
    uint32_t catalog;
    uint32_t growthDir;
    uint32_t fiberCatalog;
    // Shared by several bit rows of the table. It is filled from m_attributes first, so the bits
    // that no row names go back unchanged.
    uint32_t attributes;
    int32_t horzLocalOffset;
    int32_t vertLocalOffset;
    int32_t spacingToParent;
    int32_t spacingSiblings;
    uint8_t pictureWrap;
    uint8_t pictureHorzAlign;
    uint8_t pictureVertAlign;
    int32_t textWrapWidth;
    // Held in 32 bits because the bit rows work on a 32-bit word; the member itself has 16, and
    // the value is narrowed again on the way back.
    uint32_t tmpFlags;
    // The kind decides which catalogues suit the topic.
    const CPlvNeuron* topic;

    // On reading, a catalogue that does not suit the topic's kind is ignored and the call still
    // succeeds, so one unsuitable value does not fail the whole exchange.
    bool ExchangeCatalog(bool store, CKwzParameterSet& set, uint32_t id)
    {
        if (store)
            return set.SetUInt(id, KWZ_PARAM_ULONG, catalog);
        if (set.ItemExist(id) && topic->_IsValidNeuronCatalog(set.GetUInt(id)))
            catalog = set.GetUInt(id);
        return true;
    }
};

constexpr KWZPARAMFIELD Row(uint32_t id, std::size_t offset, uint16_t kind)
{
    return {id, KWZ_PF_NONE, offset, KWZ_PF_NONE, kind, KWZ_PF_NOBIT, 0, nullptr, nullptr};
}

// The row covers width bits from position upwards. Outline depth, at 7 with width 4, takes bits 7
// to 10 and so holds 0 to 15; the outline flag sits just below it in bit 6. A new row must stay
// clear of the ranges already taken in the same word.
constexpr KWZPARAMFIELD BitRow(uint32_t id, std::size_t offset, uint8_t position, uint8_t width)
{
    return {id, KWZ_PF_NONE, offset, KWZ_PF_NONE, KWZ_PF_UINT32, position, width, nullptr, nullptr};
}

// Offsets refer to PLVNEURONPROPS, not to the topic, so a new property needs a field there, a row
// here and a copy in both directions in _ExchangeProperties. The catalogue goes through a handler
// because it has to be checked. The KWZ_PF_END row must stay last.
const KWZPARAMFIELD kNeuronTable[] = {
    Row(PLVTOPIC_ITEM_WIDTH, offsetof(PLVNEURONPROPS, width), KWZ_PF_INT32),
    Row(PLVTOPIC_ITEM_HEIGHT, offsetof(PLVNEURONPROPS, height), KWZ_PF_INT32),
    Row(0x4003, offsetof(PLVNEURONPROPS, margins[0]), KWZ_PF_INT32),
    Row(0x4004, offsetof(PLVNEURONPROPS, margins[1]), KWZ_PF_INT32),
    Row(0x4005, offsetof(PLVNEURONPROPS, margins[2]), KWZ_PF_INT32),
    Row(0x4006, offsetof(PLVNEURONPROPS, margins[3]), KWZ_PF_INT32),
    {PLVTOPIC_ITEM_CATALOG, KWZ_PF_NONE, KWZ_PF_NO_OFFSET, KWZ_PF_NONE, KWZ_PF_HANDLER, KWZ_PF_NOBIT, 0,
     &KwzParamHandler<PLVNEURONPROPS, &PLVNEURONPROPS::ExchangeCatalog>, nullptr},
    Row(PLVTOPIC_ITEM_GROWTH_DIR, offsetof(PLVNEURONPROPS, growthDir), KWZ_PF_ULONG),
    Row(0x4009, offsetof(PLVNEURONPROPS, fiberCatalog), KWZ_PF_ULONG),
    BitRow(0x400E, offsetof(PLVNEURONPROPS, attributes), 11, 3),
    BitRow(PLVTOPIC_ITEM_AUTO_WRAP, offsetof(PLVNEURONPROPS, attributes), 27, 1),
    BitRow(PLVTOPIC_ITEM_NOTE_UNROLL, offsetof(PLVNEURONPROPS, attributes), 28, 1),
    BitRow(PLVTOPIC_ITEM_GROWTH_SPLIT, offsetof(PLVNEURONPROPS, attributes), 29, 1),
    BitRow(PLVTOPIC_ITEM_USER_LAYOUT, offsetof(PLVNEURONPROPS, attributes), 30, 1),
    BitRow(PLVTOPIC_ITEM_COLLAPSED, offsetof(PLVNEURONPROPS, attributes), 31, 1),
    BitRow(PLVTOPIC_ITEM_OUTLINE, offsetof(PLVNEURONPROPS, attributes), 6, 1),
    BitRow(PLVTOPIC_ITEM_OUTLINE_DEPTH, offsetof(PLVNEURONPROPS, attributes), 7, 4),
    Row(PLVTOPIC_ITEM_HORZ_OFFSET, offsetof(PLVNEURONPROPS, horzLocalOffset), KWZ_PF_INT32),
    Row(PLVTOPIC_ITEM_VERT_OFFSET, offsetof(PLVNEURONPROPS, vertLocalOffset), KWZ_PF_INT32),
    Row(0x4015, offsetof(PLVNEURONPROPS, spacingToParent), KWZ_PF_INT32),
    Row(0x4016, offsetof(PLVNEURONPROPS, spacingSiblings), KWZ_PF_INT32),
    Row(PLVTOPIC_ITEM_PICTURE_WRAP, offsetof(PLVNEURONPROPS, pictureWrap), KWZ_PF_UINT8),
    Row(0x4018, offsetof(PLVNEURONPROPS, pictureHorzAlign), KWZ_PF_UINT8),
    Row(0x4019, offsetof(PLVNEURONPROPS, pictureVertAlign), KWZ_PF_UINT8),
    Row(PLVTOPIC_ITEM_WRAP_WIDTH, offsetof(PLVNEURONPROPS, textWrapWidth), KWZ_PF_INT32),
    BitRow(0x401F, offsetof(PLVNEURONPROPS, tmpFlags), 4, 1),
    BitRow(0x4020, offsetof(PLVNEURONPROPS, tmpFlags), 5, 2),
    {0, 0, 0, 0, KWZ_PF_END, 0, 0, nullptr, nullptr},
};

// The master type that styles a topic of the kind, where no map master tells.
uint32_t MasterTypeOf(uint32_t kind)
{
    if (kind == PLVNEURON_KIND_FLOATING)
        return PLVMASTER_FLOATING;
    return kind == PLVNEURON_KIND_CALLOUT ? PLVMASTER_CALLOUT : PLVMASTER_TOPIC;
}

}  // namespace

// Copies values only, with none of the follow-up work of _SetProperty. The record starts from the
// topic's present values, so whatever the exchange leaves alone is written back as it was. The
// initialisers are positional and must keep the order of the struct's fields.
bool CPlvNeuron::_ExchangeProperties(CKwzParameterSet& set, bool store)
{
    PLVNEURONPROPS props{m_width,
                         m_height,
                         {m_insideMargins[0], m_insideMargins[1], m_insideMargins[2], m_insideMargins[3]},
                         m_catalog,
                         m_growthDir,
                         m_fiberCatalog,
                         m_attributes,
                         m_horzLocalOffset,
                         m_vertLocalOffset,
                         m_spacingToParent,
                         m_spacingSiblings,
                         m_pictureWrap,
                         m_pictureHorzAlign,
                         m_pictureVertAlign,
                         m_textWrapWidth,
                         m_tmpFlags,
                         this};
    // Returning here, before the copy back, leaves the members untouched when reading fails.
    if (!KwzParamExchange(set, &props, kNeuronTable, store))
        return false;
    if (store)
        return true;
    m_width = props.width;
    m_height = props.height;
    for (int i = 0; i < 4; ++i)
        m_insideMargins[i] = props.margins[i];
    m_catalog = props.catalog;
    m_growthDir = props.growthDir;
    m_fiberCatalog = props.fiberCatalog;
    m_attributes = props.attributes;
    m_horzLocalOffset = props.horzLocalOffset;
    m_vertLocalOffset = props.vertLocalOffset;
    m_spacingToParent = props.spacingToParent;
    m_spacingSiblings = props.spacingSiblings;
    m_pictureWrap = props.pictureWrap;
    m_pictureHorzAlign = props.pictureHorzAlign;
    m_pictureVertAlign = props.pictureVertAlign;
    m_textWrapWidth = props.textWrapWidth;
    m_tmpFlags = static_cast<uint16_t>(props.tmpFlags);
    return true;
}

// Works in three stages: steps that compare the set with the old members, the exchange that
// overwrites those members, then steps that act on the new values. Moving a comparison behind the
// exchange would make it see no change. A failure ends the work at that point, and the stages
// already done are not undone.
bool CPlvNeuron::_SetProperty(CKwzParameterSet& set)
{
    if (!CPlvSomaComponent::_SetProperty(set))
        return false;
    uint32_t flags = PLVNEURON_INVALID_MAP;
    if (!_ApplySizeProperties(set, flags))
        return false;
    if (set.ItemExist(PLVTOPIC_ITEM_CATALOG)) {
        const uint32_t catalog = set.GetUInt(PLVTOPIC_ITEM_CATALOG);
        // The change has to go through _ChangeNeuronCatalog before the exchange, which would
        // otherwise copy the new value into m_catalog and hide the difference. An unsuitable
        // catalogue is passed over without failing the call.
        if (catalog != m_catalog && _IsValidNeuronCatalog(catalog) && !_ChangeNeuronCatalog(catalog, nullptr))
            return false;
    }
    // Kept from before the exchange, which overwrites the attribute word and the wrap width they
    // are compared with later.
    const bool wasOutline = _GetOutline();
    const uint32_t oldDepth = _GetOutlineDepth();
    const int32_t oldWrapWidth = m_textWrapWidth;
    bool outlineChanged = false;
    if (!_ApplyOutlineShape(set, outlineChanged))
        return false;
    if (set.ItemExist(PLVTOPIC_ITEM_OUTLINE) && set.GetUInt(PLVTOPIC_ITEM_OUTLINE) == 0) {
        // Turning the outline off keeps the depth, for the numbering pass to clear.
        set.RemoveItem(PLVTOPIC_ITEM_OUTLINE_DEPTH);
        outlineChanged |= wasOutline;
    }
    // Tested while m_pictureWrap still holds the old value.
    if (set.IsChanged(PLVTOPIC_ITEM_PICTURE_WRAP, m_pictureWrap) && set.ItemExist(PLVTOPIC_ITEM_PICTURE_WRAP))
        flags |= PLVNEURON_INVALID_MAIN_SIZE | PLVNEURON_INVALID_MAIN_TEXT;
    if (!_ExchangeProperties(set, false))
        return false;
    // Must follow the exchange, since m_width and m_height now carry the size from the set; a
    // dimension the set lacks keeps its member value.
    if (set.ItemExist(PLVTOPIC_ITEM_WIDTH) || set.ItemExist(PLVTOPIC_ITEM_HEIGHT))
        _SetSizeByNoteState(m_width, m_height, 0);
    _ApplyPlaceProperties(set);
    // Three things count as a change: a nested numbering set or an outline switched off, a flipped
    // outline flag, and a different depth.
    _ApplyOutlineChange(outlineChanged || wasOutline != _GetOutline() || oldDepth != _GetOutlineDepth(), wasOutline);
    // Setting the offsets back to zero also ends the growth split, unless the same set states a
    // growth split of its own, which then stands.
    if (m_vertLocalOffset == 0 && m_horzLocalOffset == 0 &&
        (set.ItemExist(PLVTOPIC_ITEM_HORZ_OFFSET) || set.ItemExist(PLVTOPIC_ITEM_VERT_OFFSET)) &&
        !set.ItemExist(PLVTOPIC_ITEM_GROWTH_SPLIT))
        _SetMappingGrowthSplit(false);
    // The auto wrap flag is read after the exchange, so a set that turns wrapping on and changes
    // the width together is caught, while a new width with wrapping off does not invalidate the
    // text.
    if (_GetAutoTextWrap() && set.ItemExist(PLVTOPIC_ITEM_WRAP_WIDTH) &&
        set.GetInt(PLVTOPIC_ITEM_WRAP_WIDTH) != oldWrapWidth)
        flags |= PLVNEURON_INVALID_MAIN_TEXT;
    // Has to follow the exchange, which has just brought in the spacing values.
    _ClampSpacing();
    if (_IsCentralNeuron())
        _ResetLocalOffset(true);
    // The flags gathered on the way are raised once, when the members are final. The map flag is
    // among them even if no value differed.
    _SetInvalidFlags(flags, false);
    return true;
}

// Reads the members as they were before the exchange, so it must run first. It only adds to flags
// and leaves clearing to the caller.
bool CPlvNeuron::_ApplySizeProperties(CKwzParameterSet& set, uint32_t& flags)
{
    if (set.ItemExist(PLVTOPIC_ITEM_WIDTH) || set.ItemExist(PLVTOPIC_ITEM_HEIGHT)) {
        const CKwzRect bound = _GetNeuronBoundRect_Lock(0);
        // A dimension the set lacks comes from the current bounds: width 300 alone, on a topic of
        // 200 by 80, asks for 300 by 80.
        const int32_t width =
            set.ItemExist(PLVTOPIC_ITEM_WIDTH) ? set.GetInt(PLVTOPIC_ITEM_WIDTH) : static_cast<int32_t>(bound.Width());
        const int32_t height = set.ItemExist(PLVTOPIC_ITEM_HEIGHT) ? set.GetInt(PLVTOPIC_ITEM_HEIGHT)
                                                                   : static_cast<int32_t>(bound.Height());
        if (!_ResizeNeuron(width, height))
            return false;
        // The title is wrapped again for the size asked, though its text did not change:
        // else its old lines would stretch a topic sized narrower back to them.
        if (m_mainSoma != nullptr)
            m_mainSoma->_GetSoma()->_SetHasInvalidPlacement(true);
        flags |= PLVNEURON_INVALID_MAIN_TEXT;
    }
    // Both sides are compared as truth values, so a stored 2 equals a flag that is already on.
    if (set.ItemExist(PLVTOPIC_ITEM_USER_LAYOUT) &&
        (set.GetUInt(PLVTOPIC_ITEM_USER_LAYOUT) != 0) != _GetUserDefinedLayout())
        flags |= PLVNEURON_INVALID_MAIN_TEXT;
    if (set.ItemExist(PLVTOPIC_ITEM_AUTO_WRAP) && (set.GetUInt(PLVTOPIC_ITEM_AUTO_WRAP) != 0) != _GetAutoTextWrap())
        flags |= PLVNEURON_INVALID_MAIN_TEXT | PLVNEURON_INVALID_WRAP;
    const bool unroll = set.ItemExist(PLVTOPIC_ITEM_NOTE_UNROLL) && set.GetUInt(PLVTOPIC_ITEM_NOTE_UNROLL) != 0;
    // Acts only while the notes-rolled option is off and the state really flips.
    if (set.ItemExist(PLVTOPIC_ITEM_NOTE_UNROLL) && PlvIsEngineStateOff(PLVSITE_OPTION_NOTES_ROLLED) &&
        unroll != _GetNoteUnroll()) {
        // Unrolling does not make the topic narrower than its rolled width. Rolled 250 by 40 and
        // unrolled 200 by 150 give 250 by 150; rolling up returns to 250 by 40.
        const int32_t width = unroll ? std::max(m_rolledWidth, m_unrolledWidth) : m_rolledWidth;
        const int32_t height = unroll ? m_unrolledHeight : m_rolledHeight;
        if (!_ResizeNeuron(width, height))
            return false;
        flags |= PLVNEURON_INVALID_MAIN_TEXT;
        // The exchange fills its record from these members, so they must hold the new size by
        // then; a width or height in the set still replaces them.
        m_width = width;
        m_height = height;
    }
    return true;
}

// Lays the nested set over a copy of the current shape, or of a default one, so values it omits
// survive and a failed read leaves the current shape alone. A set without numbering succeeds and
// does not touch changed.
bool CPlvNeuron::_ApplyOutlineShape(CKwzParameterSet& set, bool& changed)
{
    CKwzParameterSet nested;
    if (!set.GetItemSet(PLVSET_NUMBERING, nested))
        return true;
    const CPlvNumberingShape* current = _GetOutlineShape();
    CPlvNumberingShape shape = current != nullptr ? *current : CPlvNumberingShape();
    if (!shape._SetParameterSet(nested))
        return false;
    // A start number other than 0 opens a new sequence; 0 puts the shape in sequence 0.
    if (shape._GetStartNumber() != 0)
        shape._NewSequence();
    else
        shape._SetSequence(0);
    if (!_SetOutlineShape(&shape))
        return false;
    changed = true;
    return true;
}

uint32_t CPlvNeuron::_GetStoredMasterType()
{
    uint32_t type = MasterTypeOf(_GetKindNeuron());
    CPlvRootNerveCtx* ctx = m_parentNerve != nullptr ? m_parentNerve->_GetRootNerveCtxOf() : nullptr;
    // The type chosen by kind is passed in as the default, and it stands if there is no map master
    // manager.
    if (IPlvMapMasterManager* masters = ctx != nullptr ? ctx->_GetMapMasterManager() : nullptr)
        masters->_GetNeuronMasterType(this, &type);
    return type;
}

void CPlvNeuron::_ApplyPlaceProperties(CKwzParameterSet& set)
{
    // Applies to a direction other than 0. The stored master type goes into the upper half of
    // m_masterInfo and the lower 16 bits become 0: type 2 would give 0x20000.
    if (set.ItemExist(PLVTOPIC_ITEM_GROWTH_DIR) && set.GetUInt(PLVTOPIC_ITEM_GROWTH_DIR) != 0) {
        m_masterInfo = _GetStoredMasterType() << 16;
        // A topic without a parent keeps its level; below a parent, a floating topic gets 0 and
        // other kinds get 1.
        if (m_parentNeuron != nullptr)
            m_nodeLevel = _GetKindNeuron() == PLVNEURON_KIND_FLOATING ? 0 : 1;
        _SetSkipRedirectionGrowthSide(true);
    }
    // The exchange may just have set the collapsed bit, which the central topic must not keep, so
    // it is expanded again here.
    if (set.ItemExist(PLVTOPIC_ITEM_COLLAPSED) && _IsCentralNeuron())
        _SetCollapse(false);
}

void CPlvNeuron::_ApplyOutlineChange(bool changed, bool wasOutline)
{
    if (!changed)
        return;
    CPlvRootNerve* root = m_parentNerve != nullptr ? m_parentNerve->_GetRootNerve() : nullptr;
    // Numbers are not computed here; the root nerve is only told that numbering is due. A topic
    // outside a nerve skips this.
    if (root != nullptr)
        root->_AddUpdateFlags(PLVNERVE_UPDATE_NUMBERING, 0, root->_GetRootNerveCtx());
    if (wasOutline && !_GetOutline()) {
        // Zero means no shape, so _GetOutlineShape returns null from here on. The titles are
        // invalidated after the shape is dropped.
        m_outlineShapeID = 0;
        if (root != nullptr)
            root->_InvalidateTitles(this);
    }
}

bool CPlvNeuron::_IsCentralNeuron() const
{
    return m_parentNerve != nullptr && m_parentNerve->_GetHeadNeuron() == this;
}

bool CPlvNeuron::_GetProperty(CKwzParameterSet& set)
{
    if (!CPlvSomaComponent::_GetProperty(set))
        return false;
    CKwzParameterSet nested;
    const bool present = set.GetItemSet(PLVSET_NUMBERING, nested);
    // The numbering set is written if the store mode item reads 0, or if the caller already put
    // such a set in, which serves as a request for it.
    if (set.GetInt(KWZ_PF_STORE_MODE_ID) == 0 || present) {
        if (!present && !set.CreateItemSet(PLVSET_NUMBERING, PLVSET_NUMBERING, nested))
            return false;
        const CPlvNumberingShape* shape = _GetOutlineShape();
        // A topic without numbering writes the values of a default shape, so the nested set is
        // filled either way.
        if (!(shape != nullptr ? *shape : CPlvNumberingShape())._GetParameterSet(nested))
            return false;
    }
    if (!_ExchangeProperties(set, true))
        return false;
    // Follows the exchange on purpose: the size members it stored are replaced by the size of the
    // actual bounds, with fractions cut off.
    const CKwzRect bound = _GetNeuronBoundRect_Lock(0);
    set.SetUInt(PLVTOPIC_ITEM_WIDTH, KWZ_PARAM_ULONG, static_cast<uint32_t>(bound.Width()));
    set.SetUInt(PLVTOPIC_ITEM_HEIGHT, KWZ_PARAM_ULONG, static_cast<uint32_t>(bound.Height()));
    return true;
}
