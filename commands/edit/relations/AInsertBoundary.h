// The boundary button (33080): it only answers its state; boundaries are made by the
// boundary shape commands.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class CKwzAxonState;

class AInsertBoundary : public TPlvAxon<AInsertBoundary> {
public:
    // Disabled for the central topic alone.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
};
