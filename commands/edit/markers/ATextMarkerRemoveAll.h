// Every text marker taken off the caret topic or the selected topics (33056).
#pragma once

#include "commands/core/TPlvAxon.h"

class ATextMarkerRemoveAll : public TPlvAxon<ATextMarkerRemoveAll> {
protected:
    // True for topics without text markers, without a caret topic and for other selection
    // kinds; false at the first text marker the controller refuses to delete (the ones
    // before stay deleted).
    bool OnExecute(CKwzParameterSet& set) override;
};
