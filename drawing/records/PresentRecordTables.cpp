/*
 * Seeds nine record tables through one chain of && calls, so the order of the calls decides which
 * tables are ready after a failure, and empties the same nine at shutdown.
 */
#include "drawing/records/PresentRecordTables.h"

#include "drawing/records/CPresent3DFormat.h"
#include "drawing/records/CPresentGradient.h"
#include "drawing/records/CPresentHatch.h"
#include "drawing/records/CPresentPicture.h"
#include "drawing/records/CPresentShadow.h"
#include "drawing/records/CPresentShape.h"
#include "drawing/records/CPresentTexture.h"

bool PresentInitRecordTables()
{
    // The first table that cannot be seeded ends the start; the later ones stay empty.
    return GetPresentGradientTbl()->_Init() && GetPresentPictureTbl()->_Init() && GetPresentTextureTbl()->_Init() &&
           GetPresentHatchTbl()->_Init() && GetPresentFillTbl()->_Init() && GetPresentLineTbl()->_Init() &&
           GetPresentShadowTbl()->_Init() && GetPresent3DFormatTbl()->_Init() && GetPresentShapeTbl()->_Init();
}

void PresentExitRecordTables()
{
    // These calls do not depend on one another or on what PresentInitRecordTables returned: all
    // nine run each time, even after a start that ended early.
    GetPresentShapeTbl()->_Exit();
    GetPresentFillTbl()->_Exit();
    GetPresentLineTbl()->_Exit();
    GetPresentGradientTbl()->_Exit();
    GetPresentTextureTbl()->_Exit();
    GetPresentHatchTbl()->_Exit();
    GetPresentShadowTbl()->_Exit();
    GetPresent3DFormatTbl()->_Exit();
    GetPresentPictureTbl()->_Exit();
}
