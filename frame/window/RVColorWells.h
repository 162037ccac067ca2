// The colour wells of a map window: a well registers itself as it binds to the colour
// panel, and every other bound well lets go, so at most one well of the window follows
// the panel at a time.
#pragma once

#include <memory>
#include <vector>

class RVColorWellHandle;

class RVColorWells {
public:
    // Deactivates every registered well that is active, then registers the well unless it
    // is registered already.
    void addColorWell(RVColorWellHandle& well);
    size_t activeColorWellCount() const;

private:
    std::vector<std::weak_ptr<RVColorWellHandle*>> m_wells;
};
