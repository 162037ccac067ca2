// The sheet's background (a colour, a picture or none) as the background pane reads and
// sets it: the drawing-shape set of the background.
#pragma once

#include "params/axon/CKwzAxon.h"

class ABackgroundInsertPicture : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    uint32_t OnGetSetID() override;
    bool OnInitialize(CKwzParameterSet& set) override;
    // The controller's answer; a set of another id is refused.
    bool OnExecute(CKwzParameterSet& set) override;
};
