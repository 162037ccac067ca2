// A topic laid out by hand for the view benchmarks: a 3000 x 1200 title at (x, y) in map
// units, its figure sketched on the view's canvas in the given shape.
#pragma once

#include <cstdint>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/view/core/CPlvView.h"

// The topic's layout result, for what a benchmark sets beyond the place.
inline PLVMAPPINGDATANEURON* PlvPlaceSketchedTopic(CPlvView* view, uint32_t shape, CPlvNeuron* topic, int32_t x,
                                                   int32_t y)
{
    PlvValidateCtrlSerial(topic);
    CPlvSomaComponent* title = topic->_GetMainSoma();
    title->_SetDefault(nullptr, nullptr);
    title->_InitSize(3000, 1200);
    topic->_CalcBoundRects(0);
    PLVMAPPINGDATANEURON* result = topic->_GetMappingData(0);
    result->SetHorzOffset(x);
    result->SetVertOffset(y);
    DiagramDesc figure;
    figure.m_catalog = 402;
    figure.m_shapeID = shape;
    if (view->GetCanvas()->UpdateDiagram(&figure))
        topic->_GetNeuronDiagrams()._SetDiagram(figure.m_diagram, PLVNEURON_DIAGRAM_FIGURE);
    return result;
}
