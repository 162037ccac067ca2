/*
 * Keeps the layout values of a topic master in one record, m_form, which is filled from built-in
 * defaults, from a sample topic or from a parameter set. Reading and writing parameter sets both
 * run through kFormTable, so one row there covers both directions. The override checks go the
 * other way: they hold a topic against the record and change neither. Size is judged apart from
 * the other values, because it counts only for topics the user has laid out.
 */
#include "engine/styles/masters/CPlvMasterNeuronForm.h"

#include <cstddef>

#include "engine/model/neuron/CPlvNeuron.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"

namespace {

using FORM = PLVMASTERNEURONFORM;
// Fills the minimum and maximum of a row that sets no limits.
constexpr int64_t N = KWZ_PF_NONE;

// The four margins travel as 16-bit items while the form keeps 32 bits.
bool ExchangeMargin(void* record, bool store, CKwzParameterSet& set, uint32_t id)
{
    // The index is the distance from the left margin's ID, so the four margin IDs must be
    // consecutive; any other ID would reach outside the array.
    int32_t& margin = static_cast<FORM*>(record)->margins[id - PLVTOPIC_ITEM_MARGIN_LEFT];
    // Only values from -32768 to 32767 survive the trip: a margin of 40000 would be stored as
    // -25536.
    if (store)
        return set.SetInt(id, KWZ_PARAM_INT16, static_cast<int16_t>(margin));
    // An absent item leaves the margin as it was, so a partial set changes just the margins it
    // names.
    if (!set.ItemExist(id))
        return false;
    margin = static_cast<int16_t>(set.GetInt(id));
    return true;
}

// Takes the limits last so that rows can omit them; the record itself has the minimum before the
// offset.
constexpr KWZPARAMFIELD Field(uint32_t id, uint64_t offset, uint16_t kind, int64_t min = N, int64_t max = N)
{
    return {id, min, offset, max, kind, KWZ_PF_NOBIT, 0, nullptr, nullptr};
}

// Has no offset because the handler gets the whole record and finds the margin from the ID.
constexpr KWZPARAMFIELD Margin(uint32_t id)
{
    return {id, N, KWZ_PF_NO_OFFSET, N, KWZ_PF_HANDLER, KWZ_PF_NOBIT, 0, ExchangeMargin, nullptr};
}

// The kind in each row must match the width of its field, since the field is reached by bare
// offset. The last row marks the end and must stay last.
const KWZPARAMFIELD kFormTable[] = {
    Field(PLVTOPIC_ITEM_GROWTH_DIR, offsetof(FORM, growthDir), KWZ_PF_UINT32),
    Field(PLVTOPIC_ITEM_WIDTH, offsetof(FORM, width), KWZ_PF_INT32),
    Field(PLVTOPIC_ITEM_HEIGHT, offsetof(FORM, height), KWZ_PF_INT32),
    Margin(PLVTOPIC_ITEM_MARGIN_LEFT),
    Margin(PLVTOPIC_ITEM_MARGIN_RIGHT),
    Margin(PLVTOPIC_ITEM_MARGIN_TOP),
    Margin(PLVTOPIC_ITEM_MARGIN_BOTTOM),
    Field(PLVTOPIC_ITEM_SPACING_PARENT, offsetof(FORM, spacingParent), KWZ_PF_INT32),
    Field(PLVTOPIC_ITEM_SPACING_SIBLINGS, offsetof(FORM, spacingSiblings), KWZ_PF_INT32),
    Field(PLVTOPIC_ITEM_PICTURE_WRAP, offsetof(FORM, pictureWrap), KWZ_PF_UINT8),
    Field(PLVTOPIC_ITEM_PICTURE_HORZ, offsetof(FORM, pictureHorzAlign), KWZ_PF_UINT8),
    Field(PLVTOPIC_ITEM_PICTURE_VERT, offsetof(FORM, pictureVertAlign), KWZ_PF_UINT8),
    Field(PLVTOPIC_ITEM_FIBER_ANCHOR, offsetof(FORM, fiberAnchor), KWZ_PF_UINT8),
    Field(PLVTOPIC_ITEM_CATALOG, offsetof(FORM, neuronCatalog), KWZ_PF_UINT32),
    Field(PLVTOPIC_ITEM_FIBER_CATALOG, offsetof(FORM, fiberCatalog), KWZ_PF_UINT32),
    // A flag: any other value would not be a valid boolean.
    Field(PLVTOPIC_ITEM_AUTO_WRAP, offsetof(FORM, autoTextWrap), KWZ_PF_INT8, 0, 1),
    Field(PLVTOPIC_ITEM_WRAP_WIDTH, offsetof(FORM, textWrapWidth), KWZ_PF_INT32),
    {0, N, 0, N, KWZ_PF_END, KWZ_PF_NOBIT, 0, nullptr, nullptr},
};

}  // namespace

