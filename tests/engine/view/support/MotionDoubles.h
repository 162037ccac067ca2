// Doubles around the default motion, shared by its tests and benchmarks: a gesture whose
// bound motions report the hit the caller scripts, a designer that hands out that gesture
// with the real drawing library's contexts and diagrams, an editing controller with a
// real range over a map, a command manager that records what runs, and a sheet container
// that lists one sheet to the engine's window lookups.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/IPresentGesture.h"
#include "drawing/PresentUtilMotion.h"
#include "drawing/records/PresentUncounted.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/select/range/CPlvRange.h"
#include "params/axon/CKwzAxonManager.h"
#include "params/axon/IKwzAxon.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "tests/drawing/support/PresentFacadeDoubles.h"
#include "tests/engine/support/PlvEngineDoubles.h"

// The bound motion: answers the hit result the test sets and keeps the handled flag.
class ScriptedMotion : public PresentUncounted<IPresentMotion> {
public:
    Present::Util::View* GetView() override { return view; }
    void SetView(Present::Util::View* newView) override { view = newView; }
    uint8_t GetHandlerStatus() override { return handlerStatus; }
    uint8_t GetHandlerCursor() override { return handlerCursor; }
    bool IsControl() override { return command; }
    bool IsShift() override { return shift; }
    void SetHitTestDiagramType(uint16_t type) override { diagramType = type; }
    IPresentObject* GetHitDiagram() override { return nullptr; }
    uint16_t GetHitDiagramType() override { return 0; }
    int32_t GetHitDiagramValue() override { return part; }
    int64_t GetHitDiagramOwner() override { return owner; }
    uint8_t GetHitPart() override { return hitKind; }
    uint8_t GetHitState() override { return state; }
    int32_t GetHitIndex() override { return index; }
    bool IsHitMarked() override { return false; }
    bool IsHitHovered() override { return false; }
    bool IsHitSelected() override { return false; }
    bool IsHitCollapse() override { return hitKind == 8; }
    uint8_t GetModifyKind() override { return 0; }
    bool GetModify(PresentModify* record) override
    {
        if (!traced || record == nullptr)
            return false;
        *record = modify;
        return true;
    }
    bool IsHandled() override { return handled; }
    void SetHandled(bool on) override { handled = on; }
    Present::Util::Motion* GetHostMotion() override { return host; }
    void SetHostMotion(Present::Util::Motion* motion) override { host = motion; }

    Present::Util::View* view = nullptr;
    Present::Util::Motion* host = nullptr;
    bool handled = false;
    bool command = false;
    bool shift = false;
    uint16_t diagramType = 0xFFFF;
    int64_t owner = 0;
    int32_t part = -1;
    uint8_t hitKind = 0;
    // 0 nothing hit, 1 a move hit, 2 a press hit.
    uint8_t state = 0;
    // The editor handler's report, and the change it traced when traced is set.
    uint8_t handlerStatus = 0;
    uint8_t handlerCursor = 0;
    bool traced = false;
    PresentModify modify;
    // The index of the handle grabbed; -1 none.
    int32_t index = -1;
};

// Makes scripted motions and records which one is current.
class ScriptedGesture : public PresentUncounted<IPresentGesture> {
public:
    IPresentMotion* GetCurrentMotion() override { return current; }
    IPresentMotion* SetCurrentMotion(IPresentMotion* motion, bool asDefault) override
    {
        if (asDefault)
            fallback = motion;
        return std::exchange(current, motion);
    }
    IPresentMotion* RestoreDefaultMotion() override { return current = fallback; }
    IPresentMotion* CreateMotion(uint8_t handlerKind) override
    {
        made.push_back(std::make_unique<ScriptedMotion>());
        handlerKinds.push_back(handlerKind);
        return made.back().get();
    }
    bool FreeMotion(IPresentMotion* motion) override
    {
        freed.push_back(motion);
        return true;
    }
    bool PreviewEvent(IPresentCanvas*, uint32_t, const tagPOINT*, int32_t) override { return false; }
    bool DispatchEvent(IPresentCanvas*, uint32_t code, const tagPOINT*, int32_t) override
    {
        dispatched.push_back(code);
        return false;
    }
    int32_t ReservedA() override { return 0; }
    int32_t Rehover(IPresentCanvas*, bool) override { return 0; }
    // As the drawing library's gesture: the current motion's host hears the scroll.
    void NotifyScroll(IPresentCanvas*, int64_t dx, int64_t dy) override
    {
        if (Present::Util::Motion* host = current != nullptr ? current->GetHostMotion() : nullptr)
            host->OnScroll(dx, dy);
    }

    IPresentMotion* current = nullptr;
    IPresentMotion* fallback = nullptr;
    std::vector<std::unique_ptr<ScriptedMotion>> made;
    // The handler kind of each motion made, and the motions freed, in order.
    std::vector<uint8_t> handlerKinds;
    std::vector<IPresentMotion*> freed;
    // The codes of the events dispatched, in order.
    std::vector<uint32_t> dispatched;
};

