// One command of a window's command table that is edited through a parameter set: its
// command id, whether each member's edit applies it at once, whether its set is dropped
// after a read, and its member rows in table order.
#pragma once

#include <cstdint>
#include <vector>

class RVAxonTableItem;

class RVParamsetTableItem {
public:
    RVParamsetTableItem(uint64_t axonID, bool autoApply) : m_axonID(axonID), m_autoApply(autoApply) {}

    uint64_t axonID() const { return m_axonID; }
    bool autoApply() const { return m_autoApply; }
    uint64_t flag() const { return m_flag; }
    void setFlag(uint64_t flag) { m_flag = flag; }
    const std::vector<RVAxonTableItem*>& axonItems() const { return m_axonItems; }
    void setAxonItems_(std::vector<RVAxonTableItem*> items) { m_axonItems = std::move(items); }

private:
    uint64_t m_axonID;
    bool m_autoApply;
    uint64_t m_flag = 0;
    std::vector<RVAxonTableItem*> m_axonItems;
};
