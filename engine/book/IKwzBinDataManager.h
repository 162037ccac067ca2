// The counter of references to binary payloads (pictures, attachments and other
// embedded data) that binary-data parameter values go through.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IKwzShapeMapperCtx;

// Implemented by the engine's binary-data manager, which outlives every value that
// points to it: a value keeps a plain pointer and never adds a reference to the manager.
// Payload ids are 32-bit; id 0 names no payload. Every id stands for one reference.
class IKwzBinDataManager : public IUnknown {
public:
    // The instance UUID of the payload; the null GUID when there is none.
    virtual _GUID GetInstUUID(uint32_t id) = 0;
    // Adds one reference to the payload and answers the new id that holds it; 0 for id
    // 0 or an id that names nothing.
    virtual uint32_t AddRefData(uint32_t id) = 0;
    // A new payload with its own copy of the data; its id, or 0.
    virtual uint32_t CopyData(uint32_t id) = 0;
    // Drops the reference the id stands for; id 0 is ignored.
    virtual void ReleaseData(uint32_t id) = 0;
    // True for equal ids, for two ids of the same payload, and for two links whose
    // paths are equal ignoring the case of ASCII letters.
    virtual bool IsEquivalent(uint32_t a, uint32_t b) = 0;
    // Translates *id between memory and a file while a document is saved or loaded.
    // Saving without a mapper answers a new reference (AddRefData); loading without a
    // mapper keeps the id. Answers true.
    virtual bool MapID(IKwzShapeMapperCtx* mapper, uint32_t* id, bool saving) = 0;
    // Hands a payload to another binary-data context; answers false and changes nothing
    // where no such context exists.
    virtual bool TransferData(void* target, uint32_t* id, _GUID* identifier, uint32_t* value, bool saving) = 0;
    // Whether the transfer target shares this manager's payloads; false where transfer
    // contexts do not exist.
    virtual bool IsSameContext() = 0;
};
