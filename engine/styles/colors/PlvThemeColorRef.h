// Packed colours turned into plain red-green-blue values, scheme colours resolved
// through a theme colour scheme of the shared table.
#pragma once

#include <cstdint>

// The packed colour as 0x00BBGGRR, a scheme colour taken from the theme colour scheme of
// the id in the shared table (its first scheme for an id outside it; black while the
// table is empty).
uint32_t ThemeColorToColorRef(uint64_t packed, uint32_t themeColorID);
