// Giving the picture that holds the caret its image's natural size again (32842).
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class AResetPictureSize : public TPlvAxon<AResetPictureSize> {
protected:
    uint32_t OnGetSetID() override;
    // False, nothing changed, unless the caret is on a picture whose image can be
    // measured, and when the picture refuses the size.
    bool OnExecute(CKwzParameterSet& set) override;
};
