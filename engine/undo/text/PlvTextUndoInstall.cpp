/*
 * Fills in the maker entries through which new undo items of these kinds are created, seven in the
 * text maker and three in the control maker. Each entry is a PlvUndoKindMaker instance that pairs
 * an item class with the interface it implements.
 */
#include "engine/undo/text/PlvTextUndoInstall.h"

#include "engine/undo/CPlvUndoItem.h"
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

// Calling this again stores the same function addresses, so a repeat changes nothing.
void PlvTextUndoInstall()
{
    // Held by reference so that the assignments reach the maker itself; a copy would be filled and
    // then dropped.
    PLVTEXTUNDOMAKER& text = PlvTextUndoMaker::Get();
    text.newInputText = &PlvUndoKindMaker<CPlvUndoItemInputText, IPlvUndoItemInputText>;
    text.newInsertText = &PlvUndoKindMaker<CPlvUndoItemInsertText, IPlvUndoItemInsertText>;
    text.newReplaceText = &PlvUndoKindMaker<CPlvUndoItemReplaceText, IPlvUndoItemReplaceText>;
    text.newInsDelText = &PlvUndoKindMaker<CPlvUndoItemInsDelText, IPlvUndoItemInsDelText>;
    text.newInsDelList = &PlvUndoKindMaker<CPlvUndoItemInsDelList, IPlvUndoItemInsDelList>;
    text.newSplitLinkPara = &PlvUndoKindMaker<CPlvUndoItemSplitLinkPara, IPlvUndoItemSplitLinkPara>;
    text.newSetBreak = &PlvUndoKindMaker<CPlvUndoItemSetBreak, IPlvUndoItemSetBreak>;
    // These three kinds implement interfaces of the control undo items, so their entries belong to
    // the other maker.
    PLVCTRLUNDOMAKER& ctrl = PlvCtrlUndoMaker::Get();
    ctrl.newMoveText = &PlvUndoKindMaker<CPlvUndoItemMoveText, IPlvUndoItemMoveText>;
    ctrl.newMakeCtrlList = &PlvUndoKindMaker<CPlvUndoItemMakeCtrlList, IPlvUndoItemMakeCtrlList>;
    ctrl.newListProperty = &PlvUndoKindMaker<CPlvUndoItemListProperty, IPlvUndoItemListProperty>;
}
