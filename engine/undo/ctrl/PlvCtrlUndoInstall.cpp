#include "engine/undo/ctrl/PlvCtrlUndoInstall.h"

#include <new>

#include "engine/undo/ctrl/CPlvUndoItemCtrlProperty.h"
#include "engine/undo/ctrl/CPlvUndoItemNeuronProperty.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectAlign.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectLayer.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSize.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSizeCon.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectZOrder.h"

namespace {

// A kind's maker: a new item without references, or null without memory.
template <class Kind, class Interface>
Interface* Make()
{
    return new (std::nothrow) BaseComObject<Kind>();
}

}  // namespace

void PlvCtrlUndoInstall()
{
    PlvRegisterUndoItemInfo(&CPlvUndoItemCtrlProperty::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemNeuronProperty::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemShapeObjectLayer::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemShapeObjectAlign::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemShapeObjectPosSize::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemShapeObjectPosSizeCon::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemShapeObjectZOrder::s_info);
    PLVCTRLUNDOMAKER& ctrls = PlvCtrlUndoMaker::Get();
    ctrls.newCtrlProperty = &Make<CPlvUndoItemCtrlProperty, IPlvUndoItemCtrlProperty>;
    ctrls.newNeuronProperty = &Make<CPlvUndoItemNeuronProperty, IPlvUndoItemNeuronProperty>;
    PLVSHAPEOBJECTUNDOMAKER& shapeObjects = PlvShapeObjectUndoMaker::Get();
    shapeObjects.newShapeObjectLayer = &Make<CPlvUndoItemShapeObjectLayer, IPlvUndoItemShapeObjectLayer>;
    shapeObjects.newShapeObjectAlign = &Make<CPlvUndoItemShapeObjectAlign, IPlvUndoItemShapeObjectAlign>;
    shapeObjects.newShapeObjectPosSize = &Make<CPlvUndoItemShapeObjectPosSize, IPlvUndoItemShapeObjectPosSize>;
    shapeObjects.newShapeObjectPosSizeCon = &Make<CPlvUndoItemShapeObjectPosSizeCon, IPlvUndoItemShapeObjectPosSizeCon>;
    shapeObjects.newShapeObjectZOrder = &Make<CPlvUndoItemShapeObjectZOrder, IPlvUndoItemShapeObjectZOrder>;
}
