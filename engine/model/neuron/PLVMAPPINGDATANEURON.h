// The layout result of a topic in one view: its place, the points of its branch line,
// collapse buttons, callout tail and drag zone.
#pragma once

#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "foundation/CKwzRect.h"

struct PLVMAPPINGDATANEURON : PLVMAPPINGDATA {
    CKwzPoint m_fiberPt[4]{};
    CKwzPoint m_collapsePt[2]{};
    CKwzPoint m_calloutTailPt{0, 0};
    CKwzPoint m_nodeOffset{0, 0};
    CKwzPoint m_moveZonePt{0, 0};

    // Sets the base fields and every point of the record to (0, 0).
    void MappingDataInit(CPlvDiagrams* diagrams, int32_t horz, int32_t vert, uint32_t flags);

    const CKwzPoint& GetFiberPt(int index) const { return m_fiberPt[index]; }
    const CKwzPoint& GetCollapsePt(int index) const { return m_collapsePt[index]; }
    const CKwzPoint& GetCalloutTailPt() const { return m_calloutTailPt; }
    const CKwzPoint& GetNodeOffset() const { return m_nodeOffset; }
    const CKwzPoint& GetMoveZonePt() const { return m_moveZonePt; }
    void SetMoveZonePt(const CKwzPoint& point) { m_moveZonePt = point; }
};
