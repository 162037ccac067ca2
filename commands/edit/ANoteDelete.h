// Taking the notes off the caret topic or the selected topics (33072): hidden notes are
// shown and a pointer mode of the view ends first.
#pragma once

#include "params/axon/CKwzAxon.h"

class CKwzAxonState;

class ANoteDelete : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();
    // Enabled for several selected objects or a caret topic with a note.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
