// The entries of map layout: laying a sheet's map out on request (the model's slot and
// the flat interface reach it here), and the engine start-up call that installs the
// layout into the slots through which the model and the sheets ask for it.
#pragma once

#include <cstdint>

#include "engine/book/CPlvSheet.h"

class CPlvFormatter;
class CPlvNerve;
class CPlvNeuron;
class CPlvRootNerve;
class CPlvUserPgnCtx;

// Lays out the map of the nerve's root: from the topic when one is given, else the
// topics of the id array, else the whole map; with askOnly nothing is laid out and the
// answer says whether nothing is pending. False without a root nerve or when the layout
// fails.
bool PlvDoMappingTo(CPlvNerve* nerve, CPlvNeuron* topic, void* idArray, bool askOnly);
// The same answer through the model's slot.
bool PlvLayoutMappingTo(CPlvRootNerve* root, CPlvNeuron* topic, void* idArray, bool askOnly);

// Lays the root nerve's map out with its sheet's formatter, or without one with a
// formatter borrowed from the cache for the run: 1 nothing due or laid out, 2 or 3 when
// measuring asks for another run, -1 for no nerve, a nerve that is not a root, no
// formatter, a sheet's formatter busy with another run, a layout failure, or a pending
// layout when only asked (request flag 0x100).
int PlvDoMapFormatting(CPlvNerve* nerve, uint32_t flags, CPlvNeuron* start, int32_t count, CPlvUserPgnCtx* ctx,
                       void* idArray);
// The low byte of PlvDoMapFormatting's answer, signed.
int8_t PlvMapFormatting(CPlvNerve* nerve, uint32_t flags, CPlvNeuron* start, int32_t count, CPlvUserPgnCtx* ctx,
                        void* idArray);

// The maker and disposal of a sheet's formatter.
PLVFORMATTERMAKER PlvLayoutFormatterMaker();
// Installs the layout into the model's and the sheets' slots; called when the engine
// starts.
void PlvInstallMapLayout();
