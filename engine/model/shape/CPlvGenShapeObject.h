// The one concrete shape object ('gso '): it holds the drawing in a root shape
// component, has exactly one placement, and fits the component into the size its
// settings give. Stored documents keep the component in record 126 after the object's
// own body; an object whose drawing kind this system does not know has no component.
#pragma once

#include <cstdint>

#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/model/shape/IPlvGenShapeObject.h"

class CPlvShapeComponent;

// Record of the root component in the binary form.
inline constexpr uint32_t PLVGSO_RECORD_ROOT = 126;
// Control ids of root component kinds the object treats specially.
inline constexpr uint32_t PLVGSO_ROOT_CANVAS = PlvMakeCtrlID("$cvs");
inline constexpr uint32_t PLVGSO_ROOT_COLUMN = PlvMakeCtrlID("$col");
inline constexpr uint32_t PLVGSO_ROOT_PICTURE = PlvMakeCtrlID("$pic");
inline constexpr uint32_t PLVGSO_ROOT_OLE = PlvMakeCtrlID("$ole");
// The stand-in kind of an unregistered component kind.
inline constexpr uint32_t PLVGSO_ROOT_UNKNOWN = PlvMakeCtrlID("$unk");
// Sheet flag set when a picture or embedded object leaves the sheet.
inline constexpr uint32_t PLVSHEET_FLAG_OBJECT_REMOVED = 0x1000;

class CPlvGenShapePlacement : public CPlvShapePlacement {
public:
    explicit CPlvGenShapePlacement(CPlvShapeObject* owner) : m_owner(owner) {}

    int _GetIndex() const override { return 0; }
    CPlvShapeObject* _GetShapeObject() const override { return m_owner; }
    // The placement keeps no room it was sized for.
    int32_t _GetAvailHeight() const override { return -1; }
    void _SetAvailHeight(int32_t) override {}
    int32_t _GetAvailWidth() const override { return -1; }
    void _SetAvailWidth(int32_t) override {}
    bool _GetPlacementExist() const { return _GetState(PLVPLACEMENT_EXISTS); }
    void _SetPlacementExist(bool on) { _SetState(PLVPLACEMENT_EXISTS, on); }

private:
    CPlvShapeObject* m_owner;
};

class CPlvGenShapeObject : public CPlvShapeObject, public IPlvGenShapeObject {
public:
    CPlvGenShapeObject();
    ~CPlvGenShapeObject() override;

    // The kind's class record.
    static const PLVCTRLINFO* _ClassInfo();

