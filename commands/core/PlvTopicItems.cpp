/*
 * Finds the topics and attached items that commands work on, and deletes the items of one control
 * id. Item lookup and deletion both use ItemsOf, which gathers a topic's items into a vector
 * before anything is done with them, while PlvGetTargetTopics decides from the selection mode
 * which topics are meant. A title is read by way of its text box and PlvGetSomaText, and so shares
 * the command data store's buffer.
 */
#include "commands/core/PlvTopicItems.h"

#include "commands/core/CPlvAxonDataStore.h"
#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvSomaText.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

namespace {

// The topic's items of the control id (0: every kind) in order.
std::vector<CPlvSomaComponent*> ItemsOf(CPlvNeuron* topic, uint32_t ctrlID)
{
    std::vector<CPlvSomaComponent*> items;
    // _GetNextSoma moves the cursor on, and 0 ends the loop; a null item is skipped without ending
    // it.
    for (int32_t cursor = topic->_GetSomaIndex(ctrlID); cursor != 0;)
        if (CPlvSomaComponent* item = topic->_GetNextSoma(&cursor, ctrlID))
            items.push_back(item);
    return items;
}

}  // namespace

bool PlvIsCentralTopic(const CPlvNeuron* topic)
{
    return topic != nullptr && topic->_GetParentNeuron() == nullptr;
}

CPlvCtrl* PlvGetSomaCtrl(IPlvSoma* item)
{
    // The cast gives null both for a null item and for one that is not a CPlvSoma.
    return dynamic_cast<CPlvSoma*>(item);
}

CPlvCtrl* PlvGetTopicTextBox(CPlvNeuron* topic)
{
    return PlvGetTopicSoma(topic, PLVCTRLID_TEXTBOX);
}

CPlvCtrl* PlvGetTopicSoma(CPlvNeuron* topic, uint32_t ctrlID)
{
    // ItemsOf would read 0 as every kind, so it is refused instead of being answered with whatever
    // item comes first.
    if (topic == nullptr || ctrlID == 0)
        return nullptr;
    const std::vector<CPlvSomaComponent*> items = ItemsOf(topic, ctrlID);
    return items.empty() ? nullptr : items.front();
}

const wchar_t* PlvGetTopicText(IPlvMarker* marker, CPlvNeuron* topic)
{
    CPlvCtrl* textBox = PlvGetTopicTextBox(topic);
    return textBox != nullptr ? PlvGetSomaText(*PlvGetAxonDataStore(), textBox, marker) : nullptr;
}

std::vector<CPlvNeuron*> PlvGetTargetTopics(CPlvRange* range)
{
    std::vector<CPlvNeuron*> topics;
    if (range == nullptr)
        return topics;
    switch (range->_GetSelectionMode() & PLV_SELKIND_MASK) {
        case 0:
            if (CPlvNeuron* caret = range->_GetNeuron())
                topics.push_back(caret);
            break;
        case PLV_SELKIND_TOPIC:
            for (int32_t i = 0, count = range->_GetSelCount(); i < count; ++i)
                if (CPlvNeuron* topic = range->_GetSelectedNeuron(i))
                    topics.push_back(topic);
            break;
        default: break;
    }
    return topics;
}

bool PlvDeleteSomasOfType(IPlvMarker* marker, uint32_t, uint32_t ctrlID)
{
    auto* controller = PlvGetController(marker);
    // Refusing 0 matters here, as ItemsOf would otherwise hand over items of every kind for
    // deletion.
    if (controller == nullptr || ctrlID == 0)
        return false;
    // Topics and items are gathered before the first deletion, so no cursor walks a list that is
    // being changed. Each item is tested with 1 and then deleted with 0 before the next one is
    // tested.
    for (CPlvNeuron* topic : PlvGetTargetTopics(controller->_GetRange()))
        for (CPlvSomaComponent* item : ItemsOf(topic, ctrlID))
            if (!controller->_DeleteCtrl(1, item) || !controller->_DeleteCtrl(0, item))
                return false;
    return true;
}
