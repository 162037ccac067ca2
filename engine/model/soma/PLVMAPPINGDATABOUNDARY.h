// The layout result of a boundary in one view: the outline points the layout computed,
// in the view's map coordinates, and the side a summary bracket opens to.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "foundation/CKwzRect.h"

// The sides a summary bracket opens to.
inline constexpr uint8_t PLVSUMMARY_LEFT = 0;
inline constexpr uint8_t PLVSUMMARY_RIGHT = 1;
inline constexpr uint8_t PLVSUMMARY_TOP = 2;
inline constexpr uint8_t PLVSUMMARY_BOTTOM = 3;

struct PLVMAPPINGDATABOUNDARY : PLVMAPPINGDATA {
    // Sets the base fields, the right side and no points.
    void MappingDataInit(CPlvDiagrams* diagrams, int32_t horz, int32_t vert, uint32_t flags)
    {
        PLVMAPPINGDATA::MappingDataInit(this, diagrams, horz, vert, flags);
        m_summarySide = PLVSUMMARY_RIGHT;
        m_boundaryPt.clear();
    }

    std::vector<CKwzPoint>& GetBoundaryPt() { return m_boundaryPt; }
    const std::vector<CKwzPoint>& GetBoundaryPt() const { return m_boundaryPt; }
    void ClearBoundaryPt() { m_boundaryPt.clear(); }
    uint8_t GetSummarySide() const { return m_summarySide; }
    void SetSummarySide(uint8_t side) { m_summarySide = side; }

    uint8_t m_summarySide = PLVSUMMARY_RIGHT;
    std::vector<CKwzPoint> m_boundaryPt;
};
