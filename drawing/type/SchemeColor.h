// A colour named by its index in a scheme palette, with a luminance change: positive
// fractions tint toward white, negative ones shade toward black. Its ARGB is set only
// by resolving it against a palette; index and change stay, so it can be resolved
// again against another palette.
#pragma once

#include "drawing/type/Color.h"
#include "drawing/type/ColorIndex.h"

namespace Present::Type {

class SchemePalette;

class SchemeColor : public Color {
public:
    constexpr SchemeColor() : Color(kScheme) {}
    explicit SchemeColor(SchemeColorIndex index, float change = 0);

    void UpdateArgb() override {}
    void UpdateComponents() override {}

    // Leaves alpha and the dirty flag alone.
    void SetSchemeColor(const SchemeColorIndex& index, float change);
    SchemeColorIndex GetIndex() const { return m_index; }
    float GetLumChange() const { return m_change; }

    // Takes the palette entry's ARGB with the luminance change applied; nothing without
    // a palette. An index past the palette resolves to opaque black.
    void _ResolveColor(const SchemePalette* palette);

private:
    SchemeColorIndex m_index;
    float m_change = 0;
};

}  // namespace Present::Type
