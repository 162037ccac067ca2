// A colour named by the platform's system colour index; its channels come from the
// platform's table and its alpha is its own.
#pragma once

#include "drawing/type/Color.h"
#include "drawing/type/ColorIndex.h"

namespace Present::Type {

class SystemColor : public Color {
public:
    constexpr SystemColor() : Color(kSystem) {}
    SystemColor(SystemColorIndex index, uint8_t alpha);

    void UpdateArgb() override;
    // The index, not the channels, defines the colour.
    void UpdateComponents() override {}

    void SetIndex(const SystemColorIndex& index);
    SystemColorIndex GetIndex() const { return m_index; }

private:
    SystemColorIndex m_index{1};
};

// The COLORREF (red in the low byte) of a system colour. This platform keeps no system
// colour table: every index is white.
uint32_t Fpw_GetSysColor(int index);

}  // namespace Present::Type
