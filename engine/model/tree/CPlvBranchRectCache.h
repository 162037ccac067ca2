// The branch rectangles one layout run has measured, kept until something they were
// measured from moves. A deep map is measured again at every nesting level of its
// layout; with the rectangles of the branches below kept, each level only measures what
// changed since.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/model/tree/CPlvNeuronTree.h"
#include "foundation/CKwzRect.h"

class CPlvNeuron;

class CPlvBranchRectCache {
public:
    using node_type = CPlvNeuronTreeT::node_type;

    // One measured rectangle of a node's children: the walk's flags and extra margin,
    // whether a child was taken, and the rectangle the walk answered.
    struct Entry {
        uint32_t flags = 0;
        int64_t extra = 0;
        bool answer = false;
        CKwzRect rect;
    };

    // Starts keeping rectangles for a run over the tree in the view under the show/hide
    // word; what an earlier run kept is forgotten. The topics' boxes, kinds, collapse
    // states and boundaries are taken as fixed until _Stop; offsets may change, each
    // change told through _Moved.
    void _Start(const CPlvNeuronTreeT* tree, int32_t view, uint32_t showHide);
    // Ends the run: nothing is kept or served until the next _Start.
    void _Stop();
    // Off, runs keep nothing and every walk measures again: the plain measuring that
    // benchmarks and tests compare the kept rectangles against.
    void _SetEnabled(bool enabled) { m_enabled = enabled; }
    // Whether a walk in the view under the word may use what is kept.
    bool _Serves(int32_t view, uint32_t showHide) const
    {
        return m_tree != nullptr && view == m_view && showHide == m_showHide;
    }
    const Entry* _Find(const node_type* node, uint32_t flags, int64_t extra) const;
    void _Keep(const node_type* node, uint32_t flags, int64_t extra, bool answer, const CKwzRect& rect);
    // The topic's offset changed: what its own children's rectangle (a collapsed topic
    // answers its box) and every branch above it held is forgotten. A caller that holds
    // the topic's node passes it and spares the lookup.
    void _Moved(const CPlvNeuron* topic, const node_type* node = nullptr);

private:
    // Rectangles of one node under the few flag sets the passes measure with; the oldest
    // gives way when a further set is kept.
    struct Slot {
        std::array<Entry, 4> entries;
        uint8_t count = 0;
        uint8_t next = 0;
    };

    bool m_enabled = true;
    const CPlvNeuronTreeT* m_tree = nullptr;
    int32_t m_view = -1;
    uint32_t m_showHide = 0;
    std::unordered_map<const node_type*, Slot> m_slots;
};
