// Where a callout chain ends: the first ancestor of a callout that is no callout.
#pragma once

#include "engine/model/tree/PlvBranchRect.h"

class CPlvNeuron;

// The first ancestor that is no callout is the central topic (a floating topic); false
// for no topic.
bool _IsHeadCallout(const CPlvNeuron* topic);
bool _IsFloatingCallout(const CPlvNeuron* topic);
