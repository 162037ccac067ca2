// Gives the selected topics the caret topic's width (33105), height (33106) or both
// (33107), marking their size as set by hand.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class IKwzAxonManager;
struct tagAxonCtx;

class ATopicAlignSize : public TPlvAxon<ATopicAlignSize> {
public:
    // Enabled for two or more selected topics.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // False when the caret topic's size cannot be read or a topic refuses the size;
    // true with nothing selected.
    bool OnExecute(CKwzParameterSet& set) override;
};
