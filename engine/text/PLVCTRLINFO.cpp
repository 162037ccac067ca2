#include "engine/text/PLVCTRLINFO.h"

#include <unordered_map>

#include "engine/shell/PlvLoadString.h"
#include "foundation/KwzFormat.h"
#include "foundation/KwzPlatform.h"

namespace {
// Made on the first registration, which runs from the kinds' static initialisers;
// read-only once the program runs.
std::unordered_map<uint32_t, const PLVCTRLINFO*>& Registry()
{
    static std::unordered_map<uint32_t, const PLVCTRLINFO*> registry;
    return registry;
}
}  // namespace

CPlvCtrl* PLVCTRLINFO::_Create() const
{
    CPlvCtrl* ctrl = m_factory != nullptr ? m_factory(this) : nullptr;
    if (ctrl == nullptr)
        _IntSetLastError(2);
    return ctrl;
}

const wchar_t* PLVCTRLINFO::_GetUserDesc() const
{
    if (m_userDesc[0] == L'\0') {
        if (m_nameKey == nullptr || !PlvLoadString("engine", m_nameKey, m_userDesc, PLVCTRL_USERDESC_SIZE)) {
            _IntWsprintf(m_userDesc, PLVCTRL_USERDESC_SIZE, L"{%c%c%c%c}", static_cast<int>((m_ctrlID >> 24) & 0xFF),
                         static_cast<int>((m_ctrlID >> 16) & 0xFF), static_cast<int>((m_ctrlID >> 8) & 0xFF),
                         static_cast<int>(m_ctrlID & 0xFF));
        }
    }
    return m_userDesc;
}

bool PLVCTRLINFO::_Register(const PLVCTRLINFO* info)
{
    if (info == nullptr)
        return false;
    return Registry().emplace(info->m_ctrlID, info).second;
}

const PLVCTRLINFO* PLVCTRLINFO::_Lookup(uint32_t ctrlID)
{
    const auto& registry = Registry();
    auto found = registry.find(ctrlID);
    return found != registry.end() ? found->second : nullptr;
}
