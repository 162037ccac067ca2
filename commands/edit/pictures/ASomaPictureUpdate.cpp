/*
 * Applies given properties and a given shape to pictures that already exist, and creates none.
 * Both parts are optional: OnExecute reads them once, and _UpdatePictures hands the same two sets
 * to the pictures of each target topic, skipping a part without items. The run stops at the first
 * refusal.
 */
#include "commands/edit/pictures/ASomaPictureUpdate.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "commands/edit/pictures/PlvPictureSets.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr int kWholeShape = -1;

// The nested set of the item when present; false for a present item that is no set.
bool ReadPart(const CKwzParameterSet& set, uint32_t item, CKwzParameterSet& part)
{
    // An absent item is fine and leaves the part as it was constructed, which HasItems later
    // reports as nothing to apply.
    return !set.ItemExist(item) || set.GetItemSet(item, part);
}

bool HasItems(const CKwzParameterSet& set)
{
    return !set.IsEmpty() && set.GetItemCount() > 0;
}

}  // namespace

bool ASomaPictureUpdate::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    if (!state->IsFlag(AXON_QUERY_ENABLE))
        return true;
    CPlvRange* range = PlvGetAxonRange(ctx);
    CPlvNeuron* caret = range != nullptr ? range->_GetNeuron() : nullptr;
    // The mask is tested on the caret topic even when one object is selected; two or more selected
    // objects disable the command.
    state->SetEnable(range != nullptr && range->_GetSelCount() <= 1 && caret != nullptr &&
                             caret->_SomaExistMask(PlvItemHiddenBit(PLVCTRLID_PICTURE)) != 0
                         ? 1
                         : 0);
    return true;
}

uint32_t ASomaPictureUpdate::OnGetSetID()
{
    return PLVSET_PICTURE_INSERT;
}

bool ASomaPictureUpdate::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CKwzParameterSet properties;
    CKwzParameterSet shape;
    if (marker == nullptr || set.IsEmpty() || !ReadPart(set, PLVPICTURE_ITEM_PROPERTIES, properties) ||
        !ReadPart(set, PLVPICTURE_ITEM_SHAPE, shape))
        return false;
    // The parts are read before this, so an unreadable one shows nothing; a missing caret topic or
    // an unsuitable selection is found only afterwards, with the pictures already shown.
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_PICTURE));
    CPlvRange* range = marker->_GetRange();
    const uint32_t kind = PlvGetSelKind(range);
    if (kind == PLV_SELKIND_NONE && range->_GetNeuron() == nullptr)
        return false;
    if (kind != PLV_SELKIND_NONE && kind != PLV_SELKIND_TOPIC)
        return false;
    for (CPlvNeuron* topic : PlvGetTargetTopics(range))
        if (!_UpdatePictures(marker, topic, properties, shape))
            return false;
    return true;
}

bool ASomaPictureUpdate::_UpdatePictures(CPlvMarker* marker, CPlvNeuron* topic, const CKwzParameterSet& properties,
                                         const CKwzParameterSet& shape)
{
    // _GetNextSoma advances the cursor, and 0 ends the walk; a topic whose starting index is 0
    // counts as success.
    for (int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_PICTURE); cursor != 0;) {
        CPlvSomaComponent* picture = topic->_GetNextSoma(&cursor, PLVCTRLID_PICTURE);
        if (picture == nullptr)
            continue;
        if (HasItems(properties) && (!marker->_SetCtrlProperty(true, picture, properties.GetInterface()) ||
                                     !marker->_SetCtrlProperty(false, picture, properties.GetInterface())))
            return false;
        // By now any given properties are set, so a picture that refuses the shape keeps its new
        // properties.
        if (HasItems(shape) && (!marker->_ChangeSomaShape(1, picture, shape.GetInterface(), kWholeShape) ||
                                !marker->_ChangeSomaShape(0, picture, shape.GetInterface(), kWholeShape)))
            return false;
    }
    return true;
}
