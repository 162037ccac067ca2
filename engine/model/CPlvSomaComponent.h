// The common base of everything that sits on a topic: the topic's own control part and
// every attached item. It is a control, so it takes part in the map's control chain
// with its own item id.
#pragma once

#include <cstdint>

#include "engine/text/CPlvCtrl.h"

class CPlvDiagrams;
class CPlvSoma;

class CPlvSomaComponent : public CPlvCtrl {
public:
    CPlvSomaComponent() = default;
    ~CPlvSomaComponent() override;

    uint32_t _GetItemID() const override;
    void _SetItemID(uint32_t id) override;

    // The attached item that this component is; null for the topic's own component.
    virtual CPlvSoma* _AsSoma();
    // The holder of the component's drawing objects on the view canvases.
    virtual CPlvDiagrams* _GetDiagrams() = 0;

private:
    // Unassigned until the link pass gives one.
    uint32_t m_itemID = 0x80000000;
};
