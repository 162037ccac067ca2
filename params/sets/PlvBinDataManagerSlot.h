// The binary-data manager that serves every open book: the counter of references to the
// payloads (pictures, attachments) that parameter sets of documents point to. Documents,
// the clipboard and undo save and load parameter sets with it. The engine installs its
// manager when it makes it and takes it out before the manager goes.
#pragma once

#include "foundation/KwzSlot.h"

class IPlvBinDataManager;

struct PlvBinDataManagerSlot : KwzSlot<IPlvBinDataManager*, PlvBinDataManagerSlot> {};

// The installed manager; null before the engine installs one, so parameter sets then
// keep payload ids untranslated.
inline IPlvBinDataManager* PlvGetBinDataManager()
{
    return PlvBinDataManagerSlot::Get();
}
