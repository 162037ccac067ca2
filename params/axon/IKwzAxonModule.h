// A command module: a named source of command-table rows grouped in categories.
#pragma once

#include <cstdint>
#include <vector>

#include "params/axon/IKwzAxon.h"

// One category of the command table.
struct AxonCategoryInfo {
    unsigned int uIndex;
    const wchar_t* pszName;
    std::vector<AxonInfo>* pAxons;  // may be null
};

// 1-based position of a walk; 0 means no position.
using AXONPOS = uint64_t;

class IKwzAxonModule {
public:
    // Stores a pointer that nothing reads; true.
    virtual bool SetOwner(void* owner) = 0;
    virtual const wchar_t* GetName() = 0;
    virtual AXONPOS GetFirstCategoryPosition() = 0;
    virtual AxonCategoryInfo* GetNextCategory(AXONPOS& position) = 0;
    virtual int32_t GetCategoryCount() = 0;
    virtual AXONPOS GetFirstAxonPosition() = 0;
    virtual AxonInfo* GetNextAxon(AXONPOS& position) = 0;
    // The first row with the id, in category order then row order; null when none.
    virtual AxonInfo* FindAxon(uint32_t id) = 0;

protected:
    ~IKwzAxonModule() = default;
};
