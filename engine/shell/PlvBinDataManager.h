// The engine's binary-data manager: the counter of references to the payloads
// (pictures, attachments) that parameter sets of documents point to. Documents, the
// clipboard and undo save and load parameter sets with it.
#pragma once

#include "engine/book/IPlvBinDataManager.h"
#include "engine/shell/IPlvEngine.h"

// The engine's manager; null before the engine exists, so parameter sets then keep
// payload ids untranslated.
inline IPlvBinDataManager* PlvGetBinDataManager()
{
    IPlvEngine* engine = PlvGetEngineInline();
    return engine != nullptr ? engine->_GetBinDataManager() : nullptr;
}
