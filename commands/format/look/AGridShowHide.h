// Shows or hides the view's grid (33342, 33347): the set read from the grid settings,
// its shown item turned over and applied.
#pragma once

#include "commands/core/TPlvAxon.h"

class CPlvGridInfo;

class AGridShowHide : public TPlvAxon<AGridShowHide> {
protected:
    uint32_t OnGetSetID() override;
    bool OnInitialize(CKwzParameterSet& set) override;
    // The grid settings' answer to the switched set; false without a view.
    bool OnExecute(CKwzParameterSet& set) override;

private:
    CPlvGridInfo* _GetGrid() const;
};
