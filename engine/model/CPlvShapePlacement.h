// One placement of a generic shape object: the size its layout constrains it to.
#pragma once

#include <cstdint>

class CPlvShapePlacement {
public:
    int32_t _GetConSizeX() const { return m_nConSizeX; }
    int32_t _GetConSizeY() const { return m_nConSizeY; }
    void _SetConSize(int32_t x, int32_t y)
    {
        m_nConSizeX = x;
        m_nConSizeY = y;
    }

private:
    int32_t m_nConSizeX = 0;
    int32_t m_nConSizeY = 0;
};
