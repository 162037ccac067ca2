// The engine's flat interface to its host: start-up from the host's callback table and
// shut-down, and the steps of start-up that others repeat in tests.
#pragma once

#include "engine/shell/FrameApiImage.h"
#include "foundation/KwzSlot.h"
#include "foundation/KwzTypes.h"

class CDummyPlvEngineSite;

// Starts the engine: keeps the host's table, binds the folders, installs every engine
// layer (PlvInstallEngineLayers), makes the site, the shared shape tables and the
// engine, and runs the engine's initialisation. Answers 0
// even when a table or the initialisation failed (the engine runs without what is
// missing); KWZ_E_POINTER for a null table; KWZ_E_ABORT, changing nothing, while an
// engine runs, and when the site or the engine cannot be made.
extern "C" PRESULT PlvEngineInit(const VeroRareZorezezar* host);
// Stops the engine: first the layers above it let go of what they keep of it
// (PlvEngineStopProc), then the shared tables are released and the engine and the site
// destroyed. The host table copy stays. Answers 0, also without an engine.
extern "C" PRESULT PlvEngineTerminate();
// What the layers above the engine keep between their runs that may hold the engine's
// payloads (the commands' kept sets); installed by those layers, called while the engine
// is still whole.
using PLVENGINESTOPPROC = void (*)();
struct PlvEngineStopProc : KwzSlot<PLVENGINESTOPPROC, PlvEngineStopProc> {};
// The engine's payloads for the host. Each answers 0 (or false, or does nothing) while
// no engine or binary-data manager runs.
// A payload of the file: the one already made from it gains a reference, else the
// file is embedded.
extern "C" uint32_t PlvBinDataAddFile(const wchar_t* path);
extern "C" void PlvBinDataRelease(uint32_t id);
// One more reference; answers the id (0 for 0).
extern "C" uint32_t PlvBinDataAddRef(uint32_t id);
// The same payload, or two links to one file (letter case ignored).
extern "C" bool PlvBinDataIsEqual(uint32_t a, uint32_t b);
// The site of the running engine; null before start-up and after shut-down.
CDummyPlvEngineSite* PlvGetEngineSiteObject();
// The first failure of the last start-up's engine initialisation; 0 when it had none.
PRESULT PlvGetEngineInitResult();

// Keeps a copy of the host's table (the host may drop its own) and installs its
// callbacks in the slots through which the engine calls the host.
void PlvInstallHostTable(const VeroRareZorezezar& host);
// Binds "${Temp}", "${App}", "${ProgramInfo}", "${UserData}", "${Contents}" and
// "${Present}" in this order, the user's folder serving the third and fourth (the
// temporary folder when the host gives none);
// each path loses one trailing separator unless it is one character or follows ":". A
// variable bound before is replaced; a null or empty path leaves it unbound.
void PlvBindHostPaths(const VeroRareZorezezar& host);
// The one place the engine's layers are composed: fills the slots through which the
// lower layers reach the layout, the undo history, the editing controllers, the views,
// the attachments and the files. They stay installed for the process.
void PlvInstallEngineLayers();
// Fills the default records of the shared shape tables (the default column definition,
// then theme colour, character, tab definition, numbering, bullet and paragraph); 0, or
// -1 at the first that fails, the later ones left empty.
int32_t PlvInitShapeTables();
// Empties the paragraph, bullet, numbering, tab definition and character tables, in this
// order (the engine does as it goes).
void PlvExitShapeTables();
