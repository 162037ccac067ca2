/*
 * Resolves a window ID to its root through the engine, then lets that root write or paint the map
 * and turns the outcome into a result code. A null engine counts as a window without a root.
 */
#include "engine/shell/PlvMapOutputCalls.h"

#include "engine/model/CPlvRootNerve.h"
#include "engine/shell/IPlvEngine.h"
#include "foundation/KwzFile.h"

namespace {

CPlvRootNerve* WindowRoot(IPlvEngine* engine, int32_t windowID, IPlvMapView** view)
{
    return engine != nullptr ? engine->_GetWindowRoot(windowID, view) : nullptr;
}

}  // namespace

PRESULT PlvApiWriteMapImage(IPlvEngine* engine, int32_t windowID, const wchar_t* path, int32_t widthLimit,
                            int32_t heightLimit)
{
    if (path == nullptr)
        return KWZ_E_ABORT;
    CPlvRootNerve* root = WindowRoot(engine, windowID, nullptr);
    if (root != nullptr && root->_WriteMapImage(path, widthLimit, heightLimit))
        return KWZ_S_OK;
    // Reached after a failed write and also when no root was found, so a file that was already at
    // path goes in both cases.
    _IntDeleteFile(path);
    return KWZ_E_ABORT;
}

PRESULT PlvApiPaintMapToContext(IPlvEngine* engine, int32_t windowID, CGraphicsContext* context)
{
    IPlvMapView* view = nullptr;
    CPlvRootNerve* root = WindowRoot(engine, windowID, &view);
    if (root == nullptr)
        return PLVAPI_E_NO_SHEET;
    return root->_PaintMapToContext(view, context) ? KWZ_S_OK : KWZ_E_ABORT;
}
