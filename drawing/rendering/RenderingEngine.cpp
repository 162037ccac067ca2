#include "drawing/rendering/RenderingEngine.h"

namespace Present::Rendering {

namespace {

// The instance while it exists: data items may be let go of after it is destroyed at
// process exit.
RenderingEngine* g_live = nullptr;

}  // namespace

RenderingEngine::RenderingEngine()
{
    g_live = this;
}

RenderingEngine::~RenderingEngine()
{
    g_live = nullptr;
}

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

void ForgetKeptPicture(uint32_t id)
{
    if (g_live)
        g_live->GetImageFilter().ForgetPicture(id);
}

}  // namespace Present::Rendering
