// What the layers below the engine ask of an editing controller: its engine, sheet and
// view, its map, selection, undo and sign handler, and the few edits the topics and their
// text make through it. The full controller (IPlvMarker) derives from it and keeps its own
// slot order; code below the engine holds and passes this narrow interface only, so a
// change to the full one does not reach it.
#pragma once

#include <cstdint>

#include "params/PlvHostIds.h"

class CPlvCharStyleSet;
class CPlvCtrl;
class CPlvList;
class CPlvNerve;
class CPlvNeuron;
class CPlvRootNerve;
class IKwzParameterSet;
class IPlvEngine;
class IPlvMarker;
class IPlvRange;
class IPlvScan;
class IPlvSheet;
class IPlvSignManagerHandler;
class IPlvUndoManager;
class IPlvView;

// Controller kinds (_GetMarkerType).
inline constexpr int PLV_MARKER_VIEW = 0;    // the controller of a view
inline constexpr int PLV_MARKER_SHEET = 1;   // made by a sheet, without a view
inline constexpr int PLV_MARKER_NOVIEW = 2;  // made by the engine with a private map of its own
inline constexpr int PLV_MARKER_CHILD = 8;   // temporary child of another controller

class IPlvMarkerCore {
public:
    // The engine the controller belongs to.
    virtual IPlvEngine* _GetEngine() = 0;
    // The sheet it edits and the controller's view; null without one.
    virtual IPlvSheet* _GetSheet() = 0;
    virtual IPlvView* _GetView() = 0;
    // One of the PLV_MARKER_ kinds.
    virtual int _GetMarkerType() = 0;
    // The selection and caret; every controller has one.
    virtual IPlvRange* _GetRange() = 0;
    // The controller's walk over the text of its map; null when it has none.
    virtual IPlvScan* _GetScan() = 0;
    // The controller's sign manager handler, made on the first call; null when it cannot
    // be made.
    virtual IPlvSignManagerHandler* _GetSignManagerHandler() = 0;
    // The sheet's background shape read into a set of PLVSET_SHAPE, or
    // applied from one (with test only whether it could be).
    virtual bool _GetBackgroundShape(IKwzParameterSet* set) = 0;
    virtual bool _SetBackgroundShape(bool test, IKwzParameterSet* set) = 0;
    // Applies the set to the control as one undoable change and answers whether the
    // control took it; with test set only answers whether it could.
    virtual bool _SetCtrlProperty(bool test, CPlvCtrl* ctrl, IKwzParameterSet* set) = 0;
    // Writes again the result of every field of the map of the kind (all kinds for
    // 0xFFFFFFFF) for the update mode and argument.
    virtual bool _UpdateFields(uint32_t kind, uint32_t mode, uint32_t argument) = 0;
    // The root branch container of the map; null without one.
    virtual CPlvRootNerve* _GetRootNerve() = 0;
    // The sheet's undo manager; null without a sheet and while its recording is
    // suspended.
    virtual IPlvUndoManager* _GetUndoManager() = 0;
    // The top-level list of the list that holds the controller's position; null when
    // the position is in no list.
    virtual CPlvList* _GetTopLevelList() = 0;
    // Deletes the topic's item at the index (0 the main text box) as one undoable change;
    // false when nothing was deleted.
    virtual bool _DeleteSoma(CPlvNerve* nerve, CPlvNeuron* topic, int32_t index) = 0;
    // Copies the shape candidate that newly typed text takes into the set; false (the set
    // untouched) when there is none.
    virtual bool _GetShapeCandidate(CPlvCharStyleSet* candidate) = 0;
    // Gives back the controller's reference.
    virtual uint64_t Release() = 0;
    // The full controller, for the engine's own interfaces that take it.
    virtual IPlvMarker* _AsMarker() = 0;

protected:
    virtual ~IPlvMarkerCore() = default;
};

// The full controller of a narrow one; null for null.
inline IPlvMarker* PlvAsMarker(IPlvMarkerCore* marker)
{
    return marker != nullptr ? marker->_AsMarker() : nullptr;
}
