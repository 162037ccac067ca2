// The rendering backend of the process: its image filter and whether it runs.
#pragma once

#include <cstdint>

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

    ~RenderingEngine();
    RenderingEngine(const RenderingEngine&) = delete;
    RenderingEngine& operator=(const RenderingEngine&) = delete;

private:
    RenderingEngine();

    ImageFilter m_filter;
    bool m_running = false;
};

RenderingEngine& GetRenderingEngine();
ImageFilter& GetImageFilter();
// Lets go of the kept picture of a binary data id in the process's image filter. Safe
// at any time, also while the process ends: without an engine nothing is kept.
void ForgetKeptPicture(uint32_t id);

}  // namespace Present::Rendering
