// The steps after a view's growth mapping: the extent of the whole map and of what the
// view shows, the page fitted to the map in quarter steps of an A3 sheet, and the
// touch-mapped topics turned back into local offsets. Works on the formatter of its run
// and keeps nothing between calls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/format/CPlvFormatter.h"
#include "foundation/CKwzRect.h"

class CPlvNeuron;

// A rectangle grown by parts of the map; it starts empty, and an empty part adds
// nothing, so that a hidden item never pulls the extent to the origin.
class CPlvMapExtent {
public:
    void Add(const CKwzRect& rect);
    void Add(const CKwzPoint& point);
    bool IsEmpty() const { return m_empty; }
    // (0, 0, 0, 0) while empty.
    CKwzRect Get() const { return m_empty ? CKwzRect(0, 0, 0, 0) : m_rect; }

private:
    CKwzRect m_rect{0, 0, 0, 0};
    bool m_empty = true;
};

class CPlvMapFinishing {
public:
    using node_type = CPlvFormatter::node_type;

    explicit CPlvMapFinishing(CPlvFormatter& formatter) : m_fmt(formatter) {}

    // The shown map in view: the central topic's box, its items and every shown branch;
    // empty when the central topic is hidden.
    CKwzRect _GetMapExtent(int32_t view);
    // Grows the extent by the node's children and their shown branches; a collapsed
    // parent (state 2 or 3) adds its collapse mark instead of its topic children.
    void _UnionChildrenExtent(node_type* node, int state, CPlvMapExtent& extent, int32_t view);
    // Whether a collapsed parent (state 2 or 3) ends its list of shown children at the
    // topic child: its collapse mark then joins the extent instead.
    bool _CutsShownList(node_type* node, int state, CPlvNeuron* child, CPlvMapExtent& extent, int32_t view);
    // One walk of the map: every topic's box and items into the whole extent, with its
    // relationships placed; the shown topics' boxes into the shown extent (as
    // _GetMapExtent takes them, less the callout branches of the central topic), and the
    // shown topics with boundaries or relationships into shownItems. Answers the count of
    // topics.
    int32_t _UnionMapExtents(CPlvNeuron* head, CPlvMapExtent& whole, CPlvMapExtent& shown,
                             std::vector<CPlvNeuron*>& shownItems);
    // The topic's boundary and relationship points (only shown ones when asked).
    void _UnionSomaExtent(CPlvNeuron* topic, CPlvMapExtent& extent, int32_t view, bool shownOnly);
    // The rectangle of the topic's boundary points grown by its line and margin; empty
    // while boundaries are hidden, and for a rectangle or summary of more than 4 points.
    CKwzRect _GetBoundaryExtent(CPlvNeuron* topic);
    // Every topic of the callout branches below the node, with their items.
    void _UnionCalloutBranchExtent(node_type* node, CPlvMapExtent& extent);
    // The paper size for the extent: A3 for an empty map, else the content size grown or
    // shrunk in quarter steps of A3 on each axis; false when no page is fitted.
    bool _FitPageSize(int32_t* width, int32_t* height, const CKwzRect& extent, int32_t count);
    // The fitted paper and the extent's size to the sheet and the nerve; the views
    // scroll back to the origin, or to their host's scroll point when it has one.
    void _ApplyPageSize(int32_t width, int32_t height, const CKwzRect& extent);
    // The whole-map extent, the page fitted when its size changed, and the nerve's
    // offsets and shown extent.
    void _FinishMapping();
    // Local offsets from the positions set directly on touch-mapped topics.
    void _ResolveTouchMapping();
    // Dragged topics snapped to the spacing of two siblings, by their snapping mode.
    void _ResolveTouchSnapping();
    // Moves the topic's local offsets across its growth axis so that it keeps the gap of
    // its neighbours a and b (in sibling order), by its snapping mode.
    void _SnapNeuron(int32_t view, CPlvNeuron* topic, CPlvNeuron* first, CPlvNeuron* second);
    // Connection sites, control-point offsets and the curve's points of every
    // relationship the topic begins, for the view being laid out.
    void _MapRelationships(CPlvNeuron* topic);
    // The topic box of a topic in the view: its outer box at its place, with half its line.
    CKwzRect _GetTopicBox(CPlvNeuron* topic, int32_t view);

private:
    CPlvFormatter& m_fmt;
};
