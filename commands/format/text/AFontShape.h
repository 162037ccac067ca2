// Bold, italic, underline and strikethrough (32780 to 32783): switched on for a selection
// that is not all of it (a partly bold selection becomes bold), off for one that is.
#pragma once

#include "commands/core/TPlvAxon.h"

class AFontShape : public TPlvAxon<AFontShape> {
protected:
    // The selection's agreed character properties with the one item switched, applied
    // through the character handler; false without a handler or properties.
    bool OnExecute(CKwzParameterSet& set) override;
};
