// The topic sort's run: puts the child topics of a topic into the order of their keys
// through the editing controller's recorded swaps.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/edit/sort/CKeyObject.h"
#include "engine/edit/sort/CSortHandler.h"
#include "engine/model/tree/CPlvNeuronTree.h"

class CPlvMarker;
class CPlvNeuron;

// What the text scan that reads a topic's text takes into its runs: tabs, line breaks,
// paragraph ends and optional hyphens (the text comparison passes over some of them).
inline constexpr uint32_t PLVSORT_TEXT_ENTER_MASK = 0xC1002600;

class CTopicSortHandler : public CSortHandler {
public:
    // One position among the sorted children: the key whose topic stands there now and
    // the tree node of the position.
    struct ORIGINAL_DATA {
        CKeyObjectTopic* m_key = nullptr;
        CPlvNeuronTreeT::iterator m_node;
    };

    using CSortHandler::CSortHandler;

    // The sort of the options' range on the controller (the sort's own controller, whose
    // caret and selection it moves): range 0 every level below the central topic, range
    // 2 the central topic's levels down to the range level, otherwise below each
    // selected topic or, with nothing selected, the caret topic. False when range 0 or 2
    // sorts nothing at the central topic, or with no topic to start from.
    bool _SortTopics(CPlvMarker& controller) const;

    // Sorts the ordinary children of topic (floating and callout topics keep their
    // places) by the keys, then, while depth is not 0, the children of each of them; with
    // range 2 every level takes one from depth. False when fewer than two ordinary
    // children are left (nothing below is sorted then) or the keys cannot be built.
    bool _SortChildren(CPlvMarker& marker, CPlvNeuron* topic, int32_t depth) const;

    // Reads the value of the key of the kind for topic into the record: kinds 0 to 7 the
    // first text run of the topic's first paragraph (borrowed from the paragraph; no text
    // when it has none); 8 to 11 the colour of the text at the start of the title or of
    // the topic shape's solid fill, resolved through the sheet's theme colours (else the
    // missing value); later kinds through PlvMakeItemKey. Moves the controller's caret.
    // False when no value was found.
    bool _MakeTopicKey(CPlvMarker& controller, CPlvNeuron& topic, CKeyObjectTopic& record, const tagSorgKey& key) const;

    // Swaps the topics so that position p holds the topic of sorted[p]. data[q] names the
    // key whose topic stands at q, and each key's original index its current position;
    // both are kept current after every swap. A swap the controller refuses leaves both
    // positions as they were and the walk goes on. Marks the map for layout; false when
    // a swap was refused.
    bool _ReorderTopics(CPlvMarker& marker, std::span<CKeyObjectTopic> sorted, std::vector<ORIGINAL_DATA>& data) const;

private:
    // Sorts the ordinary children of topic, which children receives in their order before
    // the sort; false when fewer than two are left or the keys cannot be built.
    bool _SortLevel(CPlvMarker& marker, CPlvNeuron* topic, std::vector<CPlvNeuron*>& children) const;
};
