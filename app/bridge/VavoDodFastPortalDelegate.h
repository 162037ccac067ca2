// What the portal manager's container serves of paints and fast calls.
#pragma once

#include <cstdint>

class CGraphicsContext;

class VavoDodFastPortalDelegate {
public:
    virtual ~VavoDodFastPortalDelegate() = default;

    virtual int64_t onPaint(uint64_t portalID, uint64_t windowID, CGraphicsContext* context) = 0;
    virtual int64_t onFastPortal(uint64_t portalID, uint64_t windowID, uint64_t param, void* pointer) = 0;
};
