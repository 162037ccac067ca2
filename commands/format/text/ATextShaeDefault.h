// Topic text back to its topic master's character and paragraph formats (32787): the
// caret topic's text (or, in text editing, the selected text or the caret's format), or
// every selected topic's text each from its own master.
#pragma once

#include "commands/core/TPlvAxon.h"

class ATextShaeDefault : public TPlvAxon<ATextShaeDefault> {
protected:
    // False for other selections, without a caret topic, and at the first topic that
    // cannot be reset (the ones before stay reset in the run's undo step).
    bool OnExecute(CKwzParameterSet& set) override;
};
