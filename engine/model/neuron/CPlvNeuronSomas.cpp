// The queries over a topic's items: lookups by position, instance id and kind, the
// kind mask that spares the scans, where a new item goes, the priority and completion
// signs of its icon markers and its note.
#include <cstring>
#include <vector>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/IPlvIconMarker.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "foundation/KwzCharClass.h"

namespace {
// The instance id that names the main text box.
constexpr uint32_t kMainSomaInstID = 1;
// Kind-mask bits of icon markers and notes.
constexpr uint32_t kIconMarkerKind = 3;
constexpr uint32_t kNoteKind = 10;

uint32_t KindBit(uint32_t ctrlID)
{
    return 1u << (((ctrlID & 0xFF) - '0') & 31u);
}

// A sign's number (its first eight bytes), when its last eight bytes are zero.
bool SignNumber(const _GUID& sign, uint64_t* number)
{
    uint64_t parts[2];
    static_assert(sizeof(parts) == sizeof(_GUID));
    std::memcpy(parts, &sign, sizeof parts);
    *number = parts[0];
    return parts[1] == 0;
}

// "Priority1" to "Priority9".
bool IsPrioritySign(const _GUID& sign)
{
    uint64_t number = 0;
    return SignNumber(sign, &number) && number >= 101 && number <= 109;
}

// "Complete0" to "Complete100".
bool IsCompletionSign(const _GUID& sign)
{
    uint64_t number = 0;
    return SignNumber(sign, &number) && number >= 200 && number <= 300;
}

// The sign an icon marker shows; the null GUID for other items.
_GUID SignOf(CPlvSomaComponent* item)
{
    CPlvSoma* soma = item != nullptr && item->_GetCtrlID() == PLVCTRLID_ICONMARKER ? item->_GetSoma() : nullptr;
    auto* marker = soma != nullptr ? static_cast<IPlvIconMarker*>(soma->GetKindInterface()) : nullptr;
    return marker != nullptr ? marker->_GetSignGUID() : _GUID{};
}

// The first sign of the items' icon markers that passes the test; the null GUID if none.
_GUID FirstSign(const std::vector<CPlvSomaComponent*>& items, bool (*wanted)(const _GUID&))
{
    for (CPlvSomaComponent* item : items) {
        const _GUID sign = SignOf(item);
        if (wanted(sign))
            return sign;
    }
    return _GUID{};
}
}  // namespace

void CPlvNeuron::_CalcSomaExistMask()
{
    uint32_t mask = 0;
    if (m_mainSoma != nullptr)
        mask |= KindBit(m_mainSoma->_GetCtrlID());
    for (CPlvSomaComponent* soma : m_somas) {
        if (soma != nullptr)
            mask |= KindBit(soma->_GetCtrlID());
    }
    // Bit 0, the dirty bit, ends clear.
    m_somaMask = mask & ~1u;
}

CPlvSomaComponent* CPlvNeuron::_GetSomaAt(int32_t position) const
{
    if (position < 0)
        return nullptr;
    if (m_mainSoma != nullptr) {
        if (position == 0)
            return m_mainSoma;
        --position;
    }
    return position < _GetSomaListCount() ? m_somas[static_cast<size_t>(position)] : nullptr;
}

CPlvSomaComponent* CPlvNeuron::_GetSomaWithInstID(uint32_t id, int32_t* position) const
{
    *position = -1;
    if (m_mainSoma != nullptr && id == kMainSomaInstID) {
        *position = 0;
        return m_mainSoma;
    }
    const int32_t first = m_mainSoma != nullptr ? 1 : 0;
    for (size_t i = 0; i < m_somas.size(); ++i) {
        if (m_somas[i] != nullptr && m_somas[i]->_GetItemID() == id) {
            *position = first + static_cast<int32_t>(i);
            return m_somas[i];
        }
    }
    return nullptr;
}

CPlvSomaComponent* CPlvNeuron::_GetSoma(uint32_t ctrlID) const
{
    if (!_IsSomaMaskDirty() && (m_somaMask & KindBit(ctrlID)) == 0)
        return nullptr;
    for (CPlvSomaComponent* soma : m_somas) {
        if (soma != nullptr && soma->_GetCtrlID() == ctrlID)
            return soma;
    }
    return nullptr;
}

int32_t CPlvNeuron::_GetSomaInsertPos(uint32_t ctrlID, const _GUID& sign)
{
    const bool hasMain = m_mainSoma != nullptr;
    if (hasMain && m_mainSoma->_GetCtrlID() == ctrlID)
        return -1;
    if (ctrlID == PLVCTRLID_ICONMARKER && !PlvIsEqualGUID(sign, _GUID{}) && !m_somas.empty() && m_somas[0] != nullptr &&
        m_somas[0]->_GetCtrlID() == PLVCTRLID_ICONMARKER) {
        if (IsPrioritySign(sign))
            return 0;
        if (IsCompletionSign(sign))
            return IsPrioritySign(SignOf(m_somas[0])) && hasMain ? 1 : 0;
    }
    for (size_t i = 0; i < m_somas.size(); ++i) {
        if (m_somas[i] != nullptr && m_somas[i]->_GetCtrlID() > ctrlID)
            return static_cast<int32_t>(i) - 1 + (hasMain ? 1 : 0);
    }
    return _GetSomaCount(0) - 1;
}

_GUID CPlvNeuron::_GetPrioritySign()
{
    return _SomaExist(kIconMarkerKind) ? FirstSign(m_somas, IsPrioritySign) : _GUID{};
}

_GUID CPlvNeuron::_GetCompletionSign()
{
    return _SomaExist(kIconMarkerKind) ? FirstSign(m_somas, IsCompletionSign) : _GUID{};
}

CPlvSoma* CPlvNeuron::_GetSomaNote(bool shownOnly)
{
    if (shownOnly && !_GetNoteUnrollWithEngineState())
        return nullptr;
    if (!_IsSomaMaskDirty() && (m_somaMask & (1u << kNoteKind)) == 0)
        return nullptr;
    if ((_GetShowHideFlags() & PLVSHEET_HIDE_NOTES) != 0)
        return nullptr;
    CPlvSomaComponent* note = _GetSoma(PLVCTRLID_NOTE);
    return note != nullptr ? note->_GetSoma() : nullptr;
}

CPlvSoma* CPlvNeuron::_GetTemporaryNote()
{
    if (!_SomaExist(kNoteKind))
        return nullptr;
    CPlvSomaComponent* item = _GetSoma(PLVCTRLID_NOTE);
    CPlvSoma* note = item != nullptr ? item->_GetSoma() : nullptr;
    return note != nullptr && note->IsTemporary() ? note : nullptr;
}

uint32_t CPlvNeuron::_GetShowHideFlags() const
{
    IPlvSheetMap* sheet = m_parentNerve != nullptr ? m_parentNerve->_GetSheet() : nullptr;
    return sheet != nullptr ? sheet->GetShowHideFlag() : 0;
}

CPlvList* CPlvNeuron::_GetMainTextList() const
{
    return m_mainSoma != nullptr ? m_mainSoma->_GetFirstList(0) : nullptr;
}

void CPlvNeuron::_InvalidateTitle()
{
    if (CPlvList* title = _GetMainTextList())
        title->_InvalidateParas(true);
}
