/*
 * Orders a set of shape object pointers by z-order or by page position, and uses that order to
 * restack one object or to find what lies next to a selection. The sorts rearrange only the array,
 * while _MoveZOrder also writes new z-orders into the objects. Whatever needs page geometry asks
 * the objects for their placed rectangles through the shared m_marker, which may lay out pages on
 * the way. _MoveZOrder needs its own list, and _FindZOrderNeighbour the list passed to it, in
 * ascending z-order beforehand.
 */
#include "engine/model/shape/CPlvShapeObjectList.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"

bool CPlvShapeObjectList::_Add(CPlvShapeObject* object)
{
    try {
        m_objects.push_back(object);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CPlvShapeObjectList::_Sort(bool ascending)
{
    if (m_objects.size() < 2)
        return;
    std::stable_sort(m_objects.begin(), m_objects.end(),
                     [ascending](const CPlvShapeObject* a, const CPlvShapeObject* b) {
                         // Descending swaps the operands instead of reversing the result, so
                         // objects that compare equal keep their order in both directions.
                         return ascending ? a->_CompareZOrder(*b) < 0 : b->_CompareZOrder(*a) < 0;
                     });
}

bool CPlvShapeObjectList::_MoveZOrder(int64_t from, int64_t to)
{
    const int64_t count = _GetCount();
    to = std::clamp<int64_t>(to, 0, count);
    if (count < 2 || from < 0 || from >= count || to == from || to == from + 1)
        return false;
    // Erasing shifts later objects down by one, so a forward move lands at to - 1: with from 1 and
    // to 4 the object ends at index 3, and indices 1 to 3 are renumbered.
    const int64_t at = from < to ? to - 1 : to;
    CPlvShapeObject* moved = m_objects[static_cast<std::size_t>(from)];
    m_objects.erase(m_objects.begin() + from);
    m_objects.insert(m_objects.begin() + at, moved);
    for (int64_t i = std::min(from, at); i <= std::max(from, at); ++i)
        m_objects[static_cast<std::size_t>(i)]->_SetZOrder(static_cast<int32_t>(i));
    moved->_InvalidatePlacement(nullptr, 0, nullptr);
    return true;
}

void CPlvShapeObjectList::_SortByPosition(bool byTop)
{
    if (m_objects.size() < 2)
        return;
    // Each object's rectangle is found once, which may paginate; the sort compares keys.
    std::vector<std::pair<int64_t, CPlvShapeObject*>> keyed;
    try {
        // The array grows only here, so running out of memory leaves the list in its old order.
        keyed.reserve(m_objects.size());
    } catch (const std::bad_alloc&) {
        return;
    }
    for (CPlvShapeObject* object : m_objects) {
        CKwzRect rect(0, 0, 0, 0);
        object->_GetPlacedRect(m_marker, 0, &rect, false, true);
        keyed.emplace_back(byTop ? rect.top : rect.left, object);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        m_objects[i] = keyed[i].second;
}

int CPlvShapeObjectList::_GetSelectionRect(CKwzRect* rect)
{
    int page = -1;
    for (CPlvShapeObject* object : m_objects) {
        CKwzRect own;
        const int objectPage = object->_GetPlacedRect(m_marker, 0, &own, true, true);
        // The first placed object fixes the page, and objects on other pages stay out of the
        // union. When none is placed, rect is not written.
        if (objectPage == -1 || (page != -1 && objectPage != page))
            continue;
        if (page == -1) {
            page = objectPage;
            *rect = own;
            continue;
        }
        rect->left = std::min(rect->left, own.left);
        rect->top = std::min(rect->top, own.top);
        rect->right = std::max(rect->right, own.right);
        rect->bottom = std::max(rect->bottom, own.bottom);
    }
    return page;
}

CPlvShapeObject* CPlvShapeObjectList::_FindZOrderNeighbour(const CPlvShapeObjectList& all, bool above)
{
    CKwzRect selection;
    const int page = _GetSelectionRect(&selection);
    if (page == -1)
        return nullptr;
    int32_t lowest = std::numeric_limits<int32_t>::max();
    int32_t highest = std::numeric_limits<int32_t>::min();
    for (CPlvShapeObject* object : m_objects) {
        lowest = std::min(lowest, object->_GetZOrder());
        highest = std::max(highest, object->_GetZOrder());
    }
    int64_t below = -1;
    int64_t over = -1;
    for (int64_t i = 0; i < all._GetCount(); ++i) {
        CPlvShapeObject* object = all._GetAt(i);
        if (object->_GetCtrlID() != PLVCTRLID_GENSHAPEOBJECT)
            continue;
        CKwzRect rect;
        CKwzRect overlap;
        if (object->_GetPlacedRect(m_marker, 0, &rect, true, false) != page || !overlap.IntersectRect(rect, selection))
            continue;
        // Ascending order makes the last match the nearest below and the first match the nearest
        // above. Z-orders from lowest to highest, the selection's own among them, match neither
        // branch.
        if (object->_GetZOrder() < lowest)
            below = i;
        else if (object->_GetZOrder() > highest && over == -1)
            over = i;
    }
    const int64_t index = above ? over : below;
    return index != -1 ? all._GetAt(index) : nullptr;
}
