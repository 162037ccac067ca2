// Inserting a topic next to the focused one: a sibling after it (33024, 33025) or its last
// child (33028, 33029, which first expand a collapsed topic). The new topic takes its
// parent's font faces and its previous neighbour's format; the set of the run initialises
// it. Any selection is dropped first.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class AInsertTopic : public TPlvAxon<AInsertTopic> {
public:
    // The sibling ids: disabled on the central, a floating and a callout topic, and without
    // a focused topic.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // A sibling on the central, a floating or a callout topic inserts nothing and answers
    // true; otherwise the insertion's answer (the format step's is not read).
    bool OnExecute(CKwzParameterSet& set) override;
};
