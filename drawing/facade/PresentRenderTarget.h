// What the canvas needs of a facade context to draw onto it: the rendering context the
// facade context owns. Facade contexts implement it beside IPresentContext.
#pragma once

namespace Present::Rendering {
class Context;
}

class PresentRenderTarget {
public:
    // Null while the facade context holds none.
    virtual Present::Rendering::Context* _GetRenderingContext() = 0;

protected:
    virtual ~PresentRenderTarget() = default;
};
