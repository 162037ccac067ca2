// Main topics under the central topic, inserted outside the undo history, for the
// command benchmarks that time a command over many topics.
#pragma once

#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "tests/commands/support/CommandWorld.h"

inline std::vector<CPlvNeuron*> BenchMainTopics(CommandWorld& world, int count)
{
    std::vector<CPlvNeuron*> topics;
    CPlvRootNerve* root = world.marker->_GetRootNerve();
    world.Unrecorded([&] {
        for (int i = 0; i < count; ++i)
            topics.push_back(root->_InsertNewNeuron(world.Central(), PLV_INSERTTOPIC_LAST_CHILD, nullptr));
        root->_UpdateLink();
        return true;
    });
    return topics;
}
