#include "drawing/rendering/RenderingEngine.h"

namespace Present::Rendering {

RenderingEngine& RenderingEngine::_GetInstance()
{
    static RenderingEngine engine;
    return engine;
}

bool RenderingEngine::Start()
{
    m_running = true;
    return true;
}

bool RenderingEngine::Stop()
{
    m_running = false;
    return true;
}

RenderingEngine& GetRenderingEngine()
{
    return RenderingEngine::_GetInstance();
}

ImageFilter& GetImageFilter()
{
    return GetRenderingEngine().GetImageFilter();
}

}  // namespace Present::Rendering
