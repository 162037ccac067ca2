/*
 * Fills a shape set from the topics' shapes and, on execution, sends it through the draw shape
 * setter to the scope that the set's own apply mode selects. The setter's address is passed on,
 * not called here.
 */
#include "commands/format/ANeuronPresentDlg.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/PlvDialogSets.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvApplyOnScope(marker, PlvGetApplyMode(set), &PlvSetDrawShapeProperties, set.GetInterface());
}

}  // namespace

IKwzAxon* ANeuronPresentDlg::_GetInstance()
{
    static ANeuronPresentDlg axon;
    return &axon;
}

ANeuronPresentDlg::ANeuronPresentDlg() : CPlvDialogAxon(PLV_PRESENTSHAPE_SET, &PlvFillFromTopicShapes, &Apply) {}
