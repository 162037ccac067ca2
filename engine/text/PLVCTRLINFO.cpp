#include "engine/text/PLVCTRLINFO.h"

#include <mutex>
#include <unordered_map>

#include "engine/shell/PlvLoadString.h"
#include "engine/text/PlvTextKinds.h"
#include "foundation/KwzFormat.h"
#include "foundation/KwzPlatform.h"

namespace {
// Made on first use; filled by the kinds' static initialisers, by explicit registrations
// and, with the built-in text kinds, by the first lookup.
std::unordered_map<uint32_t, const PLVCTRLINFO*>& Registry()
{
    static std::unordered_map<uint32_t, const PLVCTRLINFO*> registry;
    return registry;
}

// The built-in text kinds enter on the first lookup, after every record registered
// before it, which therefore keeps its id. Other threads wait until they are in; the
// registration's own lookups, on this thread, go straight to the registry.
void EnterTextKinds()
{
    static std::once_flag once;
    thread_local bool entering = false;
    if (entering)
        return;
    std::call_once(once, [] {
        entering = true;
        PlvRegisterTextKinds();
        entering = false;
    });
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
    EnterTextKinds();
    const auto& registry = Registry();
    auto found = registry.find(ctrlID);
    return found != registry.end() ? found->second : nullptr;
}
