// A boundary ('#so?'): an outline around the branch of the topic that holds it, or for
// the summary type a bracket along one side of it. The layout computes the outline
// points of each view; the item draws them in the outline style of its catalog.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/soma/CPlvSomaCalloutTarget.h"
#include "engine/model/soma/IPlvSomaBoundary.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"

// Record of the boundary's own fields.
inline constexpr uint32_t PLVSOMABOUNDARY_RECORD = 88;
// Parameter items: the type and the catalog.
inline constexpr uint32_t PLVBOUNDARY_ITEM_TYPE = 0x4000;
inline constexpr uint32_t PLVBOUNDARY_ITEM_CATALOG = 0x4001;
// Boundary types.
inline constexpr uint32_t PLVBOUNDARY_NONE = 0;
inline constexpr uint32_t PLVBOUNDARY_TRUMPET = 1;
inline constexpr uint32_t PLVBOUNDARY_SUMMARY = 4;
// The first catalog of a summary bracket (Elbow).
inline constexpr uint32_t PLVBOUNDARY_FIRST_SUMMARY_CATALOG = 5;
// The outline kinds of the drawing library start here (+ catalog).
inline constexpr uint32_t PLVBOUNDARY_DIAGRAM_KIND = 300;

class CPlvSomaBoundary : public CPlvSomaCalloutTarget<IPlvSomaBoundary, PLVCALLOUT_CONNECT_BOUNDARY> {
public:
    static const PLVCTRLINFO* _ClassInfo();

    // Trumpet, Straight, item id 15, one layout result.
    CPlvSomaBoundary();
    ~CPlvSomaBoundary() override;

    // ---- The kind interface IPlvSomaBoundary ---------------------------------------
    uint32_t GetBoundary() override { return m_type; }
    uint32_t GetBoundaryCatalog() override { return m_catalog; }

    // ---- The control ---------------------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // Type and catalog as given, unchecked; a change marks the topic's map for layout.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Record 88 after the item's records; counted as a boundary when a file is saved.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:boundary" with "m:element"; empty without an id mapper. Reading fits the
    // catalog to the type.
    void _XMLArchive(CKwzXMLBlock& block) override;
    // With a context also the map master's shape, type and catalog.
    int _SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // No shape, type None, catalog 0.
    void _Reset(CPlvRootNerveCtx* ctx) override;
    // The outline diagram of view 0, of the outline kind 300 + catalog.
    void _CreateDiagram(IPresentCanvas* canvas, int view) override;
    // The outline's bounding box, grown by half the line width.
    void _UnionDrawRect(CKwzRect& rect, int view) override;
    // Draws the outline of the view's layout result; false without one or without
    // usable points.
    bool _UpdateDiagram(IPresentCanvas* canvas, int view) override;
    void _CreateMappingData() override;
    bool _HasPresentShape() override { return m_type != PLVBOUNDARY_NONE; }
    int32_t _GetBoundary() const override { return static_cast<int32_t>(m_type); }

    // ---- The boundary's own --------------------------------------------------------------
    void _SetBoundary(uint32_t type) { m_type = type; }
    uint32_t _GetBoundaryCatalog() const { return m_catalog; }
    void _SetBoundaryCatalog(uint32_t catalog) { m_catalog = catalog; }
    // Copies type and catalog; true.
    bool _CopyBoundary(const CPlvSomaBoundary& other);
    // The points drawn for the view: a summary's bracket of four, or the closed outline;
    // none when the layout gave no usable points or the side is not 0 to 3.
    std::vector<CKwzPoint> _GetOutlinePoints(int view);

private:
    // Whether the boundary is left out of the view: type None, hidden by the sheet, or
    // kept out while a dragged snapshot shows.
    bool _IsLeftOut(int view);

    uint32_t m_type = PLVBOUNDARY_TRUMPET;
    uint32_t m_catalog = 0;
};
