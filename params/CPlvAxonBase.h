// The application's command module, whose categories are the application's command
// table.
#pragma once

#include "params/CKwzAxonModule.h"

class CPlvAxonBase : public CKwzAxonModule {
public:
    CPlvAxonBase() : CKwzAxonModule(L"CPlvAxonBase") {}
    ~CPlvAxonBase() override = default;
};

// The one process-wide instance, made on first use.
CPlvAxonBase* PlvGetAxonBase();
