// The line shape of the selected relationships: 34129 Bezier, 34130 straight, 34131
// angled, 34132 curved; the menu shows the shape of the first selected relationship.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class IKwzAxonManager;
struct tagAxonCtx;

class ARelationshipShapeChange : public TPlvAxon<ARelationshipShapeChange> {
public:
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // False for a selection of another kind, or at the first selected item that is no
    // relationship or refuses the shape (those before keep theirs).
    bool OnExecute(CKwzParameterSet& set) override;
};
