// Doubles for the editing controller's tests: a view that records what its controller
// passes on, an undo manager whose step head is its newest item and whose replay state a
// test sets, and the selection undo item made through the undo layer's maker.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/undo/PlvCtrlUndoItems.h"
#include "engine/undo/PlvSelectionUndoItems.h"
#include "engine/view/IPlvMarkerView.h"
#include "engine/view/IPlvView.h"
#include "tests/engine/support/PlvEngineDoubles.h"

class RecordingView : public IPlvView, public IPlvMarkerView {
public:
    std::vector<int32_t> updates;  // the kinds heard
    int adjustings = 0;
    bool mapUpdateUI = false;

    int32_t _OnUpdate(CPlvUpdateCtx* update) override
    {
        updates.push_back(update != nullptr ? update->_GetKind() : -1);
        return 5;
    }
    void _DoAdjusting(int, const CPlvListPos&, uint32_t) override { ++adjustings; }
    void _DoAdjustingTopic(int, const CPlvNervePos&, CPlvSomaComponent*) override { ++adjustings; }
    void _SetMapUpdateUI(bool on) override { mapUpdateUI = on; }

    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    uint32_t GetViewID() override { return 1; }
    void SetUserData(int32_t, void*) override {}
    void* GetUserData(int32_t) override { return nullptr; }
    IPlvSheet* GetSheet() override { return nullptr; }
    IPlvMarker* GetMarker() override { return nullptr; }
    void SetViewFlag(uint32_t) override {}
    uint32_t GetViewFlag() override { return 0; }
    uint32_t GetZoomRatio() override { return 100; }
    uint32_t GetFitZoomRatio(bool, tagRECT*) override { return 100; }
    bool GetProperties(IKwzParameterSet*) override { return false; }
    bool SetProperties(IKwzParameterSet*) override { return false; }
    bool ScrollToView(int32_t, const tagRECT*) override { return false; }
    bool GetScrollPos(int32_t, int64_t*, int64_t*) override { return false; }
    int32_t Reserved14() override { return 0; }
    bool MoveCaret(uint32_t, uint32_t) override { return false; }
    int32_t Reserved16() override { return 0; }
    void SetViewOption(bool) override {}
    bool GetViewOption() override { return false; }
    int32_t Reserved19() override { return 0; }
    bool AppendContextMenu(int32_t, IPlvMenuBuilder*) override { return false; }
    intptr_t Reserved21(intptr_t) override { return 0; }
    int32_t Reserved22() override { return 0; }
    bool PixelToPagePos(tagPOINT&) override { return false; }
    bool PagePosToPixel(tagPOINT&) override { return false; }
    int32_t GetTopPageIndex() override { return 0; }
    int32_t DropEmptySelection() override { return 0; }
    bool SaveViewState(bool, const PLVVIEWSTATE*) override { return false; }
    void GetViewState(PLVVIEWSTATE*) override {}
    int32_t ResetView(int32_t) override { return 0; }
    void ChangeViewFlag(uint32_t, bool) override {}
    IPresentCanvas* GetCanvas() override { return nullptr; }
    uint32_t GetViewType() override { return 0; }
    bool IsWorkingView() override { return false; }
    void ActivateWorkingView() override {}
    int32_t Reserved35(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
    int64_t CanvasRequest(int64_t, int64_t, int64_t, int64_t, int64_t) override { return 0; }
    CPlvViewiOS* GetViewHandle() override { return nullptr; }
};

// The newest item heads the step; replaying a step is set by the test.
class StepUndoManager : public TestUndoManager {
public:
    int32_t state = PLVUNDO_IDLE;
    IPlvUndoItem* GetStepHeadItem() override { return items.empty() ? nullptr : items.back(); }
    int32_t GetState() override { return state; }
};

// 'selt' as the undo layer makes it; its initialisation answers what the test says.
class SelectionItem : public PlvTestUndoItem<IPlvUndoItemSelection> {
public:
    inline static bool s_initAnswer = true;
    uint32_t GetTypeCode() override { return 0x73656C74; }
    bool _Init(IPlvRange*, bool) override { return s_initAnswer; }
};

// Property changes that controller operations make on the way ('nepr', 'ctpr'):
// recorded in the step, their own undo left to the undo layer's items.
class MapNeuronProperty : public PlvTestUndoItem<IPlvUndoItemNeuronProperty> {
public:
    uint32_t GetTypeCode() override { return 0x6E657072; }
    bool _Init(IPlvMarker*, CPlvNeuron*, IKwzParameterSet*) override { return true; }
};
class MapCtrlProperty : public PlvTestUndoItem<IPlvUndoItemCtrlProperty> {
public:
    uint32_t GetTypeCode() override { return 0x63747072; }
    bool _Init(IPlvMarker*, CPlvCtrl*, IKwzParameterSet*) override { return true; }
};
inline PLVCTRLUNDOMAKER MapPropertyMakers()
{
    PLVCTRLUNDOMAKER maker;
    maker.newNeuronProperty = []() -> IPlvUndoItemNeuronProperty* { return new MapNeuronProperty(); };
    maker.newCtrlProperty = []() -> IPlvUndoItemCtrlProperty* { return new MapCtrlProperty(); };
    return maker;
}
