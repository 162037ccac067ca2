// The boundary button (33080): it only answers its state; boundaries are made by the
// boundary shape commands.
#pragma once

#include <cstdint>

#include "params/axon/CKwzAxon.h"

class CKwzAxonState;

class AInsertBoundary : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();
    // Disabled for the central topic alone.
    static bool _UpdateState(IKwzAxonManager* manager, const tagAxonCtx* ctx, CKwzAxonState* state);

protected:
    uint32_t OnGetSetID() override;
};
