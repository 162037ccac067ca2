// Saving a picture to a file (32841): the user interface writes the file; the engine's
// command only answers for the menu and succeeds without touching the map.
#pragma once

#include <cstdint>

#include "params/axon/CKwzAxon.h"

class APictureSaveAs : public CKwzAxon {
public:
    static IKwzAxon* _GetInstance();

protected:
    uint32_t OnGetSetID() override;
};
