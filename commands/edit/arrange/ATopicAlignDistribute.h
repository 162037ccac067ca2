// Spaces selected sibling topics evenly (33108): the selection is grouped by parent, with
// floating topics in a group of their own, and in every group of three or more the inner
// topics move so that the gaps between neighbouring branches are equal; the first and last
// topic of a group stay. Children of an org-chart topic are spaced side by side, all others
// one above the other.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class IKwzAxonManager;
struct tagAxonCtx;

class ATopicAlignDistribute : public TPlvAxon<ATopicAlignDistribute> {
public:
    // Enabled for three or more selected topics.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // False when no group of three or more could be spaced, or when any group refused
    // (overlapping branches, a topic refusing its offset); groups of fewer than three
    // are left alone.
    bool OnExecute(CKwzParameterSet& set) override;
};
