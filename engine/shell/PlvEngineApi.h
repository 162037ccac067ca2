// The engine's flat interface to its host: the host's callback table taken over at
// start-up and the folders bound from it.
#pragma once

#include "engine/shell/FrameApiImage.h"

// Keeps a copy of the host's table (the host may drop its own) and installs its
// callbacks in the slots through which the engine calls the host.
void PlvInstallHostTable(const VeroRareZorezezar& host);
// Binds "${Temp}", "${App}", "${ProgramInfo}", "${UserData}", "${Contents}" and
// "${Present}" in this order, the temporary folder serving the first, third and fourth;
// each path loses one trailing separator unless it is one character or follows ":". A
// variable bound before is replaced; a null or empty path leaves it unbound.
void PlvBindHostPaths(const VeroRareZorezezar& host);
