// A view as the whole-map output drives it: the modes of painting for a file or for
// print, and the paint of the whole map into a drawing context the host provides.
#pragma once

#include <cstdint>

class CGraphicsContext;

class IPlvMapView {
public:
    // The view's id in its container.
    virtual int32_t _GetViewID() = 0;
    // Painting into an image or document file: no editing marks.
    virtual void _SetSavePreviewMode(bool on) = 0;
    // Painting for print; left on only together with save-preview mode.
    virtual void _SetPrintPaintMode(bool on) = 0;
    // The sketch of the map is out of date and made again at the next paint.
    virtual void _InvalidateSketch() = 0;
    // Paints the whole map into the context; without a context only measures that paint.
    virtual bool _PaintWholeMap(CGraphicsContext* context) = 0;
    // The pixel size of the last whole-map paint.
    virtual void _GetWholeMapPixelSize(int32_t* width, int32_t* height) = 0;

protected:
    virtual ~IPlvMapView() = default;
};
