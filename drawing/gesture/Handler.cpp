#include "drawing/gesture/Handler.h"

#include "drawing/gesture/EditorHandler.h"
#include "drawing/gesture/GeneralHandler.h"
#include "drawing/gesture/Tracer.h"
#include "drawing/paint/Canvas.h"

namespace Present::Gesture {

Util::View* Handler::_GetView() const
{
    return m_canvas != nullptr ? m_canvas->GetEasel().presentView : nullptr;
}

void Handler::_SetTracer(Tracer* tracer)
{
    if (tracer != nullptr)
        tracer->SetCanvas(m_canvas);
    else if (m_tracer != nullptr)
        m_tracer->SetCanvas(nullptr);
    m_tracer = tracer;
}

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

}  // namespace Present::Gesture
