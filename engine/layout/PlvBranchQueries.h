// Where a callout chain ends: the first ancestor of a callout that is no callout; and
// which topics are topics proper.
#pragma once

#include "engine/model/tree/PlvBranchRect.h"

class CPlvNeuron;

// The first ancestor that is no callout is the central topic (a floating topic); false
// for no topic.
bool _IsHeadCallout(const CPlvNeuron* topic);
bool _IsFloatingCallout(const CPlvNeuron* topic);
// A topic proper: neither floating nor a callout (kind 0, and kinds above the callout that
// a newer file may hold). Only such a topic is stacked among its siblings, ends what a
// collapsed topic shows, and has a branch line (a floating topic stands alone, a callout
// is joined by its tail).
bool PlvIsOrdinaryTopic(const CPlvNeuron* topic);
