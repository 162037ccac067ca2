// Callout topics of boundaries and relationships: a boundary's callout beside the
// boundary on its summary side, a relationship's on the middle of its line, each with
// its tail point and the link back to its callout item. Works on the formatter of its
// run and keeps only the depth of the callouts it is placing.
#pragma once

#include <cstdint>

#include "engine/format/CPlvFormatter.h"

class CPlvNeuron;
class CPlvSomaCallout;

// Flags of the callout placing: link the callout topic to its item, place it, leave
// relationship callouts alone, start from layout offsets (0, 0).
inline constexpr int PLVCALLOUT_LINK = 0x1;
inline constexpr int PLVCALLOUT_PLACE = 0x2;
inline constexpr int PLVCALLOUT_SKIP_RELATIONSHIPS = 0x4;
inline constexpr int PLVCALLOUT_RESET_OFFSETS = 0x8;

class CPlvCalloutMapping {
public:
    using node_type = CPlvFormatter::node_type;

    explicit CPlvCalloutMapping(CPlvFormatter& formatter) : m_fmt(formatter) {}

    // The callouts of the topic's items, by their connect type.
    void _MapNeuronCallouts(CPlvNeuron* topic, int flags, const CKwzPoint* point);
    void _MapBoundaryCallout(CPlvSomaCallout* callout, CPlvNeuron* owner, int flags, const CKwzPoint* point);
    void _MapRelationshipCallout(CPlvSomaCallout* callout, CPlvNeuron* owner, int flags);
    // After the map's extent: the relationship callouts, the boundaries of callout
    // topics, and the callouts on those boundaries.
    void _MapCalloutNeurons();

private:
    // The callout topic's node among the main branches; null when it is none of them.
    node_type* _FindMainBranch(const CPlvNeuron* callout) const;

    CPlvFormatter& m_fmt;
    // How deep callouts placing their own callouts have gone: a damaged map whose
    // callouts name each other ends instead of recursing for ever.
    int m_depth = 0;
};
