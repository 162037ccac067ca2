// A relationship between two selected topics (33129): from the first selected to the
// second, bezier-shaped and in front as a drawn one is; the new relationship ends up
// selected.
#pragma once

#include "commands/core/TPlvAxon.h"

class ADirectInsertRelationship : public TPlvAxon<ADirectInsertRelationship> {
protected:
    // False, nothing changed, unless exactly two topics are selected, and when the
    // controller refuses the relationship.
    bool OnExecute(CKwzParameterSet& set) override;
};
