#include "engine/undo/ctrl/PlvCtrlUndoInstall.h"

#include <new>

#include "engine/undo/ctrl/CPlvUndoItemCtrlProperty.h"
#include "engine/undo/ctrl/CPlvUndoItemInsertCtrl.h"
#include "engine/undo/ctrl/CPlvUndoItemInsertCtrl2.h"
#include "engine/undo/ctrl/CPlvUndoItemNeuronProperty.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectAlign.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectLayer.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSize.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectPosSizeCon.h"
#include "engine/undo/ctrl/CPlvUndoItemShapeObjectZOrder.h"
#include "engine/undo/ctrl/CPlvUndoItemZorder.h"
#include "engine/undo/format/CPlvUndoItemCharShape.h"
#include "engine/undo/format/CPlvUndoItemParaNumbering.h"
#include "engine/undo/format/CPlvUndoItemParaShape.h"
#include "engine/undo/format/CPlvUndoItemRangeTagShape.h"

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
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsertCtrl::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemInsertCtrl2::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemZorder::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemCtrlProperty::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemNeuronProperty::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemCharShape::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemParaShape::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemRangeTagShape::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemParaNumbering::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemShapeObjectLayer::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemShapeObjectAlign::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemShapeObjectPosSize::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemShapeObjectPosSizeCon::s_info);
    PlvRegisterUndoItemInfo(&CPlvUndoItemShapeObjectZOrder::s_info);
    PlvTextUndoMaker::Get().newInsertCtrl = &Make<CPlvUndoItemInsertCtrl, IPlvUndoItemInsertCtrl>;
    PLVCTRLUNDOMAKER& ctrls = PlvCtrlUndoMaker::Get();
    ctrls.newInsertCtrl2 = &Make<CPlvUndoItemInsertCtrl2, IPlvUndoItemInsertCtrl2>;
    ctrls.newZorder = &Make<CPlvUndoItemZorder, IPlvUndoItemZorder>;
    ctrls.newCtrlProperty = &Make<CPlvUndoItemCtrlProperty, IPlvUndoItemCtrlProperty>;
    ctrls.newNeuronProperty = &Make<CPlvUndoItemNeuronProperty, IPlvUndoItemNeuronProperty>;
    PLVTEXTSHAPEUNDOMAKER& formats = PlvTextShapeUndoMaker::Get();
    formats.newCharShape = &Make<CPlvUndoItemCharShape, IPlvUndoItemCharShape>;
    formats.newParaShape = &Make<CPlvUndoItemParaShape, IPlvUndoItemParaShape>;
    formats.newParaNumbering = &Make<CPlvUndoItemParaNumbering, IPlvUndoItemParaNumbering>;
    formats.newRangeTagShape = &Make<CPlvUndoItemRangeTagShape, IPlvUndoItemRangeTagShape>;
    PLVSHAPEOBJECTUNDOMAKER& shapeObjects = PlvShapeObjectUndoMaker::Get();
    shapeObjects.newShapeObjectLayer = &Make<CPlvUndoItemShapeObjectLayer, IPlvUndoItemShapeObjectLayer>;
    shapeObjects.newShapeObjectAlign = &Make<CPlvUndoItemShapeObjectAlign, IPlvUndoItemShapeObjectAlign>;
    shapeObjects.newShapeObjectPosSize = &Make<CPlvUndoItemShapeObjectPosSize, IPlvUndoItemShapeObjectPosSize>;
    shapeObjects.newShapeObjectPosSizeCon = &Make<CPlvUndoItemShapeObjectPosSizeCon, IPlvUndoItemShapeObjectPosSizeCon>;
    shapeObjects.newShapeObjectZOrder = &Make<CPlvUndoItemShapeObjectZOrder, IPlvUndoItemShapeObjectZOrder>;
}
