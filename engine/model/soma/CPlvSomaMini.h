// The base of the small items that a topic shows as one little icon beside its text
// (attachments, notes and the field items): a picture from the binary-data store named
// by an icon GUID, drawn at 1400 × 1400 units inside an outline, with its own diagram
// holder and layout results.
#pragma once

#include <cstdint>

#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaDiagrams.h"

// The side of a small item's icon.
inline constexpr int32_t PLVSOMAMINI_SIZE = 1400;
// The diagram kind of an item's picture frame, and the flags of its diagram.
inline constexpr uint32_t PLVSOMAMINI_DIAGRAM_KIND = 401;
inline constexpr uint32_t PLVSOMAMINI_DIAGRAM_FLAGS = 0x10202;

class CPlvSomaMini : public CPlvSoma {
public:
    explicit CPlvSomaMini(const _GUID& icon);
    ~CPlvSomaMini() override;

    // The item's initialisation, then no icon size and no outline until the defaults.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // Reading forgets that the icon had a size.
    void _Archive(CKwzDataBlock& block, bool header) override;
    void _XMLArchive(CKwzXMLBlock& block) override;
    // The item's defaults, then a 1400 × 1400 icon with its outline and picture.
    int _SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // The picture frame of view 0 (none for a temporary note).
    void _CreateDiagram(IPresentCanvas* canvas, int view) override;
    // The outline at the item's place in the view.
    void _UnionDrawRect(CKwzRect& rect, int view) override;
    // Places the diagram at the item's place unless the view does not show it; false
    // without a layout result for the view.
    bool _UpdateDiagram(IPresentCanvas* canvas, int view) override;
    CPlvDiagrams* _GetDiagrams() override { return &m_diagrams; }
    // Fits the icon to the size asked and answers its rectangle's size.
    bool _Layout(CPlvSomaPlacement* placement, int32_t height, int32_t limit, CKwzSize* size, bool protect,
                 void* extra) override;
    void _CreateMappingData() override;
    PlvMappingDataArray* _GetMappingDataArray() override { return &m_mappingData; }
    // Scales the icon so that its rectangle takes the wanted size; 0 when it has it.
    virtual int _FitToSize(const CKwzSize* wanted);

    bool _GetHasSize() const { return (_GetSomaFlags() & PLVSOMA_HAS_SIZE) != 0; }
    void _SetHasSize(bool on) { _SetSomaFlag(PLVSOMA_HAS_SIZE, on); }
    // Whether the icon has a size; clears the flag when it has none.
    bool _IsSized();
    // Takes the four corners (clockwise from the top-left) and rebuilds the geometry.
    void _SetOutline(const CKwzPoint outline[4]);
    // The original size from the outline's bounding box, at the origin, untransformed.
    void _RebuildGeometry();
    // Shows the picture of the icon GUID (a null GUID keeps the item's own); nothing
    // changes when a picture shows already and the GUID is not a new one.
    void _ApplyIcon(const _GUID& icon);
    const _GUID& _GetIconGUID() const { return m_icon; }
    const CKwzSize& _GetSmallSize() const { return m_smallSize; }
    // The outline's bounding box.
    CKwzRect _GetOutlineRect() const { return CKwzRect(m_outline, 4); }

private:
    // The origin of the item's layout result in a view; false when there is none or the
    // result is kept out of drawing.
    bool _GetDrawOrigin(int view, CKwzPoint* origin);
    bool _IsHiddenNote();

    _GUID m_icon;
    CKwzSize m_smallSize{PLVSOMAMINI_SIZE, PLVSOMAMINI_SIZE};
    CKwzPoint m_outline[4] = {CKwzPoint(0, 0), CKwzPoint(0, 0), CKwzPoint(0, 0), CKwzPoint(0, 0)};
    CPlvSomaDiagrams m_diagrams;
    PlvMappingDataArray m_mappingData;
};
