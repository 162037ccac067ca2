// The views of one sheet. The index of a view in its container is its diagram index:
// topics keep one layout result per index, and index 0 is the sheet's first view.
#pragma once

#include <cstdint>

#include "engine/view/IPlvMapView.h"
#include "foundation/IUnknown.h"

class IPlvViewContainer : public IUnknown {
public:
    // Owned by its sheet: nothing is counted and no other interface is answered.
    PRESULT QueryInterface(const _GUID&, void** object) override
    {
        if (object != nullptr)
            *object = nullptr;
        return KWZ_E_NOINTERFACE;
    }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    // The number of views the sheet has.
    virtual int32_t GetViewCount() = 0;
    // 1 when the sheet has a view, else 0: the first cursor of GetNextView.
    virtual int32_t HasView() { return GetViewCount() > 0 ? 1 : 0; }
    // The view at the 1-based cursor; the cursor moves to the next view, or to 0 after
    // the last one. A cursor outside the list answers null and becomes 0.
    virtual IPlvMapView* GetNextView(int32_t& cursor)
    {
        const int32_t count = GetViewCount();
        if (cursor < 1 || cursor > count) {
            cursor = 0;
            return nullptr;
        }
        IPlvMapView* view = _GetViewAt(cursor - 1);
        cursor = cursor < count ? cursor + 1 : 0;
        return view;
    }
    // The first view with the view id; null when none has it.
    virtual IPlvMapView* GetViewByID(int32_t viewID)
    {
        for (int32_t i = 0, count = GetViewCount(); i < count; ++i)
            if (IPlvMapView* view = _GetViewAt(i); view != nullptr && view->_GetViewID() == viewID)
                return view;
        return nullptr;
    }
    // The index of the view in this container; -1 when it is not here.
    virtual int32_t GetViewIndex(const IPlvMapView* view)
    {
        for (int32_t i = 0, count = GetViewCount(); i < count; ++i)
            if (_GetViewAt(i) == view)
                return i;
        return -1;
    }
    // A new view of the window id (-1: the off-screen view that renders previews),
    // registered here; the argument is not used. Null when none can be made.
    virtual IPlvMapView* CreateView(int32_t windowID, void* argument) = 0;
    // The first view shown in the window; null when none is.
    virtual IPlvMapView* GetViewByWndID(int32_t windowID)
    {
        for (int32_t i = 0, count = GetViewCount(); i < count; ++i)
            if (IPlvMapView* view = _GetViewAt(i); view != nullptr && view->_GetWndID() == windowID)
                return view;
        return nullptr;
    }
    // Releases the view with the id (-1: every view); nothing when none has it.
    virtual void ReleaseViews(int32_t viewID) = 0;

    // The view at the 0-based index; null past the end.
    virtual IPlvMapView* _GetViewAt(int32_t index) = 0;
    // Idle processing of every view: 0 refreshes the caret; other kinds do nothing.
    virtual void _OnIdle(int32_t) {}
    // The busy mark of the document runs: a state word set to 1 while a book of the
    // sheet is read or written, whose bit 0 is cleared afterwards; the views of a
    // container whose word is 1 are not painted. A container without the word answers 0.
    virtual uint32_t _GetBusyState() { return 0; }
    virtual void _SetBusyState(uint32_t) {}

    // The sheet that made the container deletes it.
    ~IPlvViewContainer() override = default;
};
