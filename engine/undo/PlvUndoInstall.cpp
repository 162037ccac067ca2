// Registration of the undo item kinds, the makers of the kinds other layers record, and
// the undo manager's maker.
#include "engine/undo/PlvUndoInstall.h"

#include <new>

#include "engine/undo/CPlvUndoItemNull.h"
#include "engine/undo/CPlvUndoItemSelection.h"
#include "engine/undo/CPlvUndoManager.h"
#include "engine/undo/PlvUndoManagerFactory.h"
#include "engine/undo/ctrl/CPlvUndoItemCtrlProperty.h"
#include "engine/undo/ctrl/CPlvUndoItemInsertCtrl.h"
#include "engine/undo/ctrl/CPlvUndoItemInsertCtrl2.h"
#include "engine/undo/ctrl/CPlvUndoItemNeuronProperty.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectAlign.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectLayer.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSize.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSizeCon.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectZOrder.h"
#include "engine/undo/ctrl/CPlvUndoItemZorder.h"
#include "engine/undo/ctrl/PlvCtrlUndoInstall.h"
#include "engine/undo/format/CPlvUndoItemCharShape.h"
#include "engine/undo/format/CPlvUndoItemParaNumbering.h"
#include "engine/undo/format/CPlvUndoItemParaShape.h"
#include "engine/undo/format/CPlvUndoItemRangeTagShape.h"
#include "engine/undo/look/PlvLookUndoInstall.h"
#include "engine/undo/text/CPlvUndoItemInputText.h"
#include "engine/undo/text/CPlvUndoItemInsDelList.h"
#include "engine/undo/text/CPlvUndoItemInsDelText.h"
#include "engine/undo/text/CPlvUndoItemInsertText.h"
#include "engine/undo/text/CPlvUndoItemListProperty.h"
#include "engine/undo/text/CPlvUndoItemMakeCtrlList.h"
#include "engine/undo/text/CPlvUndoItemMoveText.h"
#include "engine/undo/text/CPlvUndoItemReplaceText.h"
#include "engine/undo/text/CPlvUndoItemSetBreak.h"
#include "engine/undo/text/CPlvUndoItemSplitLinkPara.h"
#include "engine/undo/text/PlvTextUndoInstall.h"
#include "engine/undo/topic/PlvTopicUndoInstall.h"

namespace {

IPlvUndoManager* NewUndoManager(CPlvSheet* sheet)
{
    // The nothrow form answers null when memory runs out, and PlvNewUndoManager passes that null
    // on to the sheet instead of an exception. The sheet that asked owns the manager and deletes
    // it.
    return new (std::nothrow) CPlvUndoManager(sheet);
}

}  // namespace

// Each info record is itself the list node, linked through its own next field, so registering
// allocates nothing but needs records that live as long as the process; the static s_info members
// do. PlvFindUndoItemInfo walks from the newest record to the oldest, so if two kinds carried the
// same type code, the one registered later here would be found. Running the registration loop
// again changes nothing, because a record already in the list is skipped.
void PlvUndoInstall()
{
    // The text and control kinds, in their order.
    PLVUNDOITEMINFO* const textAndCtrlKinds[] = {
        &CPlvUndoItemAxonRunNull::s_info,
        &CPlvUndoItemSublistSyncNull::s_info,
        &CPlvUndoItemClipboardSyncNull::s_info,
        &CPlvUndoItemNull::s_info,
        &CPlvUndoItemAxonRun::s_info,
        &CPlvUndoItemSublistSync::s_info,
        &CPlvUndoItemClipboardSync::s_info,
        &CPlvUndoItemSelection::s_info,
        &CPlvUndoItemSplitLinkPara::s_info,
        &CPlvUndoItemZorder::s_info,
        &CPlvUndoItemInsertCtrl::s_info,
        &CPlvUndoItemInsertCtrl2::s_info,
        &CPlvUndoItemInsDelText::s_info,
        &CPlvUndoItemInsDelList::s_info,
        &CPlvUndoItemInsertText::s_info,
        &CPlvUndoItemInputText::s_info,
        &CPlvUndoItemReplaceText::s_info,
        &CPlvUndoItemCtrlProperty::s_info,
        &CPlvUndoItemNeuronProperty::s_info,
        &CPlvUndoItemCharShape::s_info,
        &CPlvUndoItemParaShape::s_info,
        &CPlvUndoItemRangeTagShape::s_info,
        &CPlvUndoItemSetBreak::s_info,
        &CPlvUndoItemMoveText::s_info,
        &CPlvUndoItemMakeCtrlList::s_info,
        &CPlvUndoItemShapeObjectLayer::s_info,
        &CPlvUndoItemShapeObjectAlign::s_info,
        &CPlvUndoItemShapeObjectPosSizeCon::s_info,
        &CPlvUndoItemShapeObjectPosSize::s_info,
        &CPlvUndoItemShapeObjectZOrder::s_info,
        &CPlvUndoItemListProperty::s_info,
        &CPlvUndoItemParaNumbering::s_info,
    };
    // Every registration puts its record in front of the earlier ones, so the array ends up
    // reversed: after this loop CPlvUndoItemParaNumbering stands before CPlvUndoItemListProperty,
    // and CPlvUndoItemAxonRunNull comes behind all the others of the array.
    for (PLVUNDOITEMINFO* info : textAndCtrlKinds)
        PlvRegisterUndoItemInfo(info);
    // The selection kind needs a maker besides its list entry, since layers that record items are
    // handed a maker function and not the class. PlvNewUndoItem treats a null maker like lack of
    // memory: it discards the whole history and sets the last error to 2.
    PlvSelectionUndoMaker::Install({&PlvUndoKindMaker<CPlvUndoItemSelection, IPlvUndoItemSelection>});
    PlvTextUndoInstall();
    PlvCtrlUndoInstall();
    // The map kinds follow the text and control kinds: the theme colour, sign and shape
    // kinds first, then the topic kinds.
    PlvLookUndoInstall();
    PlvTopicUndoInstall();
    // Until this line has run PlvNewUndoManager answers null, so a sheet made earlier would have
    // no undo manager. It comes last, when the kinds are already registered.
    PlvUndoManagerFactory::Install(&NewUndoManager);
}
