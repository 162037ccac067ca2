// Inserting a sibling after the focused topic and leaving the caret on the parent
// (33087): the new topic takes its neighbours' look, and the parent stays focused for the
// next insertion.
#pragma once

#include "commands/core/TPlvAxon.h"

class AInsertTopicSelectionParent : public TPlvAxon<AInsertTopicSelectionParent> {
protected:
    uint32_t OnGetSetID() override;
    // False without a focused topic, when the insertion or the format step fails.
    bool OnExecute(CKwzParameterSet& set) override;
};
