// What a numbering pass needs of the items it numbers (numbered paragraphs and
// outline-numbered topics): each item keeps a level link and a level number, which the
// numbering shape computes and the item's level counters later follow upwards.
#pragma once

#include <cstdint>

class IPlvNumberedItem;

// The level link of a numbered item: either an earlier item of a lower level index
// whose numbers this item continues, or, when no such item came before, the start
// number from which level 0 continues. An item of level 0 has neither (null, 0).
struct PLVLEVLINK {
    const IPlvNumberedItem* m_pItem = nullptr;
    uint32_t m_nStart = 0;

    // The link names an item (else it holds a number or nothing).
    bool _HasLevPrev() const { return m_pItem != nullptr; }
    bool operator==(const PLVLEVLINK& other) const = default;
};

class IPlvNumberedItem {
public:
    virtual PLVLEVLINK _GetLevLink() const = 0;
    virtual uint32_t _GetLevNumber() const = 0;
    // Store the link and the number (1 when 0 is given); _SetLevInfo also invalidates
    // the item's layout, _SetLevInfo0 leaves it alone.
    virtual void _SetLevInfo(const PLVLEVLINK& link, uint32_t number) = 0;
    virtual void _SetLevInfo0(const PLVLEVLINK& link, uint32_t number) = 0;

protected:
    ~IPlvNumberedItem() = default;
};
