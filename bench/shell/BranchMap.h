// A map for the shell benchmarks: a central topic with a number of branches, each
// holding a number of subtopics, in a nerve of its own. Answers the last topic made.
#pragma once

#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"

inline CPlvNeuron* GrowBranchMap(CPlvRootNerve& nerve, int branches, int perBranch)
{
    nerve._Init(nullptr, nullptr);
    CPlvRootNerveCtx* ctx = nerve._GetRootNerveCtx();
    CPlvNeuron* head = nerve._GetHeadNeuron();
    CPlvNeuron* last = head;
    for (int i = 0; i < branches; ++i) {
        CPlvNeuron* branch = nerve._CreateNeuron();
        nerve._GetTree()._Insert(ctx, head, branch, 2);
        for (int k = 0; k < perBranch; ++k) {
            last = nerve._CreateNeuron();
            nerve._GetTree()._Insert(ctx, branch, last, 2);
        }
    }
    nerve._UpdateLink();
    return last;
}
