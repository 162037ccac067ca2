/*
 * Adds one text to the small item and carries it through cloning, parameter sets, the binary
 * record and XML. Each operation lets the small item do its part first, except the reset, which
 * empties the text beforehand. Both read paths end by running the small item's defaults again,
 * because its own reading clears the size flag and the icon's outline and picture have to be
 * rebuilt. Derived kinds hook in after these steps to act on the text just read.
 */
#include "engine/model/soma/CPlvSomaField.h"

#include <cstddef>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/text/ctrl/PlvXMLParentScope.h"
#include "foundation/CKwzComPtr.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// Last-error codes: a save that cannot be done, a wrong record.
// Invalid-map flag of the topic.
constexpr uint32_t kInvalidMap = 0x100;

// One table serves both directions: the last argument of KwzParamExchange is false to fill m_props
// from the set and true to fill the set from m_props.
const KWZPARAMFIELD kFieldTable[] = {
    {PLVSOMAFIELD_ITEM_COMMAND, KWZ_PF_NONE, offsetof(PLVSOMAFIELDPROPS, m_command), KWZ_PF_NONE, KWZ_PF_STRING,
     KWZ_PF_NOBIT, 0, nullptr, nullptr},
    {0, 0, 0, 0, KWZ_PF_END, 0, 0, nullptr, nullptr},
};
}  // namespace

CPlvSomaField::~CPlvSomaField() = default;

bool CPlvSomaField::_InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set)
{
    CPlvSomaMini::_InitCtrl(ctx, nullptr);
    CPlvSomaMini::_SetDefault(ctx, set);
    if (set == nullptr)
        return true;
    CKwzParameterSet wrapper(set, true);
    // The set is applied last, so its values land on top of the defaults. The call is virtual, so
    // a derived kind's override runs here too.
    return _SetProperty(wrapper);
}

CPlvCtrl* CPlvSomaField::_Clone(CPlvRootNerveCtx* ctx)
{
    CPlvCtrl* ctrl = CPlvSomaMini::_Clone(ctx);
    if (ctrl == nullptr)
        return nullptr;
    auto* copy = static_cast<CPlvSomaField*>(static_cast<CPlvSomaComponent*>(ctrl));
    // A copy without its text is not handed out: it is released as a control, then deleted.
    if (!(copy->m_props.m_command = m_props.m_command)) {
        copy->_ReleaseCtrl(ctx);
        delete copy;
        return nullptr;
    }
    return copy;
}

bool CPlvSomaField::_SetProperty(CKwzParameterSet& set)
{
    if (!CPlvSomaMini::_SetProperty(set))
        return false;
    const bool applied = KwzParamExchange(set, &m_props, kFieldTable, false);
    CPlvNeuron* topic = _GetParentNeuron();
    // The presence of the item counts, not a difference in value: setting the same text again
    // still marks the topic. An item without a topic only stores the text.
    if (set.ItemExist(PLVSOMAFIELD_ITEM_COMMAND) && topic != nullptr) {
        topic->_SetInvalidFlags(kInvalidMap, false);
        CPlvNerve* nerve = topic->_GetParentNerve();
        if (IPlvSheetMap* sheet = nerve != nullptr ? nerve->_GetSheet() : nullptr)
            sheet->SetDirtyComment(true);
    }
    return applied;
}

bool CPlvSomaField::_GetProperty(CKwzParameterSet& set)
{
    if (!CPlvSomaMini::_GetProperty(set))
        return false;
    return KwzParamExchange(set, &m_props, kFieldTable, true);
}

void CPlvSomaField::_Archive(CKwzDataBlock& block, bool header)
{
    CPlvSomaMini::_Archive(block, header);
    // The command belongs to the body pass only; the header pass ends with the small item's part.
    if (header || !_BeginKindRecord(block, PLVSOMAFIELD_RECORD))
        return;
    bool whole = true;
    if (block.IsStoring()) {
        // A longer text would come back cut: the save fails instead.
        whole = m_props.m_command.GetLength() <= CKwzArchive::kMaxStringLength;
        if (whole)
            block.WriteString(m_props.m_command, -1);
    } else {
        whole = block._ReadStringW(m_props.m_command);
    }
    // The defaults run only after a record that ended well; they restore size, outline and picture
    // and leave m_command alone.
    if (_EndKindRecord(block, whole) && !block.IsStoring())
        CPlvSomaMini::_SetDefault(nullptr, nullptr);
}

void CPlvSomaField::_XMLArchive(CKwzXMLBlock& block)
{
    if (block.IsStoring()) {
        CKwzComPtr<IKWZXMLElement> element = _NewKindElement(block, L"m:field");
        if (!element)
            return;
        {
            PlvXMLParentScope inside(block, element);
            CPlvSomaMini::_XMLArchive(block);
        }
        element->setAttribute(L"m:command", m_props.m_command);
        _AppendKindElement(block, element);
        return;
    }
    if (CKwzComPtr<IKWZXMLElement> element = _FindKindElement(block, L"m:field")) {
        {
            // While this scope lives, the block's parent is the "m:field" element, so the small
            // item's element is nested inside it.
            PlvXMLParentScope inside(block, element);
            CPlvSomaMini::_XMLArchive(block);
        }
        // A missing attribute keeps the command the item already has.
        if (element->hasAttribute(L"m:command"))
            m_props.m_command = element->getAttribute(L"m:command");
    }
    CPlvSomaMini::_SetDefault(nullptr, nullptr);
}

bool CPlvSomaField::_SetText(const wchar_t* text)
{
    // Only the text changes here; the topic and sheet marking is done in _SetProperty.
    return m_props.m_command = text;
}

void CPlvSomaField::_Reset(CPlvRootNerveCtx* ctx)
{
    m_props.m_command.Empty();
    CPlvSomaMini::_Reset(ctx);
}
