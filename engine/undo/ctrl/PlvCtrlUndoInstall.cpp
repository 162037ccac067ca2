/*
 * Fills the tables of function pointers through which undo items of these kinds are made, so that
 * callers need only the interfaces and not the item classes. Each entry is an instance of
 * PlvUndoKindMaker for one item class and the interface it goes with. Only pointers are assigned
 * and no item is created, so a second call stores the same values again. Until it has run, the
 * tables do not hold these makers.
 */
#include "engine/undo/ctrl/PlvCtrlUndoInstall.h"

#include "engine/undo/CPlvUndoItem.h"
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

void PlvCtrlUndoInstall()
{
    // The one entry here that belongs to the text table; its item class is included from the
    // control kinds.
    PlvTextUndoMaker::Get().newInsertCtrl = &PlvUndoKindMaker<CPlvUndoItemInsertCtrl, IPlvUndoItemInsertCtrl>;
    // Bound by reference, as are the two tables below: a copy would take the assignments and be
    // lost at the end of the function.
    PLVCTRLUNDOMAKER& ctrls = PlvCtrlUndoMaker::Get();
    ctrls.newInsertCtrl2 = &PlvUndoKindMaker<CPlvUndoItemInsertCtrl2, IPlvUndoItemInsertCtrl2>;
    ctrls.newZorder = &PlvUndoKindMaker<CPlvUndoItemZorder, IPlvUndoItemZorder>;
    ctrls.newCtrlProperty = &PlvUndoKindMaker<CPlvUndoItemCtrlProperty, IPlvUndoItemCtrlProperty>;
    ctrls.newNeuronProperty = &PlvUndoKindMaker<CPlvUndoItemNeuronProperty, IPlvUndoItemNeuronProperty>;
    PLVTEXTSHAPEUNDOMAKER& formats = PlvTextShapeUndoMaker::Get();
    formats.newCharShape = &PlvUndoKindMaker<CPlvUndoItemCharShape, IPlvUndoItemCharShape>;
    formats.newParaShape = &PlvUndoKindMaker<CPlvUndoItemParaShape, IPlvUndoItemParaShape>;
    formats.newParaNumbering = &PlvUndoKindMaker<CPlvUndoItemParaNumbering, IPlvUndoItemParaNumbering>;
    formats.newRangeTagShape = &PlvUndoKindMaker<CPlvUndoItemRangeTagShape, IPlvUndoItemRangeTagShape>;
    // CPlvUndoItemShapeObject has no entry because it is abstract; only the kinds that implement
    // _Apply, and the two that stand apart from it, can be made.
    PLVSHAPEOBJECTUNDOMAKER& shapeObjects = PlvShapeObjectUndoMaker::Get();
    shapeObjects.newShapeObjectLayer = &PlvUndoKindMaker<CPlvUndoItemShapeObjectLayer, IPlvUndoItemShapeObjectLayer>;
    shapeObjects.newShapeObjectAlign = &PlvUndoKindMaker<CPlvUndoItemShapeObjectAlign, IPlvUndoItemShapeObjectAlign>;
    shapeObjects.newShapeObjectPosSize =
        &PlvUndoKindMaker<CPlvUndoItemShapeObjectPosSize, IPlvUndoItemShapeObjectPosSize>;
    shapeObjects.newShapeObjectPosSizeCon =
        &PlvUndoKindMaker<CPlvUndoItemShapeObjectPosSizeCon, IPlvUndoItemShapeObjectPosSizeCon>;
    shapeObjects.newShapeObjectZOrder = &PlvUndoKindMaker<CPlvUndoItemShapeObjectZOrder, IPlvUndoItemShapeObjectZOrder>;
}
