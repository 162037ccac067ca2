// The entry through which the model asks for a map to be laid out. The layout lives
// above the model and installs itself here when the engine starts; until one is
// installed a request is answered as failed and the map keeps its last layout.
#pragma once

#include "foundation/KwzSlot.h"

class CPlvNeuron;
class CPlvRootNerve;

// (root, topic whose branch changed or null for the whole map, change list or null,
// ask only: answer whether nothing is pending, laying nothing out).
using PLVMAPPINGTOPROC = bool (*)(CPlvRootNerve* root, CPlvNeuron* topic, void* changes, bool askOnly);

// The installed layout; null before the engine installs one.
struct PlvMappingToProc : KwzSlot<PLVMAPPINGTOPROC, PlvMappingToProc> {};

// Lays out the map; false without a root or a layout.
inline bool PlvMappingTo(CPlvRootNerve* root, CPlvNeuron* topic, void* changes, bool askOnly)
{
    PLVMAPPINGTOPROC proc = PlvMappingToProc::Get();
    return root != nullptr && proc != nullptr && proc(root, topic, changes, askOnly);
}
