/*
 * Turns a range's topics or text selection records into stretches of text and hands them to the
 * caller's function in order until one answers false. A separate helper marks the owner of a list
 * for re-layout. The walks keep no state between calls and widen only their own copies of the
 * positions, so the selection itself stays as it was.
 */
#include "engine/edit/PlvTextHandlerWalks.h"

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/select/range/CPlvNeuronSelMan.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvListPos.h"

namespace {

// The whole text of the topic: false when it has none.
bool WalkTopicText(CPlvNeuron* topic, const PLVTEXTSTRETCH& walk)
{
    CPlvList* list = topic != nullptr ? topic->_GetMainTextList() : nullptr;
    CKwzPara* head = list != nullptr ? list->_GetHeadPara() : nullptr;
    if (head == nullptr)
        return false;
    CKwzPara* last = list->_GetLastPara();
    // One stretch covers all paragraphs of the list, from cell 0 of the first to the cell count of
    // the last.
    return walk(CPlvListPos(list, head, 0), CKwzParaPos(last, last->_GetCharCount()));
}

}  // namespace

bool PlvWalkTopicTexts(CPlvRange& range, bool wholeTopics, bool resumeMapping, const PLVTEXTSTRETCH& walk)
{
    bool result = false;
    CPlvNerve* nerve = nullptr;
    if (wholeTopics) {
        CPlvNeuronSelMan<6>* selection = range._GetNeuronSelMan(false);
        const int32_t count = selection != nullptr ? selection->_GetItemCount() : 0;
        result = true;
        for (int32_t i = 0; i < count && result; ++i) {
            CPlvTopicPos2 pos;
            if (!selection->_GetTopicSel(i, &pos))
                continue;
            nerve = pos._GetNervePos()._GetNerve();
            // A topic without text answers false and so ends the walk as a refusing stretch does.
            // A record whose position cannot be read is skipped and leaves the answer alone.
            result = WalkTopicText(selection->_GetSelNeuron(i), walk);
        }
    } else {
        nerve = range._GetTopicPos()->_GetNervePos()._GetNerve();
        result = WalkTopicText(range._GetNeuron(), walk);
    }
    // This runs even when a stretch answered false, and it looks only at the map of the last topic
    // reached.
    if (resumeMapping && nerve != nullptr && nerve->_HasSuspendedMapping())
        nerve->_ClearSuspendedMapping(0);
    return result;
}

bool PlvWalkTextSelection(CPlvRange& range, bool wholeParas, const PLVTEXTSTRETCH& walk)
{
    CPlvSelMan* selection = range._GetSelMan(1);
    const int32_t count = selection != nullptr ? selection->_GetItemCount() : 0;
    bool result = true;
    for (int32_t i = 0; i < count; ++i) {
        PLVTEXTSEL piece;
        if (!selection->_GetTextSel(i, &piece) || piece.start._GetPara() == nullptr || piece.end._GetPara() == nullptr)
            continue;
        CPlvListPos from = piece.start;
        CKwzParaPos to(piece.end._GetPara(), piece.end._GetPos());
        CKwzParaPos last;
        last._SetEndPos(to._GetPara());
        // Each end is widened on its own: a selection from cell 3 to the paragraph's end keeps its
        // start at cell 3 and only its end moves to the cell count.
        if (wholeParas || from._IsBufBegin())
            from._SetPos(0);
        if (wholeParas || to._GetPos() >= last._GetPos())
            to._SetPos(to._GetPara()->_GetCharCount());
        result = walk(from, to);
        if (!result)
            break;
    }
    return result;
}

void PlvInvalidateListOwner(CPlvList* list)
{
    CPlvCtrl* parent = list != nullptr ? list->_GetParentCtrl() : nullptr;
    if (parent == nullptr)
        return;
    if (CPlvNeuron* topic = parent->_GetOwnerNeuron())
        topic->_SetInvalidFlags(2, true);
    if (parent->_GetCtrlID() == PLVCTRLID_TEXTBOX)
        return;
    if (auto* item = dynamic_cast<CPlvSoma*>(parent)) {
        item->_SetHasInvalidPlacement(true);
        item->_SetHasInvalidSize(true);
    }
}
