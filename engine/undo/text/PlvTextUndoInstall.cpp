#include "engine/undo/text/PlvTextUndoInstall.h"

#include <new>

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

namespace {

// A new item of the kind without references, as the makers hand them out.
template <class Kind, class Interface>
Interface* NewItem()
{
    return new (std::nothrow) BaseComObject<Kind>();
}

}  // namespace

void PlvTextUndoInstall()
{
    PlvRegisterUndoItemInfo(&CPlvUndoItemSplitLinkPara::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsDelText::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsDelList::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsertText::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemInputText::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemReplaceText::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemSetBreak::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemMoveText::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemMakeCtrlList::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemListProperty::s_info);

    PLVTEXTUNDOMAKER& text = PlvTextUndoMaker::Get();
    text.newInputText = &NewItem<CPlvUndoItemInputText, IPlvUndoItemInputText>;
    text.newInsertText = &NewItem<CPlvUndoItemInsertText, IPlvUndoItemInsertText>;
    text.newReplaceText = &NewItem<CPlvUndoItemReplaceText, IPlvUndoItemReplaceText>;
    text.newInsDelText = &NewItem<CPlvUndoItemInsDelText, IPlvUndoItemInsDelText>;
    text.newInsDelList = &NewItem<CPlvUndoItemInsDelList, IPlvUndoItemInsDelList>;
    text.newSplitLinkPara = &NewItem<CPlvUndoItemSplitLinkPara, IPlvUndoItemSplitLinkPara>;
    text.newSetBreak = &NewItem<CPlvUndoItemSetBreak, IPlvUndoItemSetBreak>;
    PLVCTRLUNDOMAKER& ctrl = PlvCtrlUndoMaker::Get();
    ctrl.newMoveText = &NewItem<CPlvUndoItemMoveText, IPlvUndoItemMoveText>;
    ctrl.newMakeCtrlList = &NewItem<CPlvUndoItemMakeCtrlList, IPlvUndoItemMakeCtrlList>;
    ctrl.newListProperty = &NewItem<CPlvUndoItemListProperty, IPlvUndoItemListProperty>;
}
