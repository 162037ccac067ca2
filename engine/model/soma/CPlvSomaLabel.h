// The label of a topic ('#so6'): a field item whose command is the label's text.
#pragma once

#include "engine/model/soma/CPlvSomaCommandField.h"
#include "engine/model/soma/IPlvSomaLabel.h"

class CPlvSomaLabel : public CPlvSomaCommandField<IPlvSomaLabel> {
public:
    static const PLVCTRLINFO* _ClassInfo();

    // The label sign, item id 6.
    CPlvSomaLabel();
    ~CPlvSomaLabel() override;

    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    CPlvSomaLabel* _GetSomaLabel() { return this; }
};
