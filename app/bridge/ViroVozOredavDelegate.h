// What the engine bridge's delegate (the application object) offers the host callbacks:
// the host messages, the configuration and the sheet view of a window id.
#pragma once

#include <cstdint>

class Config;
class ViewInfoDelegate;

class ViroVozOredavDelegate {
public:
    virtual ~ViroVozOredavDelegate() = default;

    // A host message: its record or value behind the pointer, the window id as the word.
    virtual int64_t callback(uint32_t code, void* pointer, uint64_t word) = 0;
    virtual int64_t callbackDataset(uint32_t code, void* dataset) = 0;
    virtual Config* getCfg() = 0;
    // Null when no sheet view has the window id.
    virtual ViewInfoDelegate* viewFromWindowID(uint64_t windowID) = 0;
};