// The real designer for contexts and diagrams, the scripted gesture for motions.
class ScriptedDesigner : public DesignerDouble {
public:
    explicit ScriptedDesigner(IPresentDesigner* real) : m_real(real) {}
    IPresentGesture* GetGesture() override { return &gesture; }
    IPresentContext* CreateContext() override { return m_real->CreateContext(); }
    bool FreeContext(IPresentContext* context) override { return m_real->FreeContext(context); }
    bool IsDiagramValid(IPresentObject* diagram) override { return m_real->IsDiagramValid(diagram); }
    bool DisposeDiagram(IPresentObject* diagram) override { return m_real->DisposeDiagram(diagram); }
    // A view asking for a canvas gets the one the test set; the test frees its canvases.
    IPresentCanvas* CreateCanvas() override { return canvas; }
    bool FreeCanvas(IPresentCanvas*) override { return true; }

    ScriptedGesture gesture;
    IPresentCanvas* canvas = nullptr;

private:
    IPresentDesigner* m_real;
};

// The range of an editing controller; whether a component is drawn selected in a view is
// the controller's to answer, here the test's.
class ShownRange : public CPlvRange {
public:
    using CPlvRange::CPlvRange;
    bool _IsComponentShown(IPlvView*, CPlvCtrl*) override { return shown; }
    // Counts the focus updates; with focusShows each leaves the focus shown.
    void _UpdateCaretFocus(IPlvView*) override
    {
        ++focusUpdates;
        shown = shown || focusShows;
    }
    bool shown = false;
    bool focusShows = false;
    int focusUpdates = 0;
};

// An editing controller with a real range over the world's map that finds controls by
// their serial and records topic insertions.
class MotionMarker : public TestMarker {
public:
    IPlvRange* _GetRange() override { return &realRange; }
    CPlvCtrl* _FindCtrl(int64_t id) override
    {
        return root != nullptr ? root->_FindCtrlBySerial(static_cast<uint32_t>(id)) : nullptr;
    }
    bool _InsertTopic(signed char test, int insertKind, IKwzParameterSet* set) override
    {
        CKwzParameterSet copy(set, true);
        CKwzParam x;
        CKwzParam y;
        CKwzParam picture;
        copy.GetItemValue(0x4013, x);
        copy.GetItemValue(0x4014, y);
        const bool withPicture = copy.GetItemValue(0x401E, picture) && picture.GetInt() == 1;
        inserts.push_back({test, insertKind, x.GetInt(), y.GetInt(), withPicture});
        return insertAnswer;
    }

    struct Insert {
        int test;
        int kind;
        int32_t x;
        int32_t y;
        // A picture is to be chosen for the topic.
        bool picture;
    };
    // An item's properties through its property exchange.
    bool _GetCtrlProperty(CPlvCtrl* ctrl, IKwzParameterSet* set) override
    {
        IPlvCtrl* control = ctrl;
        return control != nullptr && control->GetProperties(set);
    }
    // A shape format holding an empty shape record; the shapes applied and the controls
    // deleted are recorded, nothing is changed or deleted.
    bool _GetSomaShape(CPlvCtrl*, IKwzParameterSet* set, int) override
    {
        CKwzParameterSet format(set, true);
        CKwzParameterSet shape;
        return format.CreateItemSet(0x7004, 0, shape);
    }
    bool _ChangeSomaShape(signed char, CPlvCtrl* ctrl, IKwzParameterSet*, int) override
    {
        shaped.push_back(ctrl);
        return true;
    }
    bool _DeleteCtrl(signed char, CPlvCtrl* ctrl) override
    {
        deleted.push_back(ctrl);
        return true;
    }

    ShownRange realRange{this};
    std::vector<Insert> inserts;
    bool insertAnswer = true;
    std::vector<CPlvCtrl*> shaped;
    std::vector<CPlvCtrl*> deleted;
};

// Records the commands run instead of running them.
class RecordingAxons : public CKwzAxonManager {
public:
    int32_t Execute(const tagAxonCtx* ctx) override
    {
        ran.push_back(ctx->uID);
        return 1;
    }
    int32_t ExecuteEx(const tagAxonCtx* ctx, uint32_t steps, IKwzParameterSet* set) override
    {
        ran.push_back(ctx->uID);
        sets.push_back(set);
        lastSteps = steps;
        return 1;
    }
    std::vector<uint32_t> ran;
    std::vector<IKwzParameterSet*> sets;
    uint32_t lastSteps = 0;
};

// Lists one sheet to the engine's window lookups.
class OneSheet : public IPlvSheetContainer {
public:
    explicit OneSheet(IPlvSheet* sheet) : m_sheet(sheet) {}
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    uint32_t GetSheetCount() override { return 1; }
    uint32_t EnumSheet() override { return 1; }
    IPlvSheet* NextSheet(uint32_t& cursor) override
    {
        IPlvSheet* sheet = cursor == 1 ? m_sheet : nullptr;
        cursor = 0;
        return sheet;
    }
    IPlvSheet* GetSheet(uint32_t) override { return m_sheet; }
    IPlvSheet* NewSheet(IPlvBook*) override { return nullptr; }
    void OnIdle(int32_t) override {}

private:
    IPlvSheet* m_sheet;
};
