// Where an attached item sits in one view, as the layout placed it.
#pragma once

#include <cstdint>

class CPlvSomaPlacement {
public:
    // State bit: the placement has been computed for its view.
    static constexpr uint32_t kPlacementExist = 0x10000;

    CPlvSomaPlacement() = default;
    virtual ~CPlvSomaPlacement() = default;

    // Back to no position and unknown sizes.
    virtual void _ResetPlacement();

    bool _IsNew() const { return (m_state & kPlacementExist) == 0; }
    void _SetPlacementExist(bool exist);

    int32_t m_horzPos = 0;
    int32_t m_vertPos = 0;
    int32_t m_conSizeX = 0;
    int32_t m_conSizeY = 0;
    int32_t m_sizeX = 0;
    int32_t m_sizeY = 0;
    uint32_t m_state = 0;
};