    // ---- The control's slots ------------------------------------------------------------
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    IUnknown* GetCtrlObject() override;
    void GetUserDesc(wchar_t* buffer) override;
    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    void _SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara* para, int32_t index, uint32_t flags) override;
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // An object drawn as a column is never inline; the root component applies the set
    // after the object.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // The sub lists of the root component's leaves in leaf order, then the caption.
    CPlvList* _GetFirstList(int kind) override;
    CPlvList* _GetLastList(int kind) override;
    CPlvList* _GetNextList(CPlvList* list, int kind) override;
    CPlvList* _GetPrevList(CPlvList* list, int kind) override;
    // Body pass: the object's body, then record 126 with the root component. An object
    // without a root component writes no record 126, and a body without it reads back.
    void _Archive(CKwzDataBlock& block, bool header) override;
    void _Refresh() override;
    void _EnumBinData(IKwzShapeMapperCtx* collector) override;
    bool _CreateList(bool testOnly, int kind, bool create, CPlvRootNerveCtx* ctx) override;
    CPlvList* _GetSubList(int index) override;
    void _SaveSnapshot(CKwzArchive& archive, CKwzParameterSet& set) override;
    void _RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet& set) override;
    void _SaveShapeSnapshot(CKwzArchive& archive, CKwzParameterSet& set) override;
    void _RestoreShapeSnapshot(CKwzArchive& archive) override;

    // ---- The shape object's operations ----------------------------------------------------
    int _GetPlacementCount() const override { return m_placement._GetPlacementExist() ? 1 : 0; }
    bool _SetPlacementCount(int count) override;
    CPlvShapePlacement* _GetPlacementAt(int) override { return &m_placement; }
    bool _CalcConstrainedSize(IPlvValidateCtx* ctx, CKwzSize* size) override;
    bool _FitPlacement(CPlvShapePlacement* placement, int32_t heightLimit, CKwzSize* size, bool protectSize,
                       int flag) override;
    int _GetCaptionPlacement(CPlvList* list, int page, CKwzPoint* offset) override;
    void _GetPlacementBounds(CPlvShapePlacement* placement, CKwzRect* rect) override;
    bool _IsResizable() override;
    bool _QueryState() override;
    // Kinds 2 (the component's rectangle) and 3 (the placement's bounds) are moved to
    // the placement's position and answer false.
    bool _GetPlacementRect(IPlvMarkerCore* marker, int index, int kind, CKwzRect* rect) override;
    // For an inline object the root component's page, else -1.
    int _GetPageNo() override;
    // Only an inline object whose root component is a single component with text takes
    // the caret, into the root component's first list.
    bool _EnterText(int direction, CPlvListPos* pos) override;

    CPlvShapeComponent* _GetRootComponent() const { return m_root; }
    // Takes the component (the object owns it from now on) and points it here.
    void _SetRootComponent(CPlvShapeComponent* component);

    // ---- IPlvGenShapeObject -------------------------------------------------------------
    CPlvCtrl* GetCtrl() override { return this; }
    uint32_t GetNumberingType() override { return _GetNumberingType(); }
    uint32_t GetNumber() override { return _GetNumber(); }
    int32_t GetZOrder() override { return _GetZOrder(); }
    bool IsResizable() override { return _IsResizable(); }
    bool HasCaption() override { return _HasCaption(); }
    wchar_t* GetCaptionText(int mode) override;
    bool GetPlacementRect(IPlvMarkerCore* marker, int index, int kind, CKwzRect* rect) override
    {
        return _GetPlacementRect(marker, index, kind, rect);
    }
    bool SetPlacementRect(IPlvMarkerCore*, const CKwzRect*) override { return false; }
    bool SetPlacementRectEx(IKwzParameterSet*, IPlvMarkerCore*, const CKwzRect*) override { return false; }
    bool NotifyChange(int code) override { return _NotifyChange(code); }
    bool GetPlacementInfo(IPlvMarkerCore* marker, int index, int kind, PLVSOPLACEMENTINFO* info) override
    {
        return _GetPlacementInfo(marker, index, kind == 1, info);
    }
    int GetComponentCount() override;
    CPlvShapeComponent* GetRootComponent() override { return m_root; }
    uint32_t GetRootCtrlID() override;
    CPlvShapeComponent* GetFirstLeaf() override;
    CPlvShapeComponent* GetNextLeaf(CPlvShapeComponent* component) override;
    bool CanRotate() override;
    bool GetRotateAngle(int* angle) override;
    bool CanSkew() override { return CanRotate(); }
    bool GetSkewAngles(int* x, int* y) override;
    bool IsNotCanvas() override { return GetRootCtrlID() != PLVGSO_ROOT_CANVAS; }
    bool CalcRotatedRect(IPlvMarkerCore* marker, int centreKind, int angle, CKwzRect* rect) override;
    bool CalcSkewedRect(IPlvMarkerCore* marker, int angleX, int angleY, CKwzRect* rect) override;
    bool IsCommandApplicable(uint32_t command) override;
    bool QueryKind(int kind) override;
    bool HasText() override;
    void* ReservedA() override { return nullptr; }
    void* ReservedB() override { return nullptr; }
    int32_t ReservedC() override { return -1; }
    int32_t ReservedD() override { return -1; }
    int32_t ReservedE(int32_t) override { return -1; }
    bool QueryData(void* data) override;

private:
    void _ArchiveRoot(CKwzDataBlock& block);
    // The page rectangle of the object's content after a trial transform of the root
    // component, which is undone afterwards.
    template <typename Transform>
    bool _CalcTransformedRect(IPlvMarkerCore* marker, CKwzRect* rect, Transform transform);

    CPlvGenShapePlacement m_placement{this};
    CPlvShapeComponent* m_root = nullptr;
};
