// Taking the pictures off the caret topic or the selected topics (33069): hidden pictures
// are shown and a pointer mode of the view ends first.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class ASomaPictureDelete : public TPlvAxon<ASomaPictureDelete> {
public:
    // Enabled for several selected objects or a caret topic with a picture.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
