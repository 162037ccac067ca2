// The caption of a shape object: text placed on one of the object's four sides, at a
// gap from it, as wide as the object (top and bottom) or as its own width (left and
// right).
#pragma once

#include <cstdint>

#include "engine/text/list/CPlvScSpList.h"
#include "engine/text/list/PLVPGLO.h"

class CPlvShapeObject;
class IPlvValidateCtx;

// Kind bit: shape text.
inline constexpr uint32_t PLVLISTABLE_CAPTION = 0x20;

// Sides of the object.
inline constexpr uint32_t PLVCAPTION_LEFT = 0;
inline constexpr uint32_t PLVCAPTION_RIGHT = 1;
inline constexpr uint32_t PLVCAPTION_TOP = 2;
inline constexpr uint32_t PLVCAPTION_BOTTOM = 3;

// Parameter items.
inline constexpr uint32_t PLVCAPTION_ITEM_SIDE = 0x4200;
inline constexpr uint32_t PLVCAPTION_ITEM_WIDTH = 0x4201;
inline constexpr uint32_t PLVCAPTION_ITEM_GAP = 0x4202;
inline constexpr uint32_t PLVCAPTION_ITEM_FULLSIZE = 0x4203;

// Defaults: 30 mm wide, 3 mm from the object.
inline constexpr int32_t PLVCAPTION_DEFAULT_WIDTH = 8504;
inline constexpr int16_t PLVCAPTION_DEFAULT_GAP = 850;

struct PLVCAPTIONPROPS {
    uint32_t m_nSide = 0;       // bits 0-1 side, bit 2 full size
    int32_t m_nWidth = 0;       // width of a left or right caption
    int16_t m_nGap = 0;         // its absolute value is used
    int32_t m_nLastWidth = -1;  // width of the last layout
};

class CPlvCaption : public CPlvScSpList {
public:
    uint32_t _GetListAbleMask() const override { return PLVLISTABLE_CAPTION; }
    // Below the object, 30 mm wide, 3 mm away.
    bool _Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parentCtrl) override;
    // The text area beside the object, with the object's margins and the gap on the
    // side that faces it. False without an owning object.
    bool _GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins) override;
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet* set) override;
    bool _CopyProperty(CPlvRootNerveCtx* ctx, const CPlvList* source, CPlvCtrl* parentCtrl) override;
    void _ArchiveProperty(CKwzDataBlock& block, CPlvCtrl* parentCtrl) override;
    // The sub-list's attributes, then the geometry the record keeps: "m:side",
    // "m:width" and "m:gap". Reading makes the next layout start afresh.
    void _XMLArchiveProperty(CKwzXMLBlock& block, CPlvCtrl* parentCtrl) override;
    // A caption has no page of its own: the sizes become -1, the margins stay, and the
    // answer is false.
    bool _GetFirstPageLayout(PLVPGLO* pglo) override;

    uint32_t _GetSide() const { return m_props.m_nSide & 0x3; }
    void _SetSide(uint32_t side) { m_props.m_nSide = (m_props.m_nSide & ~0x3u) | (side & 0x3); }
    bool _GetFullSize() const { return (m_props.m_nSide & kFullSize) != 0; }
    void _SetFullSize(bool on)
    {
        m_props.m_nSide = on ? (m_props.m_nSide | kFullSize) : (m_props.m_nSide & ~kFullSize);
    }
    int32_t _GetWidth() const { return m_props.m_nWidth; }
    void _SetWidth(int32_t width) { m_props.m_nWidth = width; }
    int16_t _GetGap() const { return m_props.m_nGap; }
    void _SetGap(int16_t gap) { m_props.m_nGap = gap; }
    int32_t _GetLastWidth() const { return m_props.m_nLastWidth; }

    // Lays the caption out at the width its side gives it in the formatting context.
    void _Formatting(IPlvValidateCtx* validateCtx);

    // The property word and the geometry around a trial change of the object;
    // restoring re-lays the text out.
    void _SaveSnapshot(CKwzArchive& archive, CKwzParameterSet* set) const;
    void _RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet* set);

private:
    static constexpr uint32_t kFullSize = 0x4;
    static const KWZPARAMFIELD s_exchange[];

    CPlvShapeObject* _GetShapeObject() const;
    bool _IsHorizontal() const { return _GetSide() >= PLVCAPTION_TOP; }

    PLVCAPTIONPROPS m_props;
};
