// Walking a map's topics in tree order for the commands that select or change many of
// them, with an explicit work list so that a deep chain costs no stack.
#pragma once

#include <functional>

class CPlvNeuron;
class CPlvRange;

// Each topic from the first in tree order, children after their parent; with
// intoCollapsed false the children of a collapsed topic are left out.
void PlvForEachTopic(CPlvNeuron* first, bool intoCollapsed, const std::function<void(CPlvNeuron*)>& visit);
// Ends text editing for the topic or item that held the text; nothing outside it.
void PlvLeaveTextEdit(CPlvRange* range);
