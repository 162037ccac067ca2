// The drawing library's designer as the map model uses it: the drawing objects that
// stand for topics and items on the canvases are released and checked through it.
#pragma once

// A drawing object of the drawing library; the model only holds and hands back handles.
class IPresentObject;

class IPresentDesigner {
public:
    // Releases the object and removes it from its canvas; owner is the holder that
    // registered it.
    virtual void ReleaseObject(IPresentObject* object, const void* owner) = 0;
    // True when the object is not null, not released and bound to a drawing.
    virtual bool IsObjectLive(IPresentObject* object, const void* owner) = 0;

protected:
    virtual ~IPresentDesigner() = default;
};

// The drawing library enters its designer here when it starts and clears the entry
// when it ends.
inline IPresentDesigner* g_pPlvPresentDesigner = nullptr;

inline IPresentDesigner* PlvGetPresentDesigner()
{
    return g_pPlvPresentDesigner;
}
