/*
 * Puts one image on the caret topic or on each selected topic. Execution reads the shape set,
 * opens or creates the properties, measures the image and then goes topic by topic: an existing
 * picture is replaced, otherwise a new one is inserted and then shaped. The same two parameter
 * sets serve all topics and change on the way. The shape's marks are written for a new picture and
 * taken out for an existing one, so each insertion has to set them again.
 */
#include "commands/edit/pictures/ASomaPictureInsert.h"

#include "commands/core/CPlvChildMarker.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvEachTargetTopic.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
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

// The shape set's nested sets that say how a new picture is outlined and filled.
constexpr uint32_t kOutline = 0x7001;
// The same number names different things by level: an item of the shape set, an item of the set
// found there, and the mark inside the innermost sets.
constexpr uint32_t kFill = 0x7000;
constexpr uint32_t kFillInner = 0x7000;
constexpr uint32_t kMark = 0x7000;
constexpr int kWholeShape = -1;

// The two innermost sets of the shape, made when missing; false when one cannot be.
bool OpenMarkSets(CKwzParameterSet& shape, CKwzParameterSet& outline, CKwzParameterSet& fill)
{
    CKwzParameterSet outer;
    return PlvOpenItemSet(shape, kOutline, PLVSET_FILL, outline) && PlvOpenItemSet(shape, kFill, PLVSET_LINE, outer) &&
           PlvOpenItemSet(outer, kFillInner, PLVSET_FILL, fill);
}

// A new picture's shape carries the marks; an existing one's keeps what it has.
bool SetMarks(CKwzParameterSet& shape, bool present)
{
    CKwzParameterSet outline;
    CKwzParameterSet fill;
    if (!OpenMarkSets(shape, outline, fill))
        return false;
    for (CKwzParameterSet* inner : {&outline, &fill})
        if (present)
            inner->SetUInt(kMark, KWZ_PARAM_UINT8, 0);
        else
            inner->RemoveItem(kMark);
    return true;
}

}  // namespace

uint32_t ASomaPictureInsert::OnGetSetID()
{
    return PLVSET_PICTURE_INSERT;
}

bool ASomaPictureInsert::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    CKwzParameterSet shape;
    CKwzParameterSet properties;
    if (marker == nullptr || set.IsEmpty() || !set.GetItemSet(PLVPICTURE_ITEM_SHAPE, shape))
        return false;
    // Missing properties are created inside the caller's set, but an item that is present and
    // cannot be opened as a set ends the command.
    if (set.ItemExist(PLVPICTURE_ITEM_PROPERTIES)
            ? !set.GetItemSet(PLVPICTURE_ITEM_PROPERTIES, properties)
            : !set.CreateItemSet(PLVPICTURE_ITEM_PROPERTIES, PLVSET_PICTURE, properties))
        return false;
    // The size is settled before hidden pictures are shown, so an image that cannot be measured
    // leaves them hidden.
    if (!SetMarks(shape, true) || !_FitPictureSize(shape, properties))
        return false;
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_PICTURE));
    switch (PlvGetSelKind(marker->_GetRange())) {
        case PLV_SELKIND_NONE: return _InsertOnCaret(marker, properties, shape);
        case PLV_SELKIND_TOPIC:
            return PlvEachTargetTopic(marker, PlvTopicFocus::Selection, [&](CPlvMarker* child, CPlvNeuron* topic) {
                return _InsertPicture(child, topic, properties, shape);
            });
        default: return false;
    }
}

bool ASomaPictureInsert::_FitPictureSize(const CKwzParameterSet& shape, CKwzParameterSet& properties)
{
    IPlvEngine* engine = _GetEngine();
    int64_t width = 0;
    int64_t height = 0;
    if (engine == nullptr || !PlvGetPictureSize(shape, engine->_GetBinDataManager(), &width, &height))
        return false;
    PlvFitPictureSize(&width, &height);
    properties.SetUInt(PLVPICTURE_ITEM_WIDTH, KWZ_PARAM_ULONG, static_cast<uint32_t>(width));
    properties.SetUInt(PLVPICTURE_ITEM_HEIGHT, KWZ_PARAM_ULONG, static_cast<uint32_t>(height));
    // Items 0x4004 to 0x4007, four in all, are zeroed too, replacing any values the caller gave.
    for (uint32_t item = 0x4004; item <= 0x4007; ++item)
        properties.SetInt(item, KWZ_PARAM_INT16, 0);
    return true;
}

bool ASomaPictureInsert::_InsertOnCaret(CPlvMarker* marker, CKwzParameterSet& properties, CKwzParameterSet& shape)
{
    CPlvRange* range = marker->_GetRange();
    CPlvNeuron* topic = range->_GetNeuron();
    if (topic == nullptr)
        return false;
    if (range->_GetEditMode() != PLV_EDITMODE_TEXT)
        return _InsertPicture(marker, topic, properties, shape);
    // The title being edited stays in editing: the picture goes in through a child.
    CPlvChildMarker child(marker);
    if (!child)
        return false;
    // Only the child's caret leaves the text; the topic was read from the outer range beforehand
    // and is passed on unchanged.
    child._GetRange()->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    return _InsertPicture(child._GetMarker(), topic, properties, shape);
}

bool ASomaPictureInsert::_InsertPicture(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& properties,
                                        CKwzParameterSet& shape)
{
    if (CPlvCtrl* picture = PlvGetTopicSoma(topic, PLVCTRLID_PICTURE))
        return _ReplacePicture(picture, properties, shape);
    CPlvRange* range = marker->_GetRange();
    // _InsertSoma is given no topic, so the topic is selected first; the call with 1 has to
    // succeed before the call with 0 is made.
    if (!range->_SetNeuronSelect(false, topic, false) ||
        !marker->_InsertSoma(1, PLVCTRLID_PICTURE, properties.GetInterface(), 0) ||
        !marker->_InsertSoma(0, PLVCTRLID_PICTURE, properties.GetInterface(), 0))
        return false;
    // The new picture is looked up at index 0, and its control kind is checked before it is
    // shaped. The marks are set again because a replaced picture on an earlier topic may have
    // removed them from the shared shape.
    CPlvSomaComponent* made = range->_GetTopicPosInfo()->_GetSomaAt(0);
    CPlvMarker* own = PlvGetController(_GetMarker());
    return made != nullptr && made->_GetCtrlID() == PLVCTRLID_PICTURE && SetMarks(shape, true) &&
           own->_ChangeSomaShape(0, made, shape.GetInterface(), kWholeShape);
}

bool ASomaPictureInsert::_ReplacePicture(CPlvCtrl* picture, CKwzParameterSet& properties, CKwzParameterSet& shape)
{
    CPlvMarker* own = PlvGetController(_GetMarker());
    // The marks leave the shape between its two calls, so the final one, with 0, carries no mark
    // items to an existing picture.
    return own->_SetCtrlProperty(true, picture, properties.GetInterface()) &&
           own->_SetCtrlProperty(false, picture, properties.GetInterface()) &&
           own->_ChangeSomaShape(1, picture, shape.GetInterface(), kWholeShape) && SetMarks(shape, false) &&
           own->_ChangeSomaShape(0, picture, shape.GetInterface(), kWholeShape);
}
