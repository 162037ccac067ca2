// The designer of the drawing library: the factory of the canvases of the views, of
// rendering contexts and of calligraphy objects, the owner of the gesture and typography
// facades, and where the engine asks about one diagram at a time (validity, figure
// sizes, connection sites, where a line meets an outline). Pictures are measured and
// loaded through it. Lengths are engine units of 1/7200 inch.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"
#include "foundation/IUnknown.h"

struct PresentFigureRequest;
struct PresentFigureSize;
class IPresentCalligraphy;
class IPresentCanvas;
class IPresentContext;
class IPresentGesture;
class IPresentTypography;

namespace Present::Rendering {
class Surface;
}

// A drawing object of the drawing library; the model only holds and hands back handles.
class IPresentObject;

class IPresentDesigner : public IUnknown {
public:
    // A new canvas with a diagram store of its own.
    virtual IPresentCanvas* CreateCanvas() = 0;
    // True when the designer made the canvas (and had not freed it): it is freed.
    virtual bool FreeCanvas(IPresentCanvas* canvas) = 0;
    // A new canvas sharing the diagrams of the given one; null when that is not a canvas
    // of the designer's kind or has no drawing canvas.
    virtual IPresentCanvas* CreateSharedCanvas(IPresentCanvas* canvas) = 0;
    // Marks the diagram disposed and takes it off the canvas that holds it; false for
    // null or when no canvas held it.
    virtual bool DisposeDiagram(IPresentObject* diagram) = 0;
    // True when the diagram is not null, not disposed and has a geometry.
    virtual bool IsDiagramValid(IPresentObject* diagram) = 0;
    // The figure's outer size and text zone for the request; 0 when the request gives
    // neither size or the catalog is not a figure.
    virtual int MeasureFigure(const PresentFigureRequest* request, PresentFigureSize* size) = 0;
    // Gives a picture frame a figure catalog (400 to 411); false for anything else.
    virtual bool SetPictureFrameCatalog(IPresentObject* diagram, uint32_t catalog) = 0;
    // Cursor 1 when the figure has connection sites, else 0.
    virtual int64_t FirstConnectSite(IPresentObject* diagram) = 0;
    // The site at the cursor; the cursor advances (0 after the last site or when out of
    // range, the point then (0, 0)).
    virtual tagPOINT NextConnectSite(IPresentObject* diagram, int64_t* cursor) = 0;
    virtual int32_t GetConnectSiteCount(IPresentObject* diagram) = 0;
    // Where a line from the figure's centre towards (x, y) leaves its outline.
    virtual tagPOINT SnapToOutline(IPresentObject* diagram, int64_t x, int64_t y) = 0;
    virtual IPresentGesture* GetGesture() = 0;
    virtual IPresentTypography* GetTypography() = 0;
    // Calligraphy drawing into the surface a view is handed, or into a context's native
    // context; freed with FreeCalligraphy (null allowed).
    virtual IPresentCalligraphy* CreateCalligraphy(Present::Rendering::Surface* surface) = 0;
    virtual IPresentCalligraphy* CreateContextCalligraphy(IPresentContext* context) = 0;
    virtual bool FreeCalligraphy(IPresentCalligraphy* calligraphy) = 0;
    // A rendering context (resolution 132, scale 1, no native context); freed with
    // FreeContext (null allowed).
    virtual IPresentContext* CreateContext() = 0;
    virtual bool FreeContext(IPresentContext* context) = 0;
    // Image operations routed to the rendering engine, which does nothing with them: the
    // answers are fixed (null, false or true).
    virtual IPresentObject* ImageOperationA(const void* picture, uint32_t color) = 0;
    virtual IPresentObject* ImageOperationB(const wchar_t* path, int32_t a, int32_t b, uint32_t color) = 0;
    virtual bool ImageOperationC(const void* a, const void* b, uint8_t value) = 0;
    virtual bool ImageOperationD(const void* a, const void* b, uint8_t value) = 0;
    virtual bool ImageOperationE(const void* a, const void* b, uint32_t value) = 0;
    virtual bool ImageOperationF(const void* a, const void* b, uint8_t value, int32_t first, int32_t second,
                                 uint8_t index) = 0;
    virtual bool ImageOperationG(const void* a, const void* b, uint8_t value, int32_t number) = 0;
    // The picture's width and height in units of xScale and yScale per inch; false, size
    // untouched, when the picture cannot be read.
    virtual bool MeasureImage(const wchar_t* path, tagSIZE& size, uint32_t xScale, uint32_t yScale) = 0;
    virtual bool ImageOperationH(const void* picture, uint8_t value) = 0;
    virtual int32_t ReservedA(const void* pointer) = 0;

protected:
    ~IPresentDesigner() override = default;
};
