#include "commands/edit/select/ASelectInvert.h"

#include <utility>
#include <vector>

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvPointerMode.h"
#include "commands/core/PlvTopicWalk.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"

namespace {

// Caret placements of the text selection: extend from the caret, move without extending.
constexpr uint32_t kPlaceExtend = 1;
constexpr uint32_t kPlaceMove = 2;
constexpr uint32_t kNotify = 1;

// A block selection survives the caret's move to the text's start: its ranges turn into
// their gaps, the text after the last one included; an ordinary one is dropped by the
// move, and the whole text becomes selected.
bool InvertText(CPlvRange* range)
{
    range->_MoveTextCaret(0, PLV_TEXTCARET_LIST_BEGIN);
    if (PlvGetSelKind(range) == PLV_SELKIND_TEXT) {
        std::vector<std::pair<tagPLVTEXTPOS, tagPLVTEXTPOS>> ranges;
        int32_t index = 0;
        void* handle = range->_GetFirstTextSel(&index, true);
        tagPLVTEXTPOS begin{};
        tagPLVTEXTPOS end{};
        while (handle != nullptr && range->_GetNextTextSel(&index, &handle, &begin, &end))
            ranges.emplace_back(begin, end);
        range->_CancelSelection();
        for (const auto& [from, to] : ranges) {
            range->_SetCaretTextPos(kPlaceExtend, &from, kNotify);
            range->_SetCaretTextPos(kPlaceMove, &to, kNotify);
        }
    }
    return range->_MoveTextCaret(PLV_TEXTCARET_EXTEND, PLV_TEXTCARET_LIST_END);
}

}  // namespace

bool ASelectInvert::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    if (marker == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT)
        return InvertText(range);
    if (range->_GetEditMode() == PLV_EDITMODE_NONE) {
        PlvEndPointerMode(marker);
        range->_EnterTopicEdit();
    }
    CPlvNeuron* caret = range->_GetSelCount() < 2 ? range->_GetNeuron() : nullptr;
    std::vector<CPlvNeuron*> selected;
    std::vector<CPlvNeuron*> unselected;
    PlvForEachTopic(marker->_GetHeadNeuron(), false, [&](CPlvNeuron* topic) {
        (topic == caret || range->_IsNeuronSelected(topic) ? selected : unselected).push_back(topic);
    });
    for (CPlvNeuron* topic : selected)
        range->_UnselectNeuron(topic);
    for (CPlvNeuron* topic : unselected)
        range->_PickNeuron(topic);
    return true;
}
