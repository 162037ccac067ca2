#include "engine/shell/host/StringMapHandler.h"

#include <limits>
#include <utility>

uint32_t StringMapHandler::Insert(std::wstring text, const wchar_t** stored)
{
    *stored = nullptr;
    // Every handle but 0 in use: nothing is left to issue.
    if (m_strings.size() >= std::numeric_limits<uint32_t>::max())
        return 0;
    const uint32_t handle = MakeHandler();
    auto [entry, inserted] = m_strings.emplace(handle, std::move(text));
    if (!inserted)
        return 0;
    *stored = entry->second.c_str();
    return handle;
}

bool StringMapHandler::Release(uint32_t handle)
{
    return m_strings.erase(handle) != 0;
}

uint32_t StringMapHandler::MakeHandler()
{
    // After 2^32 - 1 handles the counter comes round to 0 and to handles the host may
    // still hold: both are passed over, so a handle always names one text.
    while (m_next == 0 || m_strings.contains(m_next))
        ++m_next;
    return m_next++;
}

StringMapHandler& PlvGetStringMapHandler()
{
    static StringMapHandler store;
    return store;
}

PRESULT PlvReleaseStringHandle(uint32_t handle)
{
    return PlvGetStringMapHandler().Release(handle) ? KWZ_S_OK : KWZ_E_ABORT;
}
