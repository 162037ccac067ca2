// The text of a topic or of an attached text box: margins around the text, the width
// it was last laid out at (kept in files) and the layout of the text inside the
// owner's rectangle.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/list/CPlvRectPgnCtx.h"
#include "engine/text/list/CPlvScSpList.h"
#include "foundation/CKwzRect.h"

// Kind bits: shape text of a top-level list.
inline constexpr uint32_t PLVLISTABLE_SOMATEXT = 0x22;

// Parameter items of the margins (left, right, top, bottom).
inline constexpr uint32_t PLVSOMATEXT_ITEM_MARGIN_LEFT = 0x4003;

// The exchanged and stored fields of a soma text.
struct PLVSOMATEXTPROPS {
    int16_t m_margins[4] = {};  // left, right, top, bottom
    int32_t m_nMaxWidth = -1;   // width of the last layout
};

class CPlvSomaTextList : public CPlvScSpList {
public:
    CPlvSomaTextList() = default;

    uint32_t _GetListAbleMask() const override { return PLVLISTABLE_SOMATEXT; }
    // Margins 0, text centred vertically and wrapped automatically.
    bool _Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parentCtrl) override;
    // The owning item's rectangle (for a topic's title asked for a page, the topic's
    // text area), and the margins. Without an item for owner: the size the text was
    // last laid out in (-1 before the first layout).
    bool _GetPaperInfo(int32_t page, int32_t* width, int32_t* height, int32_t* margins) override;
    bool _SetProperty(CKwzParameterSet& set) override;
    bool _GetProperty(CKwzParameterSet* set) override;
    bool _CopyProperty(CPlvRootNerveCtx* ctx, const CPlvList* source, CPlvCtrl* parentCtrl) override;
    // A text box keeps the caret: a step off its text stays at the end it ran into. (An
    // item's text is never vertical: only a drawing's own text is.)
    bool _CaretExit(bool forward, CPlvListPos& pos, bool stopAtCtrls) override;
    // The rectangle context of the last _Formatting; none before one.
    std::unique_ptr<CPlvUserPgnCtx> _MakeOwnerPgnCtx() const override;
    bool _IsOwnerExtentChanged() const override;
    // Reading forgets the layout height, so the next layout runs again.
    void _ArchiveProperty(CKwzDataBlock& block, CPlvCtrl* parentCtrl) override;
    // The sub list's attributes, then on the owner's element "m:maxWidth" and, in front
    // of "m:paraList", "m:textMargin" with the four margins (lengths in millimetres).
    // Reading forgets the layout height.
    void _XMLArchiveProperty(CKwzXMLBlock& block, CPlvCtrl* parentCtrl) override;
    // Empties the paragraph down to its leading column groups and its end mark, with
    // default shapes.
    virtual void _ResetPara(CKwzPara* para);

    int16_t _GetMargin(uint32_t i) const { return i < 4 ? m_props.m_margins[i] : int16_t{0}; }
    void _SetMargin(uint32_t i, int16_t value)
    {
        if (i < 4)
            m_props.m_margins[i] = value;
    }
    void _GetMargins(int32_t* margins) const;
    int32_t _CalcHorzMargin() const { return int32_t{m_props.m_margins[0]} + m_props.m_margins[1]; }
    int32_t _CalcVertMargin() const { return int32_t{m_props.m_margins[2]} + m_props.m_margins[3]; }
    // Height of the laid-out text with the top and bottom margins; for vertical text
    // the character height at the start of the text.
    int32_t _GetTextYS() const;
    // Width of the laid-out text with the left and right margins.
    int32_t _GetTextXS() const { return _GetContentWidth(0) + _CalcHorzMargin(); }
    int32_t _GetMaxWidth() const { return m_props.m_nMaxWidth; }
    int32_t _GetLayoutHeight() const { return m_nLayoutHeight; }

    // Lays the text out in a box of size (width, height); a new width or force re-lays
    // every line, a new height only what depends on it.
    void _Formatting(int32_t limit, const CKwzSize& size, bool force, bool fixedLayout);

private:
    static const KWZPARAMFIELD s_exchange[];

    PLVSOMATEXTPROPS m_props;
    int32_t m_nLayoutHeight = -1;
    PLVOWNERLAYOUT m_ownerLayout;
};
