/*
 * Joins a form, a shape part and a text part into one topic style and passes each operation on to
 * them. The whole-set exchange walks a table of five rows, while copying, filling, testing and
 * storing call the parts directly in the order form, shape, text. The three parts hold all the
 * state, so what a failed call leaves behind depends on which of them it had reached.
 */
#include "engine/styles/masters/CPlvTopicMaster.h"

#include <algorithm>

#include "engine/model/neuron/CPlvNeuron.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

using Exchange = bool (*)(CPlvTopicMaster&, CKwzParameterSet&);

// A part of the whole master's set: its item, the nested set's type and the part's
// exchange both ways.
struct MasterRow {
    uint32_t item;
    uint32_t setType;
    Exchange get;
    Exchange set;
};

// Captureless lambdas give the rows one function type, which plain member pointers would not, as
// some getters are const and one is not. Two rows share PLVSET_SHAPE, so the item alone tells the
// neuron's shape from the fiber's.
const MasterRow kMasterRows[] = {
    {PLVTOPICMASTER_FORM, PLVSET_TOPIC, [](CPlvTopicMaster& m, CKwzParameterSet& s) { return m._GetNeuronFormSet(s); },
     [](CPlvTopicMaster& m, CKwzParameterSet& s) { return m._SetNeuronFormSet(s); }},
    {PLVTOPICMASTER_NEURON_SHAPE, PLVSET_SHAPE,
     [](CPlvTopicMaster& m, CKwzParameterSet& s) { return m._GetNeuronShapeSet(s); },
     [](CPlvTopicMaster& m, CKwzParameterSet& s) { return m._SetNeuronShapeSet(s); }},
    {PLVTOPICMASTER_FIBER_SHAPE, PLVSET_SHAPE,
     [](CPlvTopicMaster& m, CKwzParameterSet& s) { return m._GetFiberShapeSet(s); },
     [](CPlvTopicMaster& m, CKwzParameterSet& s) { return m._SetFiberShapeSet(s); }},
    {PLVTOPICMASTER_CHAR_SHAPE, PLVSET_CHAR_SHAPE,
     [](CPlvTopicMaster& m, CKwzParameterSet& s) { return m._GetCharShapeSet(s); },
     [](CPlvTopicMaster& m, CKwzParameterSet& s) { return m._SetCharShapeSet(s); }},
    {PLVTOPICMASTER_PARA_SHAPE, PLVSET_PARA_SHAPE,
     [](CPlvTopicMaster& m, CKwzParameterSet& s) { return m._GetParaShapeSet(s); },
     [](CPlvTopicMaster& m, CKwzParameterSet& s) { return m._SetParaShapeSet(s); }},
};

}  // namespace

bool CPlvTopicMaster::_GetParameterSet(CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    for (const MasterRow& row : kMasterRows) {
        CKwzParameterSet nested;
        // A nested set already there is emptied first, so its earlier items do not survive beside
        // the master's values.
        if (set.GetItemSet(row.item, nested))
            nested.RemoveAll(row.setType);
        else if (!set.CreateItemSet(row.item, row.setType, nested))
            continue;
        row.get(*this, nested);
    }
    return true;
}

bool CPlvTopicMaster::_SetParameterSet(CKwzParameterSet& set)
{
    if (set.IsEmpty())
        return false;
    for (const MasterRow& row : kMasterRows) {
        CKwzParameterSet nested;
        if (set.GetItemSet(row.item, nested))
            row.set(*this, nested);
    }
    return true;
}

bool CPlvTopicMaster::_GetSubtext(wchar_t* buffer, int32_t length) const
{
    if (buffer == nullptr || length <= 0)
        return false;
    const CKwzStringW& subtext = m_text._GetSubtext();
    // With length 5, "abc" gives three characters and two terminators, while "abcdef" gives
    // "abcde" and no terminator, so a caller must not count on one.
    const int32_t copied = static_cast<int32_t>(std::min<long>(subtext.GetLength(), length));
    std::copy_n(static_cast<const wchar_t*>(subtext), copied, buffer);
    std::fill(buffer + copied, buffer + length, L'\0');
    return true;
}

bool CPlvTopicMaster::_Init()
{
    m_form._Init();
    m_shape._Init();
    return m_text._Init();
}

void CPlvTopicMaster::_Clear()
{
    // The form is not touched here; in _Reset it is the _Init that follows which reaches it.
    m_shape._Clear();
    m_text._Clear();
}

bool CPlvTopicMaster::_Copy(const CPlvTopicMaster& other)
{
    m_form._Copy(other.m_form);
    // Kept in a variable so that a failed shape copy does not keep the text from being copied; the
    // answer covers both.
    const bool shape = m_shape._Copy(other.m_shape);
    return m_text._Copy(other.m_text) && shape;
}

bool CPlvTopicMaster::_FillInfo(const CPlvNeuron* topic, bool automatic)
{
    // The first part that fails ends the chain, and the later ones keep their values.
    return m_form._FillInfo(topic, automatic) && m_shape._FillInfo(topic) && m_text._FillInfo(topic);
}

// An early return happens only when no later place waits to be filled: after the form when no
// place is given, after the shape when at most the form's is. With form and size given, both are
// written, the shape is not tested and the answer is false whatever they hold, so such a caller
// must read the places.
bool CPlvTopicMaster::_IsOverridden(const CPlvNeuron* topic, const PLVMASTEROVERRIDE& places) const
{
    const bool none = places.form == nullptr && places.shape == nullptr && places.subtext == nullptr &&
                      places.textShape == nullptr && places.size == nullptr;
    const bool noShapeOrText =
        places.shape == nullptr && places.subtext == nullptr && places.textShape == nullptr && places.size == nullptr;
    if (places.form != nullptr || none) {
        const bool differs = m_form._IsOverridden(topic);
        if (places.form != nullptr)
            *places.form = differs;
        if (none && differs)
            return true;
    }
    if (places.shape != nullptr || noShapeOrText) {
        const bool differs = m_shape._IsOverridden(topic);
        if (places.shape != nullptr)
            *places.shape = differs;
        if (noShapeOrText && differs)
            return true;
    }
    if (places.subtext != nullptr || (places.textShape != nullptr && places.size == nullptr)) {
        const bool differs = m_text._IsSubtextOverridden(topic);
        if (places.subtext != nullptr)
            *places.subtext = differs;
    }
    const bool textDiffers = m_text._IsTextShapeOverridden(topic);
    if (places.textShape != nullptr)
        *places.textShape = textDiffers;
    if (places.textShape == nullptr && places.size == nullptr && textDiffers)
        return true;
    if (places.size != nullptr)
        *places.size = m_form._IsOverriddenSize(topic);
    return false;
}

bool CPlvTopicMaster::_Serialize(CKwzDataBlock& block)
{
    // The call order is the record order, and a failure stops the parts after it.
    return m_form._Serialize(block) && m_shape._Serialize(block) && m_text._Serialize(block);
}

void CPlvTopicMaster::_SerializePLVX(CKwzXMLBlock& block)
{
    m_form._SerializePLVX(block);
    m_shape._SerializePLVX(block);
    m_text._SerializePLVX(block);
}

void CPlvTopicMaster::_CollectShapeIDs(IKwzShapeMapperCtx& mapper) const
{
    m_shape._CollectShapeIDs(mapper);
    m_text._CollectShapeIDs(mapper);
}
