// The document date field (%ddt): shows the current local date and time like the date
// field, but is brought up to date in fewer update modes, so it keeps the date it was
// last computed on.
#pragma once

#include "engine/text/field/CPlvFieldDate.h"

class CPlvFieldDocDate : public CPlvFieldDate {
public:
    static const PLVCTRLINFO s_ctrlInfo;

    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_ctrlInfo; }
    // Modes 1 and 4 compute; mode 2 only shows the placeholder of a template.
    uint32_t _Evaluate(CPlvRootNerveCtx* ctx, uint32_t mode, uint32_t value, CKwzStringW& out) override;
};
