// A working set of field controls, sorted by z-order: the root's renumbering of field
// z-orders collects and orders the numbered fields of a map in one. The array does not
// own the fields.
#pragma once

#include <cstdint>
#include <vector>

class CPlvFieldCtrl;
class IPlvMarkerCore;

class CPlvFieldCtrlList {
public:
    // The editing controller is not used by any operation.
    explicit CPlvFieldCtrlList(IPlvMarkerCore* marker = nullptr);

    // False when the array cannot grow.
    bool _Add(CPlvFieldCtrl* field);
    int64_t _GetCount() const { return static_cast<int64_t>(m_fields.size()); }
    CPlvFieldCtrl* _GetAt(int64_t index) const { return m_fields[static_cast<std::size_t>(index)]; }
    void _RemoveAll() { m_fields.clear(); }
    // By z-order (unsigned), equal z-orders by instance id; both keys ascending or both
    // descending.
    void _Sort(bool ascending);

private:
    std::vector<CPlvFieldCtrl*> m_fields;
};