// Begins with a fresh record, so fields not set below return to the struct's own defaults and
// nothing is left of an earlier fill.
bool CPlvMasterNeuronForm::_Init()
{
    m_form = PLVMASTERNEURONFORM();
    m_form.width = 2000;
    m_form.height = 1000;
    m_form.margins[0] = 500;
    m_form.margins[1] = 500;
    m_form.margins[2] = 200;
    m_form.margins[3] = 200;
    // 2 mm, and a tenth of 14 mm.
    m_form.spacingParent = 567;
    m_form.spacingSiblings = 396;
    m_form.pictureHorzAlign = 1;
    m_form.pictureVertAlign = 1;
    m_form.neuronCatalog = 1;
    m_form.textWrapWidth = PLVMASTER_WRAP_WIDTH;
    return true;
}

// The flag is the direction: true stores the record into the set, false in _SetParameterSet loads
// it from there.
bool CPlvMasterNeuronForm::_GetParameterSet(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_form, kFormTable, true);
}

bool CPlvMasterNeuronForm::_SetParameterSet(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_form, kFormTable, false);
}

// ---- Topics -------------------------------------------------------------------------------------

bool CPlvMasterNeuronForm::_FillInfo(const CPlvNeuron* topic, bool automatic)
{
    if (topic == nullptr)
        return false;
    int32_t width = 0;
    int32_t height = 0;
    // Takes the size the topic has now, while _IsOverriddenSize later compares the topic's set
    // width and height with it.
    topic->_GetCurrentSize(&width, &height);
    PLVMASTERNEURONFORM& f = m_form;
    // An automatic level records 0, which means no direction of its own, so the topic has it from
    // above.
    f.growthDir = automatic ? 0 : topic->_GetGrowthDir();
    f.width = width;
    f.height = height;
    for (int i = 0; i < 4; ++i)
        f.margins[i] = topic->_GetInsideMargin(i);
    f.spacingParent = topic->_GetSpacingToParent();
    f.spacingSiblings = topic->_GetSpacingBetweenSiblings();
    f.pictureWrap = topic->_GetPictureWrap();
    f.pictureHorzAlign = topic->_GetPictureHorzAlign();
    f.pictureVertAlign = topic->_GetPictureVertAlign();
    f.fiberAnchor = static_cast<uint8_t>(topic->_GetFiberAnchor());
    f.neuronCatalog = topic->_GetNeuronCatalog();
    f.fiberCatalog = topic->_GetFiberCatalog();
    f.autoTextWrap = topic->_GetAutoTextWrap();
    f.textWrapWidth = topic->_GetTextWrapWidth();
    return true;
}

// Growth direction, fiber catalog and wrap width are recorded but not compared, so a topic
// differing only in those is not overridden. Size has its own check.
bool CPlvMasterNeuronForm::_IsOverridden(const CPlvNeuron* topic) const
{
    if (topic == nullptr)
        return false;
    const PLVMASTERNEURONFORM& f = m_form;
    for (int i = 0; i < 4; ++i) {
        if (topic->_GetInsideMargin(i) != f.margins[i])
            return true;
    }
    return topic->_GetSpacingToParent() != f.spacingParent ||
           topic->_GetSpacingBetweenSiblings() != f.spacingSiblings || topic->_GetPictureWrap() != f.pictureWrap ||
           topic->_GetPictureHorzAlign() != f.pictureHorzAlign || topic->_GetPictureVertAlign() != f.pictureVertAlign ||
           topic->_GetFiberAnchor() != f.fiberAnchor || topic->_GetNeuronCatalog() != f.neuronCatalog ||
           topic->_GetAutoTextWrap() != f.autoTextWrap;
}

// Size deviates only under a user-defined layout. Against a form of 2000 by 1000, a topic of 2000
// by 1200 is overridden if the user laid it out, and not otherwise.
bool CPlvMasterNeuronForm::_IsOverriddenSize(const CPlvNeuron* topic) const
{
    return topic != nullptr && topic->_GetUserDefinedLayout() &&
           (topic->_GetWidth() != m_form.width || topic->_GetHeight() != m_form.height);
}
