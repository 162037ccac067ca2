/*
 * Walks a topic tree, parents before children, with a stack of its own instead of recursion, and
 * takes a range out of text editing.
 */
#include "commands/core/PlvTopicWalk.h"

#include <vector>

#include "commands/core/PlvAxonContext.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/range/CPlvRange.h"

void PlvForEachTopic(CPlvNeuron* first, bool intoCollapsed, const std::function<void(CPlvNeuron*)>& visit)
{
    std::vector<CPlvNeuron*> open;
    if (first != nullptr)
        open.push_back(first);
    std::vector<CPlvNeuron*> children;
    while (!open.empty()) {
        CPlvNeuron* topic = open.back();
        open.pop_back();
        // Collapse state and children are read after the visit, so the visitor's changes to them
        // shape the walk; the topic must outlive its visit.
        visit(topic);
        if (!intoCollapsed && topic->_GetCollapse())
            continue;
        children.clear();
        int32_t cursor = topic->HasChild() ? 1 : 0;
        while (CPlvNeuron* child = topic->GetNextChild(&cursor))
            children.push_back(child);
        // Pushed in reverse so that the first child is popped next: for A with children B and C
        // the order is A, B, B's descendants, C.
        open.insert(open.end(), children.rbegin(), children.rend());
    }
}

// The range must not be null; outside text editing the call does nothing.
void PlvLeaveTextEdit(CPlvRange* range)
{
    if (range->_GetEditMode() == PLV_EDITMODE_TEXT)
        range->_MoveTextCaret(0, PLVCARET_LEAVE_TEXT);
}
