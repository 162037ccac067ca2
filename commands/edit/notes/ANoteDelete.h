// Taking the notes off the caret topic or the selected topics (33072): hidden notes are
// shown and a pointer mode of the view ends first.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class ANoteDelete : public TPlvAxon<ANoteDelete> {
public:
    // Enabled for several selected objects or a caret topic with a note.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
