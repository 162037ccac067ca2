/*
 * Turns catalogue and side numbers into drawing kinds, and builds the figure of an insertion
 * preview from them. The preview hands the holder's current diagram to the canvas in a descriptor
 * and stores the descriptor's handle back once the update succeeds.
 */
#include "engine/model/neuron/PlvCatalogShapes.h"

#include <iterator>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "engine/model/geometry/CPlvDiagrams.h"

namespace {
// The catalogue is the index, so the order matters: 5 gives 407 and 6 gives 406, and 408 stands at
// both 7 and 10.
constexpr uint32_t kFigureKinds[] = {400, 402, 403, 404, 405, 407, 406, 408, 409, 410, 408};
// The figure of a callout's default catalogue.
constexpr uint32_t kCalloutFigure = 408;
constexpr uint32_t kFiberKindBase = 100;
// Flags of a topic figure's diagram.
constexpr uint32_t kFigureFlags = 0xD03;
// Topic kinds above this one draw the rectangle.
constexpr uint32_t kLastShapedKind = 2;
constexpr uint32_t kCalloutKind = 2;
}  // namespace

uint32_t PlvGetCatalogShapeType(uint32_t catalog)
{
    return catalog < std::size(kFigureKinds) ? kFigureKinds[catalog] : kCalloutFigure;
}

uint32_t PlvGetFiberCatalogShapeType(uint32_t catalog)
{
    return catalog + kFiberKindBase;
}

int PlvGetMoveZoneSide(int side)
{
    // Side 1 gives 4 and side 5 gives 1; -1 and 6 fall outside the table and give 0.
    static constexpr int kSides[] = {3, 4, 3, 1, 2, 1};
    return side >= 0 && side < static_cast<int>(std::size(kSides)) ? kSides[side] : 0;
}

void PlvCreateNeuronPreviewDiagram(IPresentCanvas* canvas, CPlvDiagrams* holder, uint32_t kind, uint32_t catalog,
                                   uint32_t shapeID, const CKwzRect& rect)
{
    if (canvas == nullptr || holder == nullptr)
        return;
    DiagramDesc desc;
    desc.m_diagram = holder->_GetDiagram(0);
    // A kind above 2 looks up catalogue 1, so it gets 402 whatever catalogue was passed.
    desc.m_catalog = PlvGetCatalogShapeType(kind > kLastShapedKind ? 1 : catalog);
    desc.m_shapeID = shapeID;
    desc.m_zOrder = 0;
    desc.m_signType = kFigureFlags;
    holder->_SetFlag(0);
    const tagPOINT tail{0, 0};
    DiagramData data;
    data.m_width = static_cast<int32_t>(rect.Width());
    data.m_height = static_cast<int32_t>(rect.Height());
    if (kind == kCalloutKind) {
        data.m_points = &tail;
        data.m_count = 1;
    }
    desc.m_data = &data;
    if (canvas->UpdateDiagram(&desc))
        holder->_SetDiagram(desc.m_diagram, 0);
}
