// A control that stands in the text of a paragraph: it remembers the list and the
// paragraph that anchor it and answers what line layout asks of an inline object (does
// it count as a character, how wide and high is its box, where is its baseline).
#pragma once

#include <cstdint>

#include "engine/text/ctrl/CPlvCtrl.h"

class CPlvCharShape;

// Flags of _SetAnchor.
inline constexpr uint32_t PLVANCHOR_DETACH = 0x1;
inline constexpr uint32_t PLVANCHOR_ATTACH = 0x2;

class CPlvTextCtrl : public CPlvCtrl {
public:
    CPlvTextCtrl() = default;
    ~CPlvTextCtrl() override = default;

    // Attaching stores the list and paragraph, detaching clears them; with neither flag
    // the anchor stays.
    void _SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara* para, int32_t index, uint32_t flags) override;
    CPlvList* _GetAnchorList() override { return m_pAnchorList; }
    CPlvPara* _GetAnchorPara() override { return m_pAnchorPara; }

    // Width of the control's box in the paragraph with the character shape in force.
    virtual int32_t _GetInlineWidth(const CPlvPara* para, const CPlvCharShape* shape);
    // Height of the box: the character shape's height.
    virtual int32_t _GetInlineHeight(bool vertical, const CPlvCharShape* shape);
    // Whether the control counts as a character; the caret stops at such controls.
    virtual bool _IsInline();
    // Whether the paragraph's draw scan visits the control; the line formatter also
    // ends a run of adjacent controls at one that answers true.
    virtual bool _IsInlineBox() { return _IsInline(); }
    // Whether a point (along, across) from where the control at the cell index stands in
    // its line (the start of its box on the baseline, in reading direction) lies on its
    // box as the line laid it out; false for a control without an anchor.
    bool _HitTestInline(int64_t along, int64_t across, uint32_t index);
    virtual int32_t _GetInlineExtra() { return 0; }
    // The command of the control's modify entry in a context menu; 0 for none.
    virtual uint32_t _GetModifyCommand() { return PLVCTRL_CMD_MODIFY; }

private:
    CPlvList* m_pAnchorList = nullptr;
    CPlvPara* m_pAnchorPara = nullptr;
};

// Distance from the top of the control's box to the text baseline: a share of the box
// given by the control's baseline ratio in horizontal baseline-aligned text, else the
// offset the anchor paragraph's text alignment gives. 0 for an unanchored control.
int32_t PlvGetInlineAscent(CPlvTextCtrl* ctrl, const CPlvCharShape* shape);

// Text order of two anchored controls: by anchor list id, then paragraph number, then
// cell index in the paragraph (indexA, when not -1, is a's index, saving a's lookup).
// Answers -1, 0 or 1. A control without an anchor comes before every anchored one.
int PlvCompareCtrlPos(CPlvCtrl* a, CPlvCtrl* b, int64_t indexA);
