// The undo layer's one install step, run when the engine starts and before any sheet
// exists: registers the undo item kinds (the text and control kinds first, then the map
// kinds, so the last one registered heads the list) and installs the maker of the
// sheets' undo managers. Nothing is registered by static initialisers, which a static
// library may drop.
#pragma once

void PlvUndoInstall();
