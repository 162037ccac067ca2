// The layout result of a relationship in one view: the four points of its curve, the
// begin anchor and control point relative to the begin topic's offset, the end control
// point and anchor relative to the end topic's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "foundation/CKwzRect.h"

struct PLVMAPPINGDATARELATIONSHIP : PLVMAPPINGDATA {
    // Sets the base fields and clears the points.
    void MappingDataInit(CPlvDiagrams* diagrams, int32_t horz, int32_t vert, uint32_t flags)
    {
        PLVMAPPINGDATA::MappingDataInit(this, diagrams, horz, vert, flags);
        ClearRelationshipPt();
    }

    const CKwzPoint* GetRelationshipPt() const { return m_relationshipPt; }
    void SetRelationshipPt(const CKwzPoint points[4]) { std::copy(points, points + 4, m_relationshipPt); }
    void ClearRelationshipPt() { std::fill(std::begin(m_relationshipPt), std::end(m_relationshipPt), CKwzPoint(0, 0)); }

    CKwzPoint m_relationshipPt[4]{};
};
