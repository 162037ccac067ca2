/*
 * Holds wells by weak reference, so a destroyed well just expires and is removed at the next
 * registration.
 */
#include "frame/window/RVColorWells.h"

#include <algorithm>

#include "frame/panels/RVColorWellHandle.h"

void RVColorWells::addColorWell(RVColorWellHandle& well)
{
    // Must come before the loop, which dereferences each lock() without checking it.
    std::erase_if(m_wells, [](const auto& entry) { return entry.expired(); });
    bool registered = false;
    for (const auto& entry : m_wells) {
        RVColorWellHandle* held = *entry.lock();
        if (held->isActive())
            held->deactivate();
        registered = registered || held == &well;
    }
    if (!registered)
        m_wells.push_back(well.weak());
}

size_t RVColorWells::activeColorWellCount() const
{
    return static_cast<size_t>(std::ranges::count_if(m_wells, [](const auto& entry) {
        // Expired entries may still be listed here, so each is checked.
        const auto held = entry.lock();
        return held && (*held)->isActive();
    }));
}
