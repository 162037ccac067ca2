// What the portal manager's container serves besides paints and fast calls: pointer
// events, commands and the notify services its portal map names by operation.
#pragma once

#include <cstdint>

class CKwzParameterSet;
class MindDataset;

class VavoDodEventHandlerDelegate {
public:
    virtual ~VavoDodEventHandlerDelegate() = default;

    virtual int64_t onEventHandler(uint64_t eventID, uint64_t windowID, void* wParam, void* lParam) = 0;
    virtual int64_t onAxonHandler(uint64_t axonID, uint64_t windowID, void* wParam, void* lParam) = 0;
    // The command's parameter-set dialogue; finalize takes over the caller's reference.
    virtual int64_t onAxonOnInitialize(uint64_t axonID, uint64_t windowID, CKwzParameterSet& paramSet) = 0;
    virtual int64_t onAxonOnApply(uint64_t axonID, uint64_t windowID, const CKwzParameterSet& paramSet) = 0;
    virtual int64_t onAxonOnFinalize(uint64_t axonID, uint64_t windowID, CKwzParameterSet paramSet) = 0;
    // Whether the container serves the portal map's operation of that name.
    virtual bool respondsToOperation(const char* operation) const = 0;
    virtual int64_t performOperation(const char* operation, uint64_t portalID, MindDataset& dataset) = 0;
};
