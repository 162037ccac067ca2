/*
 * Carries out the engine's requests to the drawing facade: it keeps the canvases in a list, makes
 * contexts and calligraphy objects, and passes diagram questions and image work on. A canvas stays
 * owned by the list until FreeCanvas or the destructor, while contexts and calligraphy objects
 * belong to the caller until handed to their matching free call. Diagram questions first turn the
 * engine's object into a Diagram with _ToDiagram and then go to the query and update functions.
 * All canvases are made with the one attribute cache held here.
 */
#include "drawing/facade/Presentation.h"

#include "drawing/DiagramRecords.h"
#include "drawing/facade/PresentCalligraphy.h"
#include "drawing/facade/PresentCanvas.h"
#include "drawing/facade/PresentContext.h"
#include "drawing/facade/PresentDiagramQueries.h"
#include "drawing/facade/PresentDiagramUpdates.h"
#include "drawing/paint/Diagram.h"
#include "drawing/rendering/Context.h"
#include "drawing/rendering/RenderingEngine.h"
#include "drawing/rendering/Surface.h"

Presentation::Presentation() = default;

Presentation::~Presentation()
{
    // Members are destroyed in reverse order of declaration, so the list, declared first, would go
    // last. Clearing it here destroys the canvases while the cache they were made with still
    // exists.
    m_canvases.clear();
}

PresentCanvas* Presentation::FindCanvas(IPresentCanvas* canvas) const
{
    // Compares addresses without dereferencing the given pointer, so null or a canvas no longer in
    // the list simply gives no match.
    for (const std::unique_ptr<PresentCanvas>& own : m_canvases) {
        if (own.get() == canvas)
            return own.get();
    }
    return nullptr;
}

IPresentCanvas* Presentation::CreateCanvas()
{
    m_canvases.push_back(std::make_unique<PresentCanvas>(m_cache));
    return m_canvases.back().get();
}

bool Presentation::FreeCanvas(IPresentCanvas* canvas)
{
    for (auto it = m_canvases.begin(); it != m_canvases.end(); ++it) {
        if (it->get() == canvas) {
            // Erasing destroys the canvas and invalidates the iterator, so the loop must be left
            // at once.
            m_canvases.erase(it);
            return true;
        }
    }
    return false;
}

IPresentCanvas* Presentation::CreateSharedCanvas(IPresentCanvas* canvas)
{
    PresentCanvas* shared = FindCanvas(canvas);
    if (!shared)
        return nullptr;
    // The new canvas is an entry of its own in the list and needs its own FreeCanvas; freeing one
    // does not remove the other from the list.
    m_canvases.push_back(std::make_unique<PresentCanvas>(m_cache, shared));
    return m_canvases.back().get();
}

bool Presentation::DisposeDiagram(IPresentObject* object)
{
    Present::Drawing::Diagram* diagram = _ToDiagram(object);
    // Without a diagram or without canvases nothing is changed, not even the disposed mark.
    if (!diagram || m_canvases.empty())
        return false;
    // The mark is set before any canvas lets go of the diagram, and it stays set when no canvas
    // held it and the answer is false.
    diagram->SetDisposed(true);
    for (const std::unique_ptr<PresentCanvas>& canvas : m_canvases) {
        // The search ends at the first canvas that removes the diagram; later canvases are not
        // asked.
        if (canvas->RemoveDiagram(object))
            return true;
    }
    return false;
}

bool Presentation::IsDiagramValid(IPresentObject* diagram)
{
    return PresentIsDiagramValid(_ToDiagram(diagram));
}

int Presentation::MeasureFigure(const PresentFigureRequest* request, PresentFigureSize* size)
{
    // A zone or a figure is enough, but not neither. The pointer tests come first because the
    // request is dereferenced right after them.
    if (!request || !size || (!request->m_zone && !request->m_figure))
        return 0;
    return _MeasureFigure(*request, *size) ? 1 : 0;
}

bool Presentation::SetPictureFrameCatalog(IPresentObject* diagram, uint32_t catalog)
{
    return PresentSetPictureFrameCatalog(_ToDiagram(diagram), catalog);
}

int64_t Presentation::FirstConnectSite(IPresentObject* diagram)
{
    return PresentFirstConnectSite(_ToDiagram(diagram));
}

