// The facade engine's handler of the shape table (id 264): finding, reserving and
// committing shape records and counting their references for the engine.
#pragma once

#include <cstdint>

#include "drawing/IPresentShapeHandler.h"
#include "drawing/records/PresentUncounted.h"

class CPresentShapeHandler : public PresentUncounted<IPresentShapeHandler> {
public:
    int32_t ReservedA() override { return 0; }
    int32_t ReservedB() override { return 0; }
    IPresentShape* GetShape(uint32_t id) override;
    uint32_t FindShape(IPresentShape* shape) override;
    uint32_t ReserveShape() override;
    uint32_t CommitShape(uint32_t id, IPresentShape* shape) override;
    void ReleaseShape(uint32_t id) override;
    void AddShapeRef(uint32_t id) override;
};
