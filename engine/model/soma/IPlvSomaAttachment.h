// The kind interface of an attachment item (IPlvSoma::GetKindInterface): the files it
// attaches, each a payload of the engine's binary-data manager with a path beside it.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class IPlvSomaAttachment : public IUnknown {
public:
    virtual int32_t GetFileCount() = 0;
    // 0 for an index outside the files.
    virtual uint32_t GetFileBinDataID(int32_t index) = 0;
    // Null for an index outside the paths.
    virtual const wchar_t* GetFilePath(int32_t index) = 0;
};
