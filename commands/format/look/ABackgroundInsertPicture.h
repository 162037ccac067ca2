// The sheet's background (a colour, a picture or none) as the background pane reads and
// sets it: the drawing-shape set of the background.
#pragma once

#include "commands/core/TPlvAxon.h"

class ABackgroundInsertPicture : public TPlvAxon<ABackgroundInsertPicture> {
protected:
    uint32_t OnGetSetID() override;
    bool OnInitialize(CKwzParameterSet& set) override;
    // The controller's answer; a set of another id is refused.
    bool OnExecute(CKwzParameterSet& set) override;
};
