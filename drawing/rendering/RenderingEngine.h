// The rendering backend of the process: its image filter and whether it runs.
#pragma once

#include "drawing/rendering/ImageFilter.h"

namespace Present::Rendering {

class RenderingEngine {
public:
    // Made on first use, destroyed at process exit.
    static RenderingEngine& _GetInstance();

    ImageFilter& GetImageFilter() { return m_filter; }
    bool Start();
    bool Stop();
    bool IsRunning() const { return m_running; }

private:
    RenderingEngine() = default;

    ImageFilter m_filter;
    bool m_running = false;
};

RenderingEngine& GetRenderingEngine();
ImageFilter& GetImageFilter();

}  // namespace Present::Rendering
