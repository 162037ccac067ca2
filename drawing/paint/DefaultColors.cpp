/*
 * Holds the colour table for marks and overlays and reads single entries from it as packed values.
 */
#include "drawing/paint/DefaultColors.h"

namespace Present::Drawing {

using Type::Color;

// The order must follow the DefaultColor values, which serve as the index; entry 6, for instance,
// is kSelectingStroke.
constinit const Color DefaultColors[kDefaultColorCount] = {
    Color(0x00FFFFFFu), Color(0x40000000u), Color(0xFF525252u), Color(0x99555555u), Color(0x7FFFFFFFu),
    Color(0x7F4992C3u), Color(0xFF2486F6u), Color(0x402486F6u), Color(0xFF333333u), Color(0x33000000u),
    Color(0xFF91C2FAu), Color(0x2791C2FAu), Color(0xFF2486F6u), Color(0x272486F6u), Color(0x8CFFFFFFu),
    Color(0x99FA271Eu), Color(0x54000000u), Color(0x666AA100u), Color(0xB36AA100u), Color(0x336AA100u),
    Color(0x596AA100u), Color(0x99FF8A00u), Color(0x99FF8A00u), Color(0xFF222222u),
};

uint32_t _GetDefaultColor(DefaultColor n)
{
    // The index is not checked, so n must be below kDefaultColorCount.
    Color color = DefaultColors[n];
    return color.GetColor();
}

}  // namespace Present::Drawing
