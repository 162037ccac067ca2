// What the portal manager's container serves besides paints and fast calls: pointer
// events, commands and the notify services its portal map names by operation.
#pragma once

#include <cstdint>

class MindDataset;

class VavoDodEventHandlerDelegate {
public:
    virtual ~VavoDodEventHandlerDelegate() = default;

    virtual int64_t onEventHandler(uint64_t eventID, uint64_t windowID, void* wParam, void* lParam) = 0;
    virtual int64_t onAxonHandler(uint64_t axonID, uint64_t windowID, void* wParam, void* lParam) = 0;
    // Whether the container serves the portal map's operation of that name.
    virtual bool respondsToOperation(const char* operation) const = 0;
    virtual int64_t performOperation(const char* operation, uint64_t portalID, MindDataset& dataset) = 0;
};
