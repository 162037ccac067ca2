// One view of a sheet as commands, motions and the editing controller reach it: what one
// window (or the off-screen preview renderer) shows of the map. The declared order of
// the operations is part of the contract.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"
#include "foundation/IUnknown.h"

class IKwzParameterSet;
class IPlvMarker;
class IPlvMenuBuilder;
class IPlvSheet;
class IPresentCanvas;
class CPlvViewiOS;

// The record a view keeps of itself between sessions: ten words, the second a sheet id
// or -1 and the last four a caret text position; the others are carried as they are.
struct PLVVIEWSTATE {
    uint32_t words[10] = {};
};

// The modes of ScrollToView: the window centred on the whole map, on the central topic,
// on the rectangle (map coordinates) or, without one, on the caret topic.
inline constexpr int32_t PLVSCROLLTO_MAP = 0;
inline constexpr int32_t PLVSCROLLTO_CENTRAL_TOPIC = 1;
inline constexpr int32_t PLVSCROLLTO_RECT = 2;

class IPlvView : public IUnknown {
public:
    virtual uint32_t GetViewID() = 0;
    // Eight pointers kept for the callers; other indexes are ignored and read as null.
    virtual void SetUserData(int32_t index, void* data) = 0;
    virtual void* GetUserData(int32_t index) = 0;
    virtual IPlvSheet* GetSheet() = 0;
    virtual IPlvMarker* GetMarker() = 0;
    // Stores the flag word and brings the view's geometry up to date.
    virtual void SetViewFlag(uint32_t flags) = 0;
    virtual uint32_t GetViewFlag() = 0;
    virtual uint32_t GetZoomRatio() = 0;
    // The zoom in percent (10 to 500) at which the whole map, or the selection, fills
    // the window; the selection's extent in map coordinates into rect when given.
    virtual uint32_t GetFitZoomRatio(bool wholeMap, tagRECT* rect) = 0;
    // The flag word (0x4000) and the zoom (0x4002), with the grid settings under 545.
    virtual bool GetProperties(IKwzParameterSet* set) = 0;
    virtual bool SetProperties(IKwzParameterSet* set) = 0;
    // Positions the window (a PLVSCROLLTO_ mode).
    virtual bool ScrollToView(int32_t mode, const tagRECT* rect) = 0;
    // Kind 0: the window's top-left as a map position in pixels.
    virtual bool GetScrollPos(int32_t kind, int64_t* x, int64_t* y) = 0;
    virtual int32_t Reserved14() = 0;
    virtual bool MoveCaret(uint32_t mode, uint32_t commandID) = 0;
    virtual int32_t Reserved16() = 0;
    virtual void SetViewOption(bool on) = 0;
    virtual bool GetViewOption() = 0;
    virtual int32_t Reserved19() = 0;
    // Lets the selected objects add their entries; false when one refuses.
    virtual bool AppendContextMenu(int32_t menuKind, IPlvMenuBuilder* menu) = 0;
    virtual intptr_t Reserved21(intptr_t first) = 0;
    virtual int32_t Reserved22() = 0;
    // A window pixel point to and from page coordinates of the page under it.
    virtual bool PixelToPagePos(tagPOINT& point) = 0;
    virtual bool PagePosToPixel(tagPOINT& point) = 0;
    virtual int32_t GetTopPageIndex() = 0;
    virtual int32_t DropEmptySelection() = 0;
    // Fills the view state from the source, or from the controller's caret without one.
    virtual bool SaveViewState(bool keep, const PLVVIEWSTATE* source) = 0;
    virtual void GetViewState(PLVVIEWSTATE* destination) = 0;
    virtual int32_t ResetView(int32_t kind) = 0;
    // Stores the flag word; with check, a change of the display bits (0 to 6) that keeps
    // bit 0 asks the caret for a full update.
    virtual void ChangeViewFlag(uint32_t flags, bool check) = 0;
    virtual IPresentCanvas* GetCanvas() = 0;
    virtual uint32_t GetViewType() = 0;
    virtual bool IsWorkingView() = 0;
    // Makes this view the working view of its sheet.
    virtual void ActivateWorkingView() = 0;
    virtual int32_t Reserved35(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) = 0;
    // Hands the five arguments to the canvas's request and answers its result.
    virtual int64_t CanvasRequest(int64_t a, int64_t b, int64_t c, int64_t d, int64_t e) = 0;
    virtual CPlvViewiOS* GetViewHandle() = 0;

protected:
    ~IPlvView() override = default;
};
