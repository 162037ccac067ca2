// What the page setup answers of the map laid out on it: the size of a sheet's root
// branch container.
#include "engine/model/geometry/CPlvPageDef.h"

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"

namespace {

const CPlvRootNerve* RootOf(IPlvSheet* sheet)
{
    auto* map = dynamic_cast<IPlvSheetMap*>(sheet);
    return map != nullptr ? map->_GetRootNerve() : nullptr;
}

}  // namespace

int32_t CPlvPageDef::GetNerveRealWidth(IPlvSheet* sheet)
{
    const CPlvRootNerve* root = RootOf(sheet);
    return root != nullptr ? root->_GetNerveRealWidth() : 0;
}

int32_t CPlvPageDef::GetNerveRealHeight(IPlvSheet* sheet)
{
    const CPlvRootNerve* root = RootOf(sheet);
    return root != nullptr ? root->_GetNerveRealHeight() : 0;
}
