// What the shape undo items share: the saved form of the place they record.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvNervePos.h"

// The place by ids: its container's id, its topic's id and the item index.
tagPLVNERVEPOS PlvShapeUndoPlace(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index);
