// Callout balloon shapes (34235 rounded, 34236 rectangular, 34237 elliptic): the caret
// callout topic or every selected callout topic takes the id's shape.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class CPlvMarker;
class CPlvNeuron;

class ACalloutShapeChange : public TPlvAxon<ACalloutShapeChange> {
public:
    // Disabled for a caret topic that is not a callout when nothing is selected; selected
    // when the topic information reads the id's shape.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // True when a topic changed: false when no target is a callout or every one already
    // has the shape, and for other selection kinds.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    static bool _ShapeCallout(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set, uint32_t catalogue);
};
