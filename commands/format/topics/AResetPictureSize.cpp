/*
 * Sets the picture at the range's topic position to the size PlvGetPictureSize works out. The
 * caller's set is first filled with the picture's shape; that set and the engine's binary data
 * manager then yield width and height, which go back to the picture in a set of their own.
 */
#include "commands/format/topics/AResetPictureSize.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/edit/pictures/PlvPictureSets.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/position/CPlvTopicPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr int kWholeShape = -1;

}  // namespace

uint32_t AResetPictureSize::OnGetSetID()
{
    return PLVSET_SHAPE;
}

bool AResetPictureSize::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    IPlvEngine* engine = _GetEngine();
    CPlvSomaComponent* picture = marker != nullptr ? marker->_GetRange()->_GetTopicPosInfo()->_GetSomaAt(0) : nullptr;
    // The order matters: the null test guards the control id read, and the shape is fetched last,
    // so a control of another kind is refused before the caller's set is filled.
    if (picture == nullptr || engine == nullptr || set.IsEmpty() || picture->_GetCtrlID() != PLVCTRLID_PICTURE ||
        !marker->_GetSomaShape(picture, set.GetInterface(), kWholeShape))
        return false;
    int64_t width = 0;
    int64_t height = 0;
    // This second set carries just the two sizes, so the shape items read above are not written
    // back with them.
    CKwzParameterSet size(KwzCreateParameterSet(PLVSET_PICTURE), false);
    if (!PlvGetPictureSize(set, engine->_GetBinDataManager(), &width, &height) || size.IsEmpty())
        return false;
    size.SetUInt(PLVPICTURE_ITEM_WIDTH, KWZ_PARAM_ULONG, static_cast<uint32_t>(width));
    size.SetUInt(PLVPICTURE_ITEM_HEIGHT, KWZ_PARAM_ULONG, static_cast<uint32_t>(height));
    return marker->_SetCtrlProperty(false, picture, size.GetInterface());
}
