/*
 * Keeps the two shared handlers and the tracers they attach free of pointers to objects that are
 * going away. Handlers and tracers outlive any single drag, so diagrams and canvases must be
 * forgotten here before they are deleted.
 */
#include "drawing/gesture/Handler.h"

#include <initializer_list>

#include "drawing/gesture/EditorHandler.h"
#include "drawing/gesture/GeneralHandler.h"
#include "drawing/gesture/Tracers.h"
#include "drawing/paint/Canvas.h"

namespace Present::Gesture {

Util::View* Handler::_GetView() const
{
    return m_canvas != nullptr ? m_canvas->GetEasel().presentView : nullptr;
}

// The canvas travels with the attachment: a new tracer receives the handler's, and detaching
// clears it from the old one.
void Handler::_SetTracer(Tracer* tracer)
{
    if (tracer != nullptr)
        tracer->SetCanvas(m_canvas);
    else if (m_tracer != nullptr)
        m_tracer->SetCanvas(nullptr);
    m_tracer = tracer;
}

// Both handlers are built on the first call and shared by all callers; an unknown type gives null.
Handler* _GetHandler(const HandlerType& type)
{
    static GeneralHandler general;
    static EditorHandler editor;
    switch (type) {
        case kHandlerGeneral: return &general;
        case kHandlerEditor: return &editor;
        default: return nullptr;
    }
}

namespace {

// Drops every hit and drag of a diagram that goes, and the canvas when one is given.
template <class Goes>
void Forget(const Goes& goes, const Drawing::Canvas* canvas)
{
    const auto onCanvas = [&](const Drawing::Canvas* held) { return canvas != nullptr && held == canvas; };
    for (uint8_t kind : {kHandlerGeneral, kHandlerEditor}) {
        Handler& handler = *_GetHandler(HandlerType(kind));
        if (handler._HasTracer() &&
            (goes(handler._GetTracer()->GetDiagram()) || onCanvas(handler._GetTracer()->GetCanvas())))
            handler._SetTracer(nullptr);
        if (goes(handler.GetHitTestResult().diagram))
            handler.InitResult();
        if (onCanvas(handler._GetCanvas()))
            handler._SetCanvas(nullptr);
    }
    // Tracers are also visited directly, because detaching clears only their canvas and one
    // without a handler may still hold the diagram.
    for (Tracer* tracer :
         std::initializer_list<Tracer*>{&ResizeTracer::GetInstance(), &PositionAdjustTracer::GetInstance()}) {
        if (goes(tracer->GetDiagram()))
            tracer->_ForgetDiagram(tracer->GetDiagram());
        if (onCanvas(tracer->GetCanvas()))
            tracer->SetCanvas(nullptr);
    }
}

}  // namespace

void _ForgetDiagram(const Drawing::Diagram* diagram)
{
    if (diagram != nullptr)
        Forget([&](const Drawing::Diagram* held) { return held == diagram; }, nullptr);
}

void _ForgetCanvas(const Drawing::Canvas* canvas)
{
    const Drawing::DiagramStore& store = canvas->GetStore();
    // A count of 1 means this canvas holds the last reference, so the store's diagrams go too.
    // With 2 or more they live on, and only pointers to the canvas are dropped.
    const bool storeGoes = store.GetRefCount() == 1;
    Forget([&](const Drawing::Diagram* held) { return storeGoes && store.Contains(held); }, canvas);
}

}  // namespace Present::Gesture
