// The print panel: filled from the book's print information over the panel's last
// choices, and its choices written back to the book.
#pragma once

#include "commands/core/TPlvAxon.h"

class AMacPrinfInfo : public TPlvAxon<AMacPrinfInfo> {
protected:
    uint32_t OnGetSetID() override;
    bool OnInitialize(CKwzParameterSet& set) override;
    bool OnExecute(CKwzParameterSet& set) override;
};
