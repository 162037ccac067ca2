// One command of a window's command table that is edited through a parameter set: its
// command id, the set last read from the engine (or the empty set of its creation),
// whether each member's edit applies it at once, whether its set is dropped after a
// read, and its member rows in table order.
#pragma once

#include <cstdint>
#include <vector>

#include "params/sets/CKwzParameterSet.h"

class RVAxonTable;
class RVAxonTableItem;

class RVParamsetTableItem {
public:
    RVParamsetTableItem(uint64_t axonID, RVAxonTable* table, bool autoApply);

    uint64_t axonID() const { return m_axonID; }
    bool autoApply() const { return m_autoApply; }
    uint64_t flag() const { return m_flag; }
    void setFlag(uint64_t flag) { m_flag = flag; }
    const std::vector<RVAxonTableItem*>& axonItems() const { return m_axonItems; }
    void setAxonItems_(std::vector<RVAxonTableItem*> items) { m_axonItems = std::move(items); }
    const CKwzParameterSet& parameterset() const { return m_parameterset; }
    CKwzParameterSet& parameterset() { return m_parameterset; }
    void setParameterset(const CKwzParameterSet& set) { m_parameterset = set; }

    // Has the engine's command fill a new set for the window and keeps it when that
    // succeeded; a refused read keeps the set held before. Answers the engine's result.
    int64_t updateWithWindowID(uint64_t windowID);
    // Applies the held set through the row's own command, or through another.
    bool apply();
    bool apply(uint64_t axonID);

private:
    RVAxonTable* m_table;
    CKwzParameterSet m_parameterset;
    std::vector<RVAxonTableItem*> m_axonItems;
    uint64_t m_axonID;
    uint64_t m_flag = 0;
    bool m_autoApply;
};
