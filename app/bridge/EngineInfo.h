// The holder of the host's callback table and of the folder texts it points to, which
// live as long as the table.
#pragma once

#include <string>

#include "engine/shell/FrameApiImage.h"

struct EngineInfo {
    VeroRareZorezezar functions;
    std::wstring appPath;
    std::wstring tmpPath;
    std::wstring usrPath;
    std::wstring contentsPath;
    std::wstring presentPath;
};
