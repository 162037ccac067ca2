// Drawing a relationship with the pointer (33077, and 33349 to 33352 choosing the line
// shape): the selection and any pointer mode end, text editing ends, hidden relationships
// are shown, and the view enters relationship drawing with the host's hint. The chosen
// shape is kept in the engine's site, so that 33077 draws with the last one chosen.
#pragma once

#include "commands/core/TPlvAxon.h"

class AInsertRelationship : public TPlvAxon<AInsertRelationship> {
protected:
    // False without a view to draw in.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    // The line shape of the id: its own, or for 33077 the one kept (-1 when none is).
    int32_t _ChooseLineShape() const;
};
