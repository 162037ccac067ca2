/*
 * Keeps a sheet's list of views, where a view's place in the list also picks out the layout
 * results dropped with it. _NewView lists a view, binds it to its window and lays it out. A view's
 * destructor calls back into _RemoveView, so code that releases a view must expect the list to
 * change under it. The engine and the root nerve are reached through the sheet, and without a
 * sheet both are null.
 */
#include "engine/view/container/CPlvViewContainer.h"

#include <algorithm>
#include <new>

#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/platform/CPlvViewiOS.h"
#include "foundation/KwzPlatform.h"

// Walks from the back, so that erasing an entry leaves the indexes of the views still to go
// unchanged. Unlike ReleaseViews, it drops the results of index 0 too.
CPlvViewContainer::~CPlvViewContainer()
{
    for (auto i = static_cast<int32_t>(m_views.size()) - 1; i >= 0; --i) {
        RemoveResults(i);
        // The view's destruction looks for itself in the list: it is taken out first.
        CPlvView* view = m_views[static_cast<size_t>(i)];
        m_views.erase(m_views.begin() + i);
        view->Release();
    }
}

IPlvEngine* CPlvViewContainer::_GetEngine() const
{
    return m_sheet != nullptr ? m_sheet->_GetEngine() : nullptr;
}

CPlvView* CPlvViewContainer::_GetView(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(m_views.size()) ? m_views[static_cast<size_t>(index)] : nullptr;
}

IPlvMapView* CPlvViewContainer::_GetViewAt(int32_t index)
{
    return _GetView(index);
}

int32_t CPlvViewContainer::_GetIndexOf(const CPlvView* view) const
{
    auto found = std::find(m_views.begin(), m_views.end(), view);
    return found != m_views.end() ? static_cast<int32_t>(found - m_views.begin()) : -1;
}

// The cursor counts from 1, and 0 means the walk is over. With two views, cursor 1 gives the first
// and becomes 2, then gives the second and becomes 0; a further call returns null.
IPlvMapView* CPlvViewContainer::GetNextView(int32_t& cursor)
{
    const auto count = static_cast<int32_t>(m_views.size());
    if (cursor < 1 || cursor > count) {
        cursor = 0;
        return nullptr;
    }
    CPlvView* view = m_views[static_cast<size_t>(cursor - 1)];
    cursor = cursor < count ? cursor + 1 : 0;
    return view;
}

IPlvMapView* CPlvViewContainer::GetViewByWndID(int32_t windowID)
{
    for (CPlvView* view : m_views)
        if (view->_GetPlvViewHandle()->_GetWndID() == windowID)
            return view;
    return nullptr;
}

IPlvMapView* CPlvViewContainer::CreateView(int32_t windowID, void*)
{
    return _NewView(windowID, nullptr);
}

CPlvView* CPlvViewContainer::_NewView(int32_t windowID, CPlvView* share)
{
    auto* view = new (std::nothrow) BaseComObject<CPlvView>();
    if (view == nullptr) {
        _IntSetLastError(2);
        return nullptr;
    }
    view->AddRef();
    m_views.push_back(view);
    view->_SetViewContainer(this);
    IPlvEngine* engine = _GetEngine();
    view->_SetViewID(engine != nullptr ? engine->_GetLastViewID() : 0);
    // The entry is not erased here: when the last reference goes, the view's destructor finds the
    // container set above and calls _RemoveView.
    if (!view->_GetPlvViewHandle()->_BindMarker(windowID, nullptr)) {
        view->Release();
        return nullptr;
    }
    view->_SetPresentCanvas(share);
    view->_SyncThemeColor();
    // Save preview mode is on only during the first layout, where it keeps _UpdateViewOffset from
    // scrolling a host window.
    const bool preview = windowID == PLVVIEW_PREVIEW_WINDOW;
    if (preview)
        view->_SetSavePreviewMode(true);
    view->_InitViewLayout();
    if (preview)
        view->_SetSavePreviewMode(false);
    return view;
}

void CPlvViewContainer::_RemoveView(CPlvView* view)
{
    const int32_t index = _GetIndexOf(view);
    // The index is -1 when the entry was taken out before the Release, as the destructor and
    // ReleaseViews do.
    if (index < 0)
        return;
    if (index != 0)
        RemoveResults(index);
    m_views.erase(m_views.begin() + index);
}

// An ID of -1 releases every view; otherwise only the first view with that ID goes. The results of
// index 0 are kept.
void CPlvViewContainer::ReleaseViews(int32_t viewID)
{
    if (viewID == -1) {
        // Each view is taken out of the list before it goes, so that its destruction
        // finds nothing left to remove.
        std::vector<CPlvView*> views;
        views.swap(m_views);
        for (size_t i = 0; i < views.size(); ++i) {
            if (i != 0)
                RemoveResults(static_cast<int32_t>(i));
            views[i]->Release();
        }
        return;
    }
    for (size_t i = 0; i < m_views.size(); ++i) {
        CPlvView* view = m_views[i];
        if (view->_GetViewID() != viewID)
            continue;
        if (i != 0)
            RemoveResults(static_cast<int32_t>(i));
        m_views.erase(m_views.begin() + static_cast<std::ptrdiff_t>(i));
        view->Release();
        return;
    }
}

void CPlvViewContainer::_OnIdle(int32_t kind)
{
    for (CPlvView* view : m_views)
        view->_GetPlvViewHandle()->_OnIdle(kind);
}

void CPlvViewContainer::RemoveResults(int32_t index)
{
    CPlvRootNerve* root = m_sheet != nullptr ? m_sheet->_GetRootNerve() : nullptr;
    if (root != nullptr)
        root->_RemoveMappingData(index);
}
