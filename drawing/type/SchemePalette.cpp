/*
 * Guards the palette array: an index of 12 or more writes nothing.
 */
#include "drawing/type/SchemePalette.h"

namespace Present::Type {

void SchemePalette::SetColor(const SchemeColorIndex& index, const Color& color)
{
    if (index < kColorCount)
        m_colors[index] = color;
}

}  // namespace Present::Type
