// The rectangle a placed branch covers in a view, with the boundaries of its topics: the
// layout measures branches with it and a topic answers its branch rectangle from it.
// Also the stop filter of a two-sided pass and the small node queries the walks share.
#pragma once

#include <cstdint>

#include "engine/model/tree/CPlvNeuronTree.h"
#include "foundation/CKwzRect.h"

class CPlvBranchRectCache;
class CPlvNeuron;
class CPlvSoma;

// Stop flags under which the walk takes the children before the stop topic (else the
// stop topic and the children after it).
inline constexpr uint32_t PLVSTOP_BEFORE = 0x20;
inline constexpr uint32_t PLVSTOP_BEFORE_VERT = 0x200;

// Flags of _GetBranchBoundRect: a collapsed parent counts itself, collapsed children do
// not pass that on, callouts of the first level left out, no boundary margins, the sizes
// added up instead of united, and a collapsed parent's list ends at its first topic
// (what it still shows are the callouts before it).
inline constexpr uint32_t PLVBRANCH_COLLAPSE = 0x1;
inline constexpr uint32_t PLVBRANCH_NO_COLLAPSE_BELOW = 0x2;
inline constexpr uint32_t PLVBRANCH_NO_CALLOUTS = 0x4;
inline constexpr uint32_t PLVBRANCH_NO_MARGINS = 0x10;
inline constexpr uint32_t PLVBRANCH_SIZES = 0x20;
inline constexpr uint32_t PLVBRANCH_SHOWN = 0x40;

// The topic of a node of the map's tree; null for the root node or no node.
CPlvNeuron* PlvNodeNeuron(const CPlvNeuronTreeT::node_type* node);
bool PlvIsCallout(const CPlvNeuron* topic);
// The topic's boundary item; null without one.
CPlvSoma* PlvBoundaryItem(const CPlvNeuron* topic);

// 0 takes the topic, 1 passes over it, 2 ends the walk; the slot is cleared when the walk
// reaches the stop topic and takes it and what follows.
int _TestStopNeuron(const CPlvNeuron* topic, CPlvNeuron** stop, uint32_t stopFlags);
// Grows the rectangle on every side by the topic's boundary margin plus extra; nothing
// without a boundary.
void _InflateByBoundary(CPlvNeuron* topic, CKwzRect& rect, int64_t extra);
// The rectangle the node's children cover in the view, each with its branch and
// boundary; false when no child was taken. Walks with a work list, not the call stack.
// With a cache that serves the view, branches it holds are not walked again and the
// branches walked are kept in it (a list walked under a stop filter is not).
bool _GetBranchBoundRect(int32_t view, uint32_t showHide, CKwzRect* out, int unused,
                         const CPlvNeuronTreeT::node_type* node, uint32_t flags, int64_t extra, CPlvNeuron* stop,
                         uint32_t stopFlags, CPlvBranchRectCache* cache = nullptr);
