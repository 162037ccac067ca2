// The drawing library's designer as the map model uses it: the diagrams that stand for
// topics and items on the canvases are checked and disposed through it, it measures the
// figures that topics are drawn as, and pictures are measured and loaded through it.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

struct PresentFigureRequest;
struct PresentFigureSize;

// A drawing object of the drawing library; the model only holds and hands back handles.
class IPresentObject;

class IPresentDesigner {
public:
    // Marks the diagram disposed and takes it off the canvas that holds it; false for
    // null or when no canvas held it.
    virtual bool DisposeDiagram(IPresentObject* diagram) = 0;
    // True when the diagram is not null, not disposed and has a geometry.
    virtual bool IsDiagramValid(IPresentObject* diagram) = 0;
    // The figure's outer size and text zone for the request; 0 when the request gives
    // neither size or the catalog is not a figure.
    virtual int MeasureFigure(const PresentFigureRequest* request, PresentFigureSize* size) = 0;
    // An image object of the picture file (a, b and color as the image's caller gives
    // them); null when none is made.
    virtual IPresentObject* ImageOperationB(const wchar_t* path, int32_t a, int32_t b, uint32_t color) = 0;
    // The picture's width and height in units of xScale and yScale per inch; false, size
    // untouched, when the picture cannot be read.
    virtual bool MeasureImage(const wchar_t* path, tagSIZE& size, uint32_t xScale, uint32_t yScale) = 0;
    // Gives a picture frame diagram the figure of a catalog (400 to 411); false for a
    // diagram that is no live picture frame or a catalog that is no figure.
    virtual bool SetPictureFrameCatalog(IPresentObject* diagram, uint32_t catalog) = 0;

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
