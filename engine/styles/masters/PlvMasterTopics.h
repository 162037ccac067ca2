// The questions about a topic's place that choosing its master asks: the family of a
// growth direction and the kind of branch the topic sits in.
#pragma once

#include <cstdint>

class CPlvNeuron;

// Growth families, the high byte of a growth direction.
inline constexpr uint32_t PLVGROWTH_FAMILY_AUTO = 0;
inline constexpr uint32_t PLVGROWTH_FAMILY_MAP = 1;
inline constexpr uint32_t PLVGROWTH_FAMILY_ORGCHART = 4;

constexpr uint32_t PlvGrowthFamily(uint32_t growthDir)
{
    return growthDir >> 8;
}

// The kind of the branch an ordinary topic sits in: climbing from the topic while its
// node level counts down to 1, the kind of the topic reached, or of its parent when that
// is not ordinary; 0 when a parent is missing on the way.
uint32_t PlvScanAncestorKind(const CPlvNeuron* topic);
