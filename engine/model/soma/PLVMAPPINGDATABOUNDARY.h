// The layout result of a boundary in one view: the outline points the layout computed,
// in the view's map coordinates, and the side a summary bracket opens to.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "foundation/CKwzRect.h"

struct PLVMAPPINGDATABOUNDARY : PLVMAPPINGDATA {
    // Sets the base fields, side 1 and no points.
    void MappingDataInit(CPlvDiagrams* diagrams, int32_t horz, int32_t vert, uint32_t flags)
    {
        PLVMAPPINGDATA::MappingDataInit(this, diagrams, horz, vert, flags);
        m_summarySide = 1;
        m_boundaryPt.clear();
    }

    std::vector<CKwzPoint>& GetBoundaryPt() { return m_boundaryPt; }
    const std::vector<CKwzPoint>& GetBoundaryPt() const { return m_boundaryPt; }
    void ClearBoundaryPt() { m_boundaryPt.clear(); }
    uint8_t GetSummarySide() const { return m_summarySide; }
    void SetSummarySide(uint8_t side) { m_summarySide = side; }

    uint8_t m_summarySide = 1;
    std::vector<CKwzPoint> m_boundaryPt;
};
