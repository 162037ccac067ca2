// Taking every icon marker off the caret topic or the selected topics (33053).
#pragma once

#include "commands/core/TPlvAxon.h"

class ARemoveAllIconMarker : public TPlvAxon<ARemoveAllIconMarker> {
protected:
    // True for a topic without markers, without a caret topic and for other selection
    // kinds; false at the first marker the controller refuses to delete (the ones before
    // stay deleted).
    bool OnExecute(CKwzParameterSet& set) override;
};
