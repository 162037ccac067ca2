// A new map made by the document controller of a started application, with the window
// id of its first sheet view: the real engine behind the portal manager.
#pragma once

#include <cstdint>

#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "frame/RVTabviewItem.h"
#include "tests/app/support/AppWorld.h"

struct NewMapWindow {
    NewMapWindow()
    {
        if (!world.started)
            return;
        document = world.controller->newDocument();
        if (document != nullptr && !document->frameController()->tabItems().empty())
            windowID = document->frameController()->tabItems()[0]->sheetView()->windowID();
    }

    AppWorld world;
    RVDocument* document = nullptr;
    uint64_t windowID = 0;
};
