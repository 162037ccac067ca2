// An icon marker ('#so3') on a topic: one sign of the sheet's sign catalogue shown as a
// small picture. The marker keeps only the sign's GUID; the sign's picture becomes the
// picture of the marker's present shape, and while the marker is in a sheet it holds
// one reference of its sign.
#pragma once

#include <cstdint>

#include "engine/model/sign/IPlvIconMarker.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaDiagrams.h"
#include "engine/model/soma/CPlvSomaKind.h"

// Record of the marker's sign.
inline constexpr uint32_t PLVICONMARKER_RECORD = 78;
// The side of a new marker.
inline constexpr int32_t PLVICONMARKER_SIZE = 1400;

class CPlvIconMarker : public CPlvSomaKind<CPlvSoma, IPlvIconMarker> {
public:
    static const PLVCTRLINFO* _ClassInfo();

    // No sign, no present shape, one layout result.
    CPlvIconMarker();
    ~CPlvIconMarker() override;

    // ---- The kind interface IPlvIconMarker -------------------------------------------------
    _GUID _GetSignGUID() override { return m_sign; }

    // ---- The control ---------------------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // The item's initialisation, the marker's defaults, then the creation set.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // With a context, the sign's use is given back first.
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override;
    // A copy showing the same sign; a sign of another sheet is copied into the target's
    // general icons first, and the copy holds a reference of it.
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // Item 0x4000 binds another sign; item 0x4001 (picture data) finds or makes a sign
    // of the general icons with that picture and binds it. Either failure changes
    // nothing and answers false.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Record 78 with the sign's GUID after the item's records.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:iconMarker" around "m:element", the sign's GUID as "m:uuid".
    void _XMLArchive(CKwzXMLBlock& block) override;
    // The item's defaults, then 1400 × 1400 at the origin, unscaled.
    int _SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    void _Reset(CPlvRootNerveCtx* ctx) override;
    // Counts the marker's sign in or out of the sign catalogue of the branch's sheet.
    bool _RefSigns(CPlvNerve* nerve, int mode) override;
    void _CreateDiagram(IPresentCanvas* canvas, int view) override;
    void _UnionDrawRect(CKwzRect&, int) override {}
    bool _UpdateDiagram(IPresentCanvas* canvas, int view) override;
    CPlvDiagrams* _GetDiagrams() override { return &m_diagrams; }
    bool _Layout(CPlvSomaPlacement* placement, int32_t height, int32_t limit, CKwzSize* size, bool protect,
                 void* extra) override;
    void _CreateMappingData() override;
    PlvMappingDataArray* _GetMappingDataArray() override { return &m_mappingData; }

    // ---- The marker's own ------------------------------------------------------------------
    // Binds the marker to a sign of its sheet's catalogue: the sign's picture becomes the
    // marker's, then the previous sign loses the marker's reference and (with
    // addReference) the new one gains it. False, with marker, picture and counts as they
    // were, when the sheet, its catalogue, the binary-data manager, the sign or its
    // picture data is missing.
    bool _AttachSign(const _GUID& sign, bool addReference);
    bool _GetHasSize() const { return (_GetSomaFlags() & PLVSOMA_HAS_SIZE) != 0; }
    void _SetHasSize(bool on) { _SetSomaFlag(PLVSOMA_HAS_SIZE, on); }
    void _ResizeTo(const CKwzSize& size) { _ScaleRectTo(size); }

private:
    // After reading the GUID g: binds the sign when it is a new one the sheet holds.
    void _CompleteLoad(const _GUID& read);
    // Finds or makes a sign of the general icons with the set's picture and binds it.
    bool _ApplyImage(CKwzParameterSet& set);
    // The sign that shows the picture id: found in the general icons, else made there
    // (named after the set's keyword) through the editing controller's handler.
    _GUID _SignForImage(CKwzParameterSet& set, uint32_t id, _GUID* made);

    _GUID m_sign{};
    CPlvSomaDiagrams m_diagrams;
    PlvMappingDataArray m_mappingData;
};
