/*
 * Fills the dialog from the picture shape handler and applies the edited set on the marker itself,
 * so no scope is built and no apply mode is read here.
 */
#include "commands/format/dialogs/AImageDlg.h"

#include "commands/core/PlvShapeHandlers.h"
#include "commands/format/dialogs/PlvDialogSets.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/edit/IPlvPresentShapeHandler.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

bool Apply(IPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvSetPictureShapeProperties(marker, set.GetInterface());
}

}  // namespace

AImageDlg::AImageDlg() : TPlvAxon(PLVSET_SHAPE, &PlvFillFromPictures, &Apply) {}
