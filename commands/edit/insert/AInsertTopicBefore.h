// Inserting a topic in front of the focused one (33026), or in front of each selected
// topic with the selection kept. The new topic takes its parent's font faces and the
// format of the topic it precedes.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class AInsertTopicBefore : public TPlvAxon<AInsertTopicBefore> {
public:
    // Enabled with at most one object selected and an ordinary, non-central topic focused;
    // the rule of AInsertTopicParent too.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // False for other selections, without a focused topic, and at the first insertion or
    // format step that fails.
    bool OnExecute(CKwzParameterSet& set) override;
};
