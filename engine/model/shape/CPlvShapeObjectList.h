// A working set of shape objects that the editing controller and the root's renumbering
// sort by z-order or by place on the page, and the search for the object just below or
// above a selection. The array does not own the objects.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CKwzRect.h"

class CPlvShapeObject;
class IPlvMarkerCore;

class CPlvShapeObjectList {
public:
    // The controller answers the page rectangles of the position sort and the searches.
    explicit CPlvShapeObjectList(IPlvMarkerCore* marker = nullptr) : m_marker(marker) {}

    // False when the array cannot grow.
    bool _Add(CPlvShapeObject* object);
    int64_t _GetCount() const { return static_cast<int64_t>(m_objects.size()); }
    CPlvShapeObject* _GetAt(int64_t index) const { return m_objects[static_cast<std::size_t>(index)]; }
    void _RemoveAll() { m_objects.clear(); }

    // By z-order type, then z-order; ascending or descending.
    void _Sort(bool ascending);
    // In a list sorted and numbered by z-order: takes the object at from out and puts it
    // in before the object that was at to (to clamped to 0..count), numbers every object
    // between the two places by its index, and asks the moved object to refresh its
    // placement. False, nothing moved, with fewer than two objects, a from outside the
    // list, or a to that leaves the object where it is (from or from + 1).
    bool _MoveZOrder(int64_t from, int64_t to);
    // By the top (or left) of each object's first placement on its page, ascending; the
    // page itself is not compared. Objects without a page rectangle sort as at 0.
    void _SortByPosition(bool byTop);
    // The page of the first placed object and the union of the content rectangles of the
    // objects on that page; -1 when no object is placed.
    int _GetSelectionRect(CKwzRect* rect);
    // The generic shape object of all (sorted by z-order ascending) that overlaps the
    // selection on its page and lies just above (or below) the selection's z-orders;
    // null when there is none.
    CPlvShapeObject* _FindZOrderNeighbour(const CPlvShapeObjectList& all, bool above);

private:
    IPlvMarkerCore* m_marker;
    std::vector<CPlvShapeObject*> m_objects;
};
