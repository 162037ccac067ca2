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
    bool ok = true;
    auto seed = [&ok](auto* table) {
        if (table->GetSize() == 0)
            ok = table->_Init() && ok;
    };
    seed(GetPresent3DFormatTbl());
    seed(GetPresentGradientTbl());
    seed(GetPresentTextureTbl());
    seed(GetPresentHatchTbl());
    seed(GetPresentPictureTbl());
    seed(GetPresentShadowTbl());
    seed(GetPresentFillTbl());
    seed(GetPresentLineTbl());
    seed(GetPresentShapeTbl());
    return ok;
}

void PresentExitRecordTables()
{
    GetPresent3DFormatTbl()->_Exit();
    GetPresentGradientTbl()->_Exit();
    GetPresentTextureTbl()->_Exit();
    GetPresentHatchTbl()->_Exit();
    GetPresentPictureTbl()->_Exit();
    GetPresentShadowTbl()->_Exit();
    GetPresentFillTbl()->_Exit();
    GetPresentLineTbl()->_Exit();
    GetPresentShapeTbl()->_Exit();
}
