// A command that adds, changes or removes items of a kind first shows that kind on the
// sheet, so that the user sees what the command did: the kind's bit of the sheet's
// show/hide word is cleared.
#pragma once

#include <cstdint>

class IPlvSheet;

// The show/hide bit of an attached item kind: its control id ends in the character
// '0' + n, and bit n hides it.
constexpr uint32_t PlvItemHiddenBit(uint32_t ctrlID)
{
    return 1u << ((ctrlID & 0xFFu) - '0');
}

// Clears the bits of the sheet's show/hide word; the word is stored only when one of them
// was set. Nothing without a sheet.
void PlvShowHiddenItems(IPlvSheet* sheet, uint32_t bits);
