// The designer of the drawing facade: it makes and owns the views' canvases, makes the
// rendering contexts and calligraphy objects the engine frees again, owns the
// drawing-attribute cache and the gesture and typography facades, and answers the
// engine's questions about single diagrams. Image requests go to the rendering engine.
#pragma once

#include <list>
#include <memory>

#include "drawing/IPresentDesigner.h"
#include "drawing/facade/PresentAttributeCache.h"
#include "drawing/facade/PresentGesture.h"
#include "drawing/facade/PresentTypography.h"
#include "drawing/records/PresentUncounted.h"

class PresentCanvas;

class Presentation final : public PresentUncounted<IPresentDesigner> {
public:
    Presentation();
    // Frees every canvas first, then the facades and the cache.
    ~Presentation() override;
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    IPresentCanvas* CreateCanvas() override;
    bool FreeCanvas(IPresentCanvas* canvas) override;
    IPresentCanvas* CreateSharedCanvas(IPresentCanvas* canvas) override;
    bool DisposeDiagram(IPresentObject* diagram) override;
    bool IsDiagramValid(IPresentObject* diagram) override;
    int MeasureFigure(const PresentFigureRequest* request, PresentFigureSize* size) override;
    bool SetPictureFrameCatalog(IPresentObject* diagram, uint32_t catalog) override;
    int64_t FirstConnectSite(IPresentObject* diagram) override;
    tagPOINT NextConnectSite(IPresentObject* diagram, int64_t* cursor) override;
    int32_t GetConnectSiteCount(IPresentObject* diagram) override;
    tagPOINT SnapToOutline(IPresentObject* diagram, int64_t x, int64_t y) override;
    IPresentGesture* GetGesture() override { return &m_gesture; }
    IPresentTypography* GetTypography() override { return &m_typography; }
    IPresentCalligraphy* CreateCalligraphy(Present::Rendering::Surface* surface) override;
    IPresentCalligraphy* CreateContextCalligraphy(IPresentContext* context) override;
    bool FreeCalligraphy(IPresentCalligraphy* calligraphy) override;
    IPresentContext* CreateContext() override;
    bool FreeContext(IPresentContext* context) override;
    IPresentObject* ImageOperationA(const void* picture, uint32_t color) override;
    IPresentObject* ImageOperationB(const wchar_t* path, int32_t a, int32_t b, uint32_t color) override;
    bool ImageOperationC(const void* a, const void* b, uint8_t value) override;
    bool ImageOperationD(const void* a, const void* b, uint8_t value) override;
    bool ImageOperationE(const void* a, const void* b, uint32_t value) override;
    bool ImageOperationF(const void* a, const void* b, uint8_t value, int32_t first, int32_t second,
                         uint8_t index) override;
    bool ImageOperationG(const void* a, const void* b, uint8_t value, int32_t number) override;
    bool MeasureImage(const wchar_t* path, tagSIZE& size, uint32_t xScale, uint32_t yScale) override;
    bool ImageOperationH(const void* picture, uint8_t value) override;
    int32_t ReservedA(const void*) override { return 0; }

    PresentAttributeCache& GetAttributeCache() { return m_cache; }

private:
    // The canvas of the list that is the given one; null when the designer did not make
    // it (or freed it).
    PresentCanvas* FindCanvas(IPresentCanvas* canvas) const;

    std::list<std::unique_ptr<PresentCanvas>> m_canvases;
    PresentAttributeCache m_cache;
    PresentGesture m_gesture;
    PresentTypography m_typography;
};
