// The layout result of a topic in one view: its place, the points of its branch line,
// collapse buttons, callout tail and drag zone.
#pragma once

#include <algorithm>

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
    void GetFiberPt(CKwzPoint points[4]) const { std::copy(m_fiberPt, m_fiberPt + 4, points); }
    void SetFiberPt(const CKwzPoint points[4]) { std::copy(points, points + 4, m_fiberPt); }
    // Index 0 or 1.
    const CKwzPoint& GetCollapsePt(int index) const { return m_collapsePt[index]; }
    void SetCollapsePt(int index, const CKwzPoint& point) { m_collapsePt[index] = point; }
    const CKwzPoint& GetCalloutTailPt() const { return m_calloutTailPt; }
    void SetCalloutTailPt(const CKwzPoint& point) { m_calloutTailPt = point; }
    const CKwzPoint& GetNodeOffset() const { return m_nodeOffset; }
    void SetNodeOffset(const CKwzPoint& point) { m_nodeOffset = point; }
    const CKwzPoint& GetMoveZonePt() const { return m_moveZonePt; }
    void SetMoveZonePt(const CKwzPoint& point) { m_moveZonePt = point; }
};
