// Where a callout chain ends: the first ancestor of a callout that is no callout; and
// which topics have a branch line of their own.
#pragma once

#include "engine/model/tree/PlvBranchRect.h"

class CPlvNeuron;

// The first ancestor that is no callout is the central topic (a floating topic); false
// for no topic.
bool _IsHeadCallout(const CPlvNeuron* topic);
bool _IsFloatingCallout(const CPlvNeuron* topic);
// A floating topic stands alone and a callout is joined by its tail: neither has a branch
// line, so neither has branch-line points to place or to move.
bool _HasBranchLine(const CPlvNeuron* topic);
