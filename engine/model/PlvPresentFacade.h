// The parts of the drawing facade the engine calls, fetched through the facade's slot on
// every call (the facade is made on the first request); null without an engine, facade
// or designer.
#pragma once

#include "drawing/IPresentDesigner.h"
#include "drawing/IPresentEngine.h"
#include "drawing/PlvPresentEngineProc.h"

inline IPresentDesigner* PlvGetPresentDesigner()
{
    IPresentEngine* engine = PlvGetPresentEngine();
    return engine != nullptr ? engine->GetDesigner() : nullptr;
}

inline IPresentTypography* PlvGetPresentTypography()
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    return designer != nullptr ? designer->GetTypography() : nullptr;
}

inline IPresentGesture* PlvGetPresentGesture()
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    return designer != nullptr ? designer->GetGesture() : nullptr;
}
