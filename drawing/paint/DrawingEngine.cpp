/*
 * Holds the one engine of the process and starts and stops the rendering engine with it, leaving
 * that engine alone when it is already in the wanted state.
 */
#include "drawing/paint/DrawingEngine.h"

#include "drawing/paint/ResourceImages.h"
#include "drawing/rendering/RenderingEngine.h"
#include "foundation/KwzPathVar.h"

namespace Present::Drawing {

DrawingEngine& DrawingEngine::_GetInstance()
{
    static DrawingEngine engine;
    return engine;
}

bool DrawingEngine::_BindResourceFolder()
{
    wchar_t expanded[KWZ_EXPANDED_PATH_SIZE];
    const bool expandedOk = _IntExpandPath(kResourceVariable, expanded);
    // A failed expansion also overwrites the folder, so an earlier one does not linger. An
    // expansion to an empty text counts as not bound.
    m_resources.SetFolder(expandedOk ? expanded : L"");
    return expandedOk && expanded[0] != 0;
}

bool DrawingEngine::_Start()
{
    Rendering::RenderingEngine& rendering = Rendering::GetRenderingEngine();
    if (!rendering.IsRunning())
        rendering.Start();
    m_running = true;
    return true;
}

bool DrawingEngine::_Stop()
{
    // The pictures go while the rendering engine has not yet been stopped.
    _ReleaseResourceImages();
    Rendering::RenderingEngine& rendering = Rendering::GetRenderingEngine();
    if (rendering.IsRunning())
        rendering.Stop();
    m_running = false;
    return true;
}

DrawingEngine& GetDrawingEngine()
{
    return DrawingEngine::_GetInstance();
}

}  // namespace Present::Drawing
