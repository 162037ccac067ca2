/*
 * Fills and applies a compound set with a topic part and a line part. Filling reads both parts
 * from the command's own controller. Execution first resolves the apply scope, then applies the
 * single part the set names: the line goes to the scope, while the topic part is split between the
 * scope and the command's own selection.
 */
#include "commands/format/ABranchShapeDlg.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/PlvApplyScope.h"
#include "commands/format/PlvDialogSets.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The anchor, taken out of the topic part, goes to the command's own selection; whether
// it could does not decide the answer. The rest goes to the scope's topics.
bool ApplyKindAndAnchor(IPlvMarker* marker, IPlvMarker* scope, CKwzParameterSet& part)
{
    if (part.ItemExist(PLVTOPICINFO_BRANCH_ANCHOR)) {
        CKwzParameterSet anchor(KwzCreateParameterSet(PLV_TOPICINFO_SET), false);
        anchor.SetUInt(PLVTOPICINFO_BRANCH_ANCHOR, KWZ_PARAM_UINT8, part.GetUInt(PLVTOPICINFO_BRANCH_ANCHOR));
        PlvSetTopicProperties(marker, anchor.GetInterface());
        // Without this removal the call below would give the anchor to every topic of the scope as
        // well.
        part.RemoveItem(PLVTOPICINFO_BRANCH_ANCHOR);
    }
    return PlvSetTopicProperties(scope, part.GetInterface());
}

}  // namespace

uint32_t ABranchShapeDlg::OnGetSetID()
{
    return PLVAPPLY_COMPOUND_SET;
}

bool ABranchShapeDlg::OnInitialize(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    CKwzParameterSet topic = PlvGetPartSet(set, PLVAPPLY_PART_TOPIC, PLV_TOPICINFO_SET);
    CKwzParameterSet line = PlvGetPartSet(set, PLVAPPLY_PART_SHAPE, PLV_PRESENTSHAPE_SET);
    // Both results are taken before they are combined, so a failed kind does not keep the line
    // part from being filled.
    const bool kindFilled = PlvFillBranchKind(marker, topic);
    const bool lineFilled = PlvFillFromBranchLines(marker, line);
    return kindFilled && lineFilled;
}

bool ABranchShapeDlg::OnExecute(CKwzParameterSet& set)
{
    IPlvMarker* marker = PlvAsMarker(_GetMarker());
    if (marker == nullptr || set.IsEmpty())
        return false;
    const CKwzComPtr<IPlvMarker> scope = PlvGetApplyScopeMarker(marker, PlvGetApplyMode(set));
    if (!scope)
        return false;
    const uint32_t which = PlvGetApplyPart(set);
    CKwzParameterSet part;
    // A part number other than these two, or a named part the set lacks, counts as success with
    // nothing changed. A set that names the topic part but holds just the line part therefore
    // answers true.
    if ((which != PLVAPPLY_PART_TOPIC && which != PLVAPPLY_PART_SHAPE) || !set.GetItemSet(which, part))
        return true;
    if (which == PLVAPPLY_PART_TOPIC)
        return ApplyKindAndAnchor(marker, scope, part);
    return PlvSetFiberShapeProperties(scope, part.GetInterface());
}
