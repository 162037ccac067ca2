// Re-applying a topic's place-derived state after its parent changed.
#pragma once

class CPlvNeuron;
class CPlvRootNerveCtx;

// The topic takes its level and node level from its parent topic: one deeper. A topic
// without a parent topic is left as it is.
void _ModifyTopicMasterNeuron(CPlvRootNerveCtx* ctx, CPlvNeuron* topic);
