// The maker of a sheet's undo manager: the undo layer installs it, every sheet calls it
// once when it is made and deletes the manager it answers when it goes (the sheet owns
// it; the manager counts no references).
#pragma once

#include "foundation/KwzSlot.h"

class CPlvSheet;
class IPlvUndoManager;

using PLVUNDOMANAGERFACTORY = IPlvUndoManager* (*)(CPlvSheet* sheet);

// The installed maker; null before the undo layer installs one.
struct PlvUndoManagerFactory : KwzSlot<PLVUNDOMANAGERFACTORY, PlvUndoManagerFactory> {};

// A new undo manager owned by the sheet; null without a maker or when it fails.
inline IPlvUndoManager* PlvNewUndoManager(CPlvSheet* sheet)
{
    PLVUNDOMANAGERFACTORY factory = PlvUndoManagerFactory::Get();
    return factory != nullptr ? factory(sheet) : nullptr;
}
