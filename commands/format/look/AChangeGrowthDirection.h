// The growth direction of topics (34048 automatic, 34049-34051 map, 34052-34053 tree,
// 34054-34055 class, 34056-34058 org-chart). A topic whose direction changes family has
// its branch's manual layout cleared first, so that the new family lays it out afresh; the
// two sides of one family keep it.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class IKwzAxonManager;
struct tagAxonCtx;

class AChangeGrowthDirection : public TPlvAxon<AChangeGrowthDirection> {
public:
    // Enabled, except automatic on the central topic alone; selected for the entry whose
    // direction the selection has.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // The caret topic or every selected topic gets the direction; false for another
    // selection kind, without a caret topic, or when a topic refuses (those before keep it).
    bool OnExecute(CKwzParameterSet& set) override;
};
