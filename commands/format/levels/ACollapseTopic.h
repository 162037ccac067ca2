// Collapsing and expanding the target topics: expand (33303; 33304 only in an edit mode),
// collapse (33307, in an edit mode) and collapse the map (33311: every main topic, the
// caret back on the central topic). A caret on the central or a floating topic acts on
// that topic's children instead.
#pragma once

#include "commands/core/TPlvAxon.h"

class ACollapseTopic : public TPlvAxon<ACollapseTopic> {
protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
