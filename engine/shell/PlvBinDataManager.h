// The engine's binary-data manager: the counter of references to the payloads
// (pictures, attachments) that parameter sets of documents point to. Documents, the
// clipboard and undo save and load parameter sets with it.
#pragma once

class IKwzBinDataManager;

// The engine enters its manager here when it starts and clears the entry when it ends.
inline IKwzBinDataManager* g_pPlvBinDataManager = nullptr;

// Null before the engine exists, so parameter sets then keep payload ids untranslated.
inline IKwzBinDataManager* PlvGetBinDataManager()
{
    return g_pPlvBinDataManager;
}
