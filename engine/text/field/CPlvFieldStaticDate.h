// The static date field (%dts): a fixed date or a date preset, described by its code.
#pragma once

#include "engine/text/field/CPlvFieldCtrl.h"

class CPlvFieldStaticDate : public CPlvFieldCtrl {
public:
    static const PLVCTRLINFO s_ctrlInfo;

    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_ctrlInfo; }
    // Modes 1 and 4 write the date (a template's placeholder in a template); mode 5
    // asks for the format of the character before the field.
    uint32_t _Evaluate(CPlvRootNerveCtx* ctx, uint32_t mode, uint32_t value, CKwzStringW& out) override;
};
