#include "engine/text/ctrl/PLVCTRLINFO.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/shell/PlvLoadString.h"
#include "engine/text/ctrl/PlvTextKinds.h"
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

// Whether the built-in text kinds are in, the records of theirs that were entered, and
// the lock under which they enter.
struct TextKinds {
    std::atomic<bool> entered{false};
    std::vector<const PLVCTRLINFO*> records;
    std::mutex mutex;
};

TextKinds& BuiltIns()
{
    static TextKinds kinds;
    return kinds;
}

thread_local bool t_entering = false;

// The built-in text kinds enter on the first lookup, after every record registered
// before it, which therefore keeps its id. Other threads wait until they are in; the
// registration's own lookups, on this thread, go straight to the registry.
void EnterTextKinds()
{
    TextKinds& kinds = BuiltIns();
    if (t_entering || kinds.entered.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(kinds.mutex);
    if (kinds.entered.load(std::memory_order_relaxed))
        return;
    t_entering = true;
    PlvRegisterTextKinds();
    t_entering = false;
    kinds.entered.store(true, std::memory_order_release);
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
    if (info == nullptr || !Registry().emplace(info->m_ctrlID, info).second)
        return false;
    if (t_entering)
        BuiltIns().records.push_back(info);
    return true;
}

bool PLVCTRLINFO::_Unregister(const PLVCTRLINFO* info)
{
    auto& registry = Registry();
    auto found = info != nullptr ? registry.find(info->m_ctrlID) : registry.end();
    if (found == registry.end() || found->second != info)
        return false;
    registry.erase(found);
    return true;
}

void PLVCTRLINFO::_ResetTextKinds()
{
    TextKinds& kinds = BuiltIns();
    std::lock_guard<std::mutex> lock(kinds.mutex);
    for (const PLVCTRLINFO* info : kinds.records)
        _Unregister(info);
    kinds.records.clear();
    kinds.entered.store(false, std::memory_order_release);
}

const PLVCTRLINFO* PLVCTRLINFO::_Lookup(uint32_t ctrlID)
{
    EnterTextKinds();
    const auto& registry = Registry();
    auto found = registry.find(ctrlID);
    return found != registry.end() ? found->second : nullptr;
}
