// A topic information context: the layout and look values of topics (size, margins,
// topic shape and branch-line catalogs, growth direction, outline, offsets, spacings,
// picture placement, text wrap), each id with a state (PLVINFO_ states), exchanged
// between the selected topics and a parameter set of type 538. The topic information
// observer merges the selected topics into one, writes it into its set, and reads a set
// into one to preview it. The contexts are made by the installed maker, which the
// editing controller installs with its own maker.
#pragma once

#include <cstdint>

#include "foundation/KwzSlot.h"

class CPlvNeuron;
class IKwzParameterSet;

class IPlvTopicInfoCtx {
public:
    // Empties the set and writes every specified id; false when a write fails.
    virtual bool _GetProperty(IKwzParameterSet* set) = 0;
    // Reads the ids a preview takes from the set, each becoming specified; nothingFound
    // when none was found. False when the set cannot be read.
    virtual bool _SetProperty(IKwzParameterSet* set, bool* nothingFound) = 0;
    // Writes the specified ids a preview takes into the topic and marks it for re-layout.
    virtual void _ApplyToTopic(CPlvNeuron* topic) = 0;
    // Merges the topic's values: an unset id takes the topic's, a specified one that
    // differs becomes mixed.
    virtual void _MergeFromTopic(CPlvNeuron* topic) = 0;
    virtual void _SetTags(uint8_t state) = 0;
    virtual bool _IsSpecified(uint32_t id) const = 0;
    virtual ~IPlvTopicInfoCtx() = default;
};

// A context with every id in the state, or one holding the topic's values, every id
// specified; null when it cannot be made. The caller deletes it.
struct PLVTOPICINFOCTXMAKER {
    IPlvTopicInfoCtx* (*make)(uint8_t state) = nullptr;
    IPlvTopicInfoCtx* (*makeFrom)(CPlvNeuron* topic) = nullptr;
};

// The installed maker; empty until one is installed.
struct PlvTopicInfoCtxMaker : KwzSlot<PLVTOPICINFOCTXMAKER, PlvTopicInfoCtxMaker> {};
