// Zoom to fit (33286 the whole map, 33332 the selection): the view takes the zoom at
// which the map or the selection fills the window and is scrolled to centre it. Fitting
// the selection without a selected or caret topic answers false and changes nothing.
#pragma once

#include "commands/core/TPlvAxon.h"

class AZoomFitMap : public TPlvAxon<AZoomFitMap> {
protected:
    uint32_t OnGetSetID() override;
    bool OnExecute(CKwzParameterSet& set) override;
};
