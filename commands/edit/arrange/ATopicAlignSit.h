// Lines the selected topics up on the caret topic: left edges, centres or right edges
// (33099-33101), top edges, middles or bottom edges (33102-33104). Each topic gets the
// local offset that moves its edge onto the caret topic's; the layout keeps the rest.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class IKwzAxonManager;
struct tagAxonCtx;

class ATopicAlignSit : public TPlvAxon<ATopicAlignSit> {
public:
    // Enabled for two or more selected topics.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // False without a caret topic, or when a topic refuses its offset (those before keep
    // theirs); true with nothing selected.
    bool OnExecute(CKwzParameterSet& set) override;
};
