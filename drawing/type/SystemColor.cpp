/*
 * Resolves on demand: the constructor with an index and SetIndex mark the colour dirty, and the
 * next UpdateArgb fetches the channels and clears the mark.
 */
#include "drawing/type/SystemColor.h"

namespace Present::Type {

uint32_t Fpw_GetSysColor(int)
{
    return 0x00FFFFFF;
}

SystemColor::SystemColor(SystemColorIndex index, uint8_t alpha) : Color(kSystem), m_index(index)
{
    m_alpha = alpha;
    m_dirty = true;
}

void SystemColor::SetIndex(const SystemColorIndex& index)
{
    m_index = index;
    m_dirty = true;
}

void SystemColor::UpdateArgb()
{
    if (!m_dirty)
        return;
    const uint32_t colorref = Fpw_GetSysColor(m_index);
    // Red is the low byte, so a COLORREF of 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
    SetColorFromArgb(MakeArgb(m_alpha, static_cast<uint8_t>(colorref), static_cast<uint8_t>(colorref >> 8),
                              static_cast<uint8_t>(colorref >> 16)));
    m_dirty = false;
}

}  // namespace Present::Type
