// Callouts (33032): a callout topic as the first child of the caret topic or of every
// selected topic but the central one; for a selected boundary or relationship, a callout
// topic under the central topic linked to it by a callout connection on the item's topic.
// Hidden callouts are shown first.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;
class CPlvMarker;
class CPlvNeuron;
class CPlvRange;

class AInsertCallout : public TPlvAxon<AInsertCallout> {
public:
    // Disabled only for the central topic alone (outside a relationship selection).
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // True, nothing changed, without a caret topic and for a text or inline object
    // selection; false at the first callout or connection the controller refuses (the ones
    // made before stay in the run's undo step).
    bool OnExecute(CKwzParameterSet& set) override;

private:
    static bool _InsertOnTopics(CPlvMarker* marker, CKwzParameterSet& set);
    // Ends with the caret on the new callout when it was the only selected item.
    static bool _InsertOnItems(CPlvMarker* marker, CKwzParameterSet& set);
};
