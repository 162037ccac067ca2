// Saving a picture to a file (32841): the user interface writes the file; the engine's
// command only answers for the menu and succeeds without touching the map.
#pragma once

#include <cstdint>

#include "commands/core/TPlvAxon.h"

class APictureSaveAs : public TPlvAxon<APictureSaveAs> {
protected:
    uint32_t OnGetSetID() override;
};
