/*
 * Keeps one shared set of limits and derives each package's extraction budget from it.
 */
#include "engine/files/PlvxReadLimits.h"

#include <algorithm>
#include <limits>

PlvxReadLimits& PlvxLimits()
{
    static PlvxReadLimits limits;
    return limits;
}

uint64_t PlvxExtractBudget(uint64_t packageBytes)
{
    const PlvxReadLimits& limits = PlvxLimits();
    // Dividing first keeps the product from wrapping. By default, 20,000 bytes scale to 4,000,000,
    // which the clamp raises to 4,194,304.
    const uint64_t scaled = packageBytes > std::numeric_limits<uint64_t>::max() / limits.perByte
                                ? limits.maxBudget
                                : packageBytes * limits.perByte;
    return std::clamp(scaled, limits.minBudget, limits.maxBudget);
}
