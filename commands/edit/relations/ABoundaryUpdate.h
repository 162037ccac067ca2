// Boundary shapes (34255 to 34269 and 34226 to 34229): each id is one kind and line
// style. The caret topic or every selected topic but the central one gets a boundary of
// that shape, or its boundary takes it; selected boundaries take it. Hidden boundaries
// are shown first, also when the run then fails.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class CPlvMarker;
class CPlvNeuron;

class ABoundaryUpdate : public TPlvAxon<ABoundaryUpdate> {
public:
    // Disabled for the central topic alone; selected exactly when the current boundary
    // has the id's kind and line style.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // False without a caret topic, for text, object and relationship selections, and at
    // the first topic or boundary that refuses the shape (the ones before keep theirs).
    bool OnExecute(CKwzParameterSet& set) override;

private:
    static bool _ShapeTopic(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set);
    static bool _ShapeSelectedTopics(CPlvMarker* marker, CKwzParameterSet& set);
    static bool _ShapeSelectedBoundaries(CPlvMarker* marker, CKwzParameterSet& set);
};
