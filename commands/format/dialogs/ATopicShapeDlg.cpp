/*
 * Exchanges one outer set that carries two nested ones. Initialization makes and fills both, while
 * a run takes just the nested set that item 7 names and sends it either to the scope's topics or
 * to the scope's shape handler.
 */
#include "commands/format/dialogs/ATopicShapeDlg.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/dialogs/PlvApplyScope.h"
#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

uint32_t ATopicShapeDlg::OnGetSetID()
{
    return PLVSET_COMPOUND;
}

bool ATopicShapeDlg::OnInitialize(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    CKwzParameterSet topic = PlvGetPartSet(set, PLVAPPLY_PART_TOPIC, PLVSET_TOPIC);
    CKwzParameterSet shape = PlvGetPartSet(set, PLVAPPLY_PART_SHAPE, PLVSET_SHAPE);
    // The results are kept apart until both fills have run; joining the calls with && would leave
    // the shape part unfilled whenever the topic part failed.
    const bool topicFilled = PlvFillFromTopicInfo(marker, topic);
    const bool shapeFilled = PlvFillFromTopicShapes(marker, shape);
    return topicFilled && shapeFilled;
}

bool ATopicShapeDlg::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    const uint32_t part = PlvGetApplyPart(set);
    CKwzParameterSet nested;
    // A part that is unnamed or absent counts as success: without item 7 the part is 0, which
    // matches neither constant, so the answer is true and nothing changes.
    if (marker == nullptr || (part != PLVAPPLY_PART_TOPIC && part != PLVAPPLY_PART_SHAPE) ||
        !set.GetItemSet(part, nested))
        return marker != nullptr;
    // The mode is an item of the outer set; the nested set is passed on for its properties.
    const uint32_t mode = PlvGetApplyMode(set);
    if (part == PLVAPPLY_PART_TOPIC)
        return PlvApplyTopicsOfScope(marker, mode, nested.GetInterface());
    return PlvApplyOnScope(marker, mode, &PlvSetDrawShapeProperties, nested.GetInterface());
}
