// A picture ('#so2') on a topic. The image itself is the picture record of the item's
// present shape; the item keeps the picture's size, its frame (a topic-shape catalogue
// value and four inside margins between picture and frame) and the picture's corners.
// Rotation and scaling are the component's render matrices; the layout scales the
// picture to the size its placement asks for.
#pragma once

#include <cstdint>

#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaDiagrams.h"
#include "engine/model/soma/CPlvSomaKind.h"
#include "engine/model/soma/IPlvSomaPicture.h"

class IPlvMarkerCore;
class IPresentPicture;

// Record of the picture's own fields.
inline constexpr uint32_t PLVSOMAPICTURE_RECORD = 81;
// Parameter items of a picture.
inline constexpr uint32_t PLVPICTURE_ITEM_CATALOG = 0x4001;
inline constexpr uint32_t PLVPICTURE_ITEM_CX = 0x4002;
inline constexpr uint32_t PLVPICTURE_ITEM_CY = 0x4003;
inline constexpr uint32_t PLVPICTURE_ITEM_MARGIN_LEFT = 0x4004;
// The smallest size either way a picture item takes from its properties; a smaller one
// is ignored and the item keeps the size it had.
inline constexpr int32_t PLVPICTURE_MIN_SIZE = 100;
// Item flags of a picture.
inline constexpr uint32_t PLVSOMA_HAS_ROTATION = 0x2000000;

class CPlvSomaPicture : public CPlvSomaKind<CPlvSoma, IPlvSomaPicture> {
public:
    static const PLVCTRLINFO* _ClassInfo();

    // Frame 1 (Rectangle), no margins, size 0, item id 2, shape 1, one layout result.
    CPlvSomaPicture();
    ~CPlvSomaPicture() override;

    // ---- The kind interface IPlvSomaPicture ---------------------------------------
    int32_t _GetPictureCX() override { return static_cast<int32_t>(m_pictureSize.cx); }
    int32_t _GetPictureCY() override { return static_cast<int32_t>(m_pictureSize.cy); }
    int32_t _GetItemWidth() override { return _GetWidth(); }
    int32_t _GetItemHeight() override { return _GetHeight(); }
    uint16_t _GetBrightness() override;
    uint16_t _GetContrast() override;
    uint8_t _GetRecolor() override;
    uint64_t _GetRecolorColor() override;
    uint32_t _GetCatalog() override { return m_catalog; }
    uint32_t _GetImageBinDataID() override;

    // ---- The control ---------------------------------------------------------------------
    const PLVCTRLINFO* _GetCtrlInfo() const override { return _ClassInfo(); }
    // The item's initialisation, then a 5000 × 5000 picture and the creation set.
    bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;
    // Refuses frame 0 as a whole; a size below 100 either way keeps the old one.
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet& set) override;
    // Record 81 after the item's records; the loaded picture starts unrotated at its
    // own size.
    void _Archive(CKwzDataBlock& block, bool header) override;
    // "m:picture" around "m:element"; sizes and margins are clamped when read.
    void _XMLArchive(CKwzXMLBlock& block) override;
    void _EnumBinData(IKwzShapeMapperCtx* mapper) override;
    // The item's defaults, then a 5000 × 5000 picture.
    int _SetDefault(CPlvRootNerveCtx* ctx, IKwzParameterSet* set) override;
    // The transformed picture; mode 1 adds the inside margins and the frame's line.
    CKwzRect _GetRect(int mode) override;
    // The picture-frame diagram of view 0.
    void _CreateDiagram(IPresentCanvas* canvas, int view) override;
    // A picture adds nothing to the update rectangle.
    void _UnionDrawRect(CKwzRect&, int) override {}
    bool _UpdateDiagram(IPresentCanvas* canvas, int view) override;
    CPlvDiagrams* _GetDiagrams() override { return &m_diagrams; }
    // Has-rotation follows whether the corners still form an upright rectangle.
    void _OnRenderMatrixUpdated() override;
    // Scales the picture to the size asked and answers its rectangle's size.
    bool _Layout(CPlvSomaPlacement* placement, int32_t height, int32_t limit, CKwzSize* size, bool protect,
                 void* extra) override;
    void _CreateMappingData() override;
    PlvMappingDataArray* _GetMappingDataArray() override { return &m_mappingData; }

    // ---- The picture's own ---------------------------------------------------------------
    uint32_t _GetPictureCatalog() const { return m_catalog; }
    void _SetPictureCatalog(uint32_t catalog) { m_catalog = catalog; }
    // Side 0 left, 1 right, 2 top, 3 bottom.
    int32_t _GetInsideMargin(int side) const { return m_insideMargins[side]; }
    void _SetInsideMargin(int side, int value) { m_insideMargins[side] = static_cast<int16_t>(value); }
    int32_t _CalcInsideHorzMargin() const { return m_insideMargins[0] + m_insideMargins[1]; }
    int32_t _CalcInsideVertMargin() const { return m_insideMargins[2] + m_insideMargins[3]; }
    bool _GetHasSize() const { return (_GetSomaFlags() & PLVSOMA_HAS_SIZE) != 0; }
    void _SetHasSize(bool on) { _SetSomaFlag(PLVSOMA_HAS_SIZE, on); }
    bool _GetHasRotation() const { return (_GetSomaFlags() & PLVSOMA_HAS_ROTATION) != 0; }
    void _SetHasRotation(bool on) { _SetSomaFlag(PLVSOMA_HAS_ROTATION, on); }
    bool _GetClipboardTemp() const { return m_clipboardTemp; }
    void _SetClipboardTemp(bool on) { m_clipboardTemp = on; }
    const CKwzSize& _GetPictureSize() const { return m_pictureSize; }
    const CKwzPoint* _GetCorners() const { return m_corners; }
    // Takes the corners (clockwise from the top-left) and rebuilds the component at the
    // origin, unrotated, at their bounding size.
    void _SetCorners(const CKwzPoint corners[4]);
    // Item, component and corners at the size.
    void _ResetPictureSize(int cx, int cy);
    // Frame, size, corners and margins of another picture.
    void _CopyPictureFrom(const CPlvSomaPicture& other);
    // Scales the head render matrix so that the rectangle takes the size.
    void _ResizeTo(const CKwzSize& size);

private:
    // After loading: the item takes the picture's size, unrotated.
    void _CompleteLoad();
    // The picture record of the shape; null without one.
    IPresentPicture* _GetPictureRecord();

    uint32_t m_catalog = 1;
    int16_t m_insideMargins[4] = {};
    CKwzSize m_pictureSize{0, 0};
    CKwzPoint m_corners[4] = {CKwzPoint(0, 0), CKwzPoint(0, 0), CKwzPoint(0, 0), CKwzPoint(0, 0)};
    CPlvSomaDiagrams m_diagrams;
    PlvMappingDataArray m_mappingData;
    bool m_clipboardTemp = false;
};

// Scales a picture by factors in thousandths as one step of the editing controller;
// false without a set holder or a controller.
bool PlvScaleSomaPicture(CPlvSomaPicture* picture, CKwzParameterSet& set, IPlvMarkerCore* marker, int32_t horz,
                         int32_t vert);
