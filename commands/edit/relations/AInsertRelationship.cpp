/*
 * Prepares the view for drawing a relationship, settles the line shape and starts the drawing. The
 * shape comes from the command id or from the site option, and is written back to that option
 * before drawing begins.
 */
#include "commands/edit/relations/AInsertRelationship.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvShowItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/axon/PlvAxonIDs.h"

namespace {

// The line shapes the ids choose.
constexpr int32_t kMapLineShape = -1;
constexpr int32_t kBezier = 0;
constexpr int32_t kStraight = 1;
constexpr int32_t kAngled = 2;
constexpr int32_t kCurved = 3;

}  // namespace

bool AInsertRelationship::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    range->_CancelSelection();
    PlvEndPointerMode(marker);
    // Only text mode needs leaving; in the other edit modes the caret stays where it is.
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT)
        range->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
    PlvShowHiddenItems(_GetSheet(), PlvItemHiddenBit(PLVCTRLID_RELATIONSHIP));
    // Chosen before the option is written, since the choice may read that same option.
    const int32_t shape = _ChooseLineShape();
    // Without a site the shape is not kept, but drawing still starts with it.
    if (IPlvEngineSite* site = PlvGetEngineSite())
        site->SetOption(PLVSITE_OPTION_RELATIONSHIP_SHAPE, shape);
    if (!PlvBeginRelationshipDrawing(marker, shape))
        return false;
    PlvShowPointerHint(marker, PLV_ONSCREEN_RELATIONSHIP_BEGIN);
    return true;
}

int32_t AInsertRelationship::_ChooseLineShape() const
{
    switch (GetID()) {
        case PLVAXON_RELATIONSHIP_BEZIER: return kBezier;
        case PLVAXON_RELATIONSHIP_STRAIGHT: return kStraight;
        case PLVAXON_RELATIONSHIP_CURVED: return kCurved;
        case PLVAXON_RELATIONSHIP_ANGLED: return kAngled;
        default: break;
    }
    // Preset so that a missing site yields -1. After the curved id has stored 3, an id without a
    // shape of its own reads 3 here.
    int32_t kept = kMapLineShape;
    if (IPlvEngineSite* site = PlvGetEngineSite())
        site->GetOption(PLVSITE_OPTION_RELATIONSHIP_SHAPE, &kept);
    return kept;
}
