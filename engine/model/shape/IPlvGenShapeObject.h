// What a host may ask of and do to a generic shape object in text: its numbering and
// z-order, its caption, its placements' page rectangles and where they come from, its drawing component tree, and
// the rotations and skews it allows, with the rectangle they would give.
#pragma once

#include <cstdint>

#include "engine/model/shape/PLVSOPLACEMENTINFO.h"
#include "foundation/CKwzRect.h"
#include "foundation/IUnknown.h"

class CPlvCtrl;
class CPlvShapeComponent;
class IKwzParameterSet;
class IPlvMarkerCore;

// Commands the object is asked about.
inline constexpr uint32_t PLVGSO_CMD_EDIT_POINTS = 40506;
inline constexpr uint32_t PLVGSO_CMD_RESET_ROTATION = 40538;

class IPlvGenShapeObject : public IUnknown {
public:
    virtual CPlvCtrl* GetCtrl() = 0;
    virtual uint32_t GetNumberingType() = 0;
    virtual uint32_t GetNumber() = 0;
    virtual int32_t GetZOrder() = 0;
    virtual bool IsResizable() = 0;
    virtual bool HasCaption() = 0;
    // A copy of the caption's text, every paragraph in order, made with new[]; null
    // without a caption. Mode 0 keeps the break characters 10, 13 and 29.
    virtual wchar_t* GetCaptionText(int mode) = 0;
    virtual bool GetPlacementRect(IPlvMarkerCore* marker, int index, int kind, CKwzRect* rect) = 0;
    // The object is placed only by pagination: both answer false and change nothing.
    virtual bool SetPlacementRect(IPlvMarkerCore* marker, const CKwzRect* rect) = 0;
    virtual bool SetPlacementRectEx(IKwzParameterSet* set, IPlvMarkerCore* marker, const CKwzRect* rect) = 0;
    virtual bool NotifyChange(int code) = 0;
    // Kind 1 asks for the content's rectangle, any other the whole placement's.
    virtual bool GetPlacementInfo(IPlvMarkerCore* marker, int index, int kind, PLVSOPLACEMENTINFO* info) = 0;
    virtual int GetComponentCount() = 0;
    virtual CPlvShapeComponent* GetRootComponent() = 0;
    virtual uint32_t GetRootCtrlID() = 0;
    virtual CPlvShapeComponent* GetFirstLeaf() = 0;
    virtual CPlvShapeComponent* GetNextLeaf(CPlvShapeComponent* component) = 0;
    virtual bool CanRotate() = 0;
    virtual bool GetRotateAngle(int* angle) = 0;
    virtual bool CanSkew() = 0;
    virtual bool GetSkewAngles(int* x, int* y) = 0;
    virtual bool IsNotCanvas() = 0;
    // The page rectangle the object would cover after the rotation (centre kind 1 the
    // rotate centre, 2 the bounding rectangle's centre) or skew; nothing changes.
    virtual bool CalcRotatedRect(IPlvMarkerCore* marker, int centreKind, int angle, CKwzRect* rect) = 0;
    virtual bool CalcSkewedRect(IPlvMarkerCore* marker, int angleX, int angleY, CKwzRect* rect) = 0;
    virtual bool IsCommandApplicable(uint32_t command) = 0;
    virtual bool QueryKind(int kind) = 0;
    virtual bool HasText() = 0;
    // Slots without behaviour here: the first two answer null, the others -1.
    virtual void* ReservedA() = 0;
    virtual void* ReservedB() = 0;
    virtual int32_t ReservedC() = 0;
    virtual int32_t ReservedD() = 0;
    virtual int32_t ReservedE(int32_t value) = 0;
    virtual bool QueryData(void* data) = 0;
};
