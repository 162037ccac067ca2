// Taking the hyperlinks off the caret topic or the selected topics (33066): hidden
// hyperlinks are shown and a pointer mode of the view ends first.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class ADeleteHyperlink : public TPlvAxon<ADeleteHyperlink> {
public:
    // Enabled for several selected objects or a caret topic with a hyperlink.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    bool OnExecute(CKwzParameterSet& set) override;
};
