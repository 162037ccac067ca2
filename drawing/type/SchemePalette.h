// The twelve colours of a theme as a drawing canvas holds them, in the order dk1, lt1,
// dk2, lt2, accent1 to accent6, hlink, folHlink. Scheme colours name an entry by index.
#pragma once

#include "drawing/type/Color.h"
#include "drawing/type/ColorIndex.h"

namespace Present::Type {

class SchemePalette {
public:
    static constexpr int kColorCount = 12;

    // The twelve entries, contiguous.
    Color* GetPalette() { return m_colors; }
    const Color* GetPalette() const { return m_colors; }
    // Assigns the entry with Color::operator=; an index past the palette changes nothing.
    void SetColor(const SchemeColorIndex& index, const Color& color);

private:
    Color m_colors[kColorCount];
};

}  // namespace Present::Type
