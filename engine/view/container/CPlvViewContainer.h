// The views of one sheet, made by the sheet with its undo manager and deleted with it.
// Each entry holds one reference to its view; a view's index is its diagram index.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/view/IPlvViewContainer.h"

class CPlvSheet;
class CPlvView;
class IPlvEngine;

class CPlvViewContainer : public IPlvViewContainer {
public:
    CPlvViewContainer() = default;
    // Releases every view, dropping the topics' layout results of every index.
    ~CPlvViewContainer() override;
    CPlvViewContainer(const CPlvViewContainer&) = delete;
    CPlvViewContainer& operator=(const CPlvViewContainer&) = delete;

    int32_t GetViewCount() override { return static_cast<int32_t>(m_views.size()); }
    // The walks over the list itself, without a call per view.
    IPlvMapView* GetNextView(int32_t& cursor) override;
    IPlvMapView* GetViewByWndID(int32_t windowID) override;
    IPlvMapView* CreateView(int32_t windowID, void* argument) override;
    void ReleaseViews(int32_t viewID) override;
    IPlvMapView* _GetViewAt(int32_t index) override;
    void _OnIdle(int32_t kind) override;

    CPlvSheet* _GetSheet() const { return m_sheet; }
    void _SetSheet(CPlvSheet* sheet) { m_sheet = sheet; }
    IPlvEngine* _GetEngine() const;
    CPlvView* _GetView(int32_t index) const;
    int32_t _GetIndexOf(const CPlvView* view) const;
    // Takes the view out of the list without releasing it: its destruction calls this.
    void _RemoveView(CPlvView* view);
    // A new view of the window, sharing the canvas of share when given.
    CPlvView* _NewView(int32_t windowID, CPlvView* share);

    // While it is 1 (a document run holds the sheet) the views do not paint.
    uint32_t _GetBusyState() override { return m_busy; }
    void _SetBusyState(uint32_t busy) override { m_busy = busy; }

private:
    // Drops the layout results of the index from every topic of the sheet.
    void RemoveResults(int32_t index);

    uint32_t m_busy = 0;
    CPlvSheet* m_sheet = nullptr;
    std::vector<CPlvView*> m_views;
};
