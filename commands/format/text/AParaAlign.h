// Paragraph alignment (32871 justify, 32872 left, 32874 right, 32873 centre) of the
// selection's paragraphs through the paragraph handler.
#pragma once

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class AParaAlign : public TPlvAxon<AParaAlign> {
public:
    // Enabled; selected for the entry whose alignment the selection's paragraphs have, so
    // that its menu item shows the check mark.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
    // True when the paragraphs are aligned so (an alignment already set changes nothing);
    // false without a paragraph handler or when it refuses.
    bool OnExecute(CKwzParameterSet& set) override;
};