tagPOINT Presentation::NextConnectSite(IPresentObject* diagram, int64_t* cursor)
{
    return PresentNextConnectSite(_ToDiagram(diagram), cursor);
}

int32_t Presentation::GetConnectSiteCount(IPresentObject* diagram)
{
    return PresentGetConnectSiteCount(_ToDiagram(diagram));
}

tagPOINT Presentation::SnapToOutline(IPresentObject* diagram, int64_t x, int64_t y)
{
    return PresentSnapToOutline(_ToDiagram(diagram), x, y);
}

IPresentCalligraphy* Presentation::CreateCalligraphy(Present::Rendering::Surface* surface)
{
    if (!surface)
        return nullptr;
    const Present::Rendering::Context* context = surface->GetRenderingContext();
    // A surface without a rendering context is given the default resolution instead of being
    // refused.
    const float dpi = context ? context->GetDpiX() : Present::Rendering::Context::kDefaultDpi;
    return new PresentCalligraphy(m_typography, surface->GetContext(), dpi, false);
}

IPresentCalligraphy* Presentation::CreateContextCalligraphy(IPresentContext* context)
{
    if (!context)
        return nullptr;
    // A context of another maker draws at the screen's resolution.
    auto* own = dynamic_cast<PresentContext*>(context);
    // Only a PresentContext can be asked for its rendering context; the native context in the next
    // call comes from the interface, so it works for both.
    const float dpi = own ? own->GetRenderingContext().GetDpiX() : Present::Rendering::Context::kDefaultDpi;
    return new PresentCalligraphy(m_typography, context->GetNativeContext(), dpi, true);
}

bool Presentation::FreeCalligraphy(IPresentCalligraphy* calligraphy)
{
    // The cast is unchecked, so only objects made by CreateCalligraphy or CreateContextCalligraphy
    // may come here. Null is accepted, since deleting it does nothing, and the answer is still
    // true.
    delete static_cast<PresentCalligraphy*>(calligraphy);
    return true;
}

IPresentContext* Presentation::CreateContext()
{
    return new PresentContext;
}

bool Presentation::FreeContext(IPresentContext* context)
{
    // As with calligraphy objects, the cast relies on the context coming from CreateContext, and
    // null does nothing.
    delete static_cast<PresentContext*>(context);
    return true;
}

IPresentObject* Presentation::ImageOperationA(const void* picture, uint32_t color)
{
    // The answer is null in every case, so it does not tell the caller how the filter fared.
    Present::Rendering::GetImageFilter().ImageOperationA(picture, color);
    return nullptr;
}

IPresentObject* Presentation::ImageOperationB(const wchar_t* path, int32_t a, int32_t b, uint32_t color)
{
    Present::Rendering::GetImageFilter().ImageOperationB(path, a, b, color);
    return nullptr;
}

bool Presentation::ImageOperationC(const void* a, const void* b, uint8_t value)
{
    return Present::Rendering::GetImageFilter().ImageOperationC(a, b, value);
}

bool Presentation::ImageOperationD(const void* a, const void* b, uint8_t value)
{
    return Present::Rendering::GetImageFilter().ImageOperationD(a, b, value);
}

bool Presentation::ImageOperationE(const void* a, const void* b, uint32_t value)
{
    return Present::Rendering::GetImageFilter().ImageOperationE(a, b, value);
}

bool Presentation::ImageOperationF(const void* a, const void* b, uint8_t value, int32_t first, int32_t second,
                                   uint8_t index)
{
    return Present::Rendering::GetImageFilter().ImageOperationF(a, b, value, first, second, index);
}

bool Presentation::ImageOperationG(const void* a, const void* b, uint8_t value, int32_t number)
{
    return Present::Rendering::GetImageFilter().ImageOperationG(a, b, value, number);
}

bool Presentation::MeasureImage(const wchar_t* path, tagSIZE& size, uint32_t xScale, uint32_t yScale)
{
    // Measuring does not go through the image filter that serves the other picture requests.
    return PresentMeasureImage(path, size, xScale, yScale);
}

bool Presentation::ImageOperationH(const void* picture, uint8_t value)
{
    return Present::Rendering::GetImageFilter().ImageOperationH(picture, value);
}
