// Where a paint box draws: the graphics context of a rendering context, or an offscreen
// layer that records the map once and replays it in later paints.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/type/Rect.h"

class CGraphicsContext;
class CGraphicsLayer;

namespace Present::Rendering {

using Present::Type::Point;
using Present::Type::Rect;

class Context;

// The layer cache: valid once created; its resolutions are the context's.
struct Layer {
    static constexpr float kDefaultDpi = 132;

    Layer();
    ~Layer();
    bool IsValid() const;

    uint8_t state = 0;
    float horizontalDpi = kDefaultDpi;
    float verticalDpi = kDefaultDpi;
    std::unique_ptr<CGraphicsLayer> native;
};

class Surface {
public:
    // Layer cache answers.
    static constexpr int kCacheFailed = 21;
    static constexpr int kCacheExists = 23;

    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Draws into the context from now on, anti-aliased as it asks. Answers 0.
    int Attach(Context* context);
    int Detach();
    Context* GetRenderingContext() const { return m_context; }
    // Where drawing goes now: the layer while recording, else the context's.
    CGraphicsContext* GetContext() const { return m_current; }
    bool IsRecording() const { return m_recording; }
    // The attached context's resolution and cache setting.
    float GetUnitX() const;
    float GetUnitY() const;
    bool IsUsingCache() const;

    // Records into a new layer of the rectangle's size (0) so that what is drawn at a
    // point lands, on replay, at that point moved by offset. kCacheExists when a layer is
    // kept from before (nothing to record), kCacheFailed when none can be made.
    int BeginCache(const Rect& rect, const Point& offset);
    // Ends recording and draws the layer into the rectangle moved by the offset. 0.
    int EndCache();

private:
    Context* m_context = nullptr;
    bool m_recording = false;
    Layer m_layer;
    Rect m_cacheRect;
    Point m_cacheOffset;
    CGraphicsContext* m_current = nullptr;
};

}  // namespace Present::Rendering
