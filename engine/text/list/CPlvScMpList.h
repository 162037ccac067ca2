// The base of the list kinds laid out over several columns or pages: one column
// descriptor of type D per laid-out column or page, grown and trimmed by the layout.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/list/CPlvSubList.h"

template <class D>
class CPlvScMpList : public CPlvSubList {
public:
    uint32_t _GetColDesCount() const override { return static_cast<uint32_t>(m_colDes.size()); }
    // New descriptors start with an empty layout.
    void _SetColDesCount(uint32_t count) override { m_colDes.resize(count); }
    // Null past the last descriptor.
    CPlvColDes* _GetColDes(uint32_t index) const override { return _GetColDesPtr(index); }
    D* _GetColDesPtr(uint32_t index) const { return index < m_colDes.size() ? &m_colDes[index] : nullptr; }

private:
    // Filled by the formatter through a constant list.
    mutable std::vector<D> m_colDes;
};
