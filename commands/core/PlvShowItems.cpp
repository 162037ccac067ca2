/*
 * Unhides item kinds on a sheet, leaving the other kinds' bits alone.
 */
#include "commands/core/PlvShowItems.h"

#include "engine/book/IPlvSheet.h"

void PlvShowHiddenItems(IPlvSheet* sheet, uint32_t bits)
{
    // With the word 0x0C and bits 0x04, 0x08 is stored; repeating the call stores nothing.
    if (sheet != nullptr && (sheet->GetShowHideFlag() & bits) != 0)
        sheet->SetShowHideFlag(sheet->GetShowHideFlag() & ~bits);
}
