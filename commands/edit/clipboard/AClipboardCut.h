// Cut (32816): a copy, then the delete key's deletion in the same undo step, which also
// gives the selection back when undone.
#pragma once

#include "commands/core/TPlvAxon.h"

class AClipboardCut : public TPlvAxon<AClipboardCut> {
protected:
    // A refused deletion answers false after the content was copied.
    bool OnExecute(CKwzParameterSet& set) override;
};
