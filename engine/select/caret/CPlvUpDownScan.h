// The up/down scan: when the text caret moves a line or a page up or down, the laid-out
// lines of a page are probed from a point and the nearest suitable line is taken, across
// paragraphs, nested lists and the title and note text of one topic. The caret then goes
// into that line at the column it came from.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "foundation/CKwzRect.h"

class CPlvCaretPos;
class CPlvShapeObject;
class IPlvMapView;

// Which lists hold candidate lines: any; any when the caret's list is top level, else
// the caret's list and those inside it; only the caret's list; the other text of the
// caret's topic (its title beside its unrolled note).
inline constexpr int32_t PLVUPDOWN_ANY = 0;
inline constexpr int32_t PLVUPDOWN_NEAR = 1;
inline constexpr int32_t PLVUPDOWN_OWN = 2;
inline constexpr int32_t PLVUPDOWN_COMPANION = 3;

class CPlvUpDownScan : public CPlvDrawScanCtx {
public:
    CPlvUpDownScan() { m_best._Clear(); }

    void SetCellMove(signed char on) { m_scanBits = on != 0 ? (m_scanBits | kCellMove) : (m_scanBits & ~kCellMove); }
    // The caret line's rectangle across the caret's column, with the caret's page at
    // pageOrigin in the view: lines are then only taken where they overlap it.
    void _SetCellRect(const CPlvCaretPos& caret, const CKwzPoint& pageOrigin);
    // Scans the page of the caret's top-level list, its origin at the view position
    // origin, for the line nearest the probe (view coordinates) by the mode and step
    // (-2 lines above the probe, 2 at or below it, -1 to 1 either). True when a line was
    // taken: the best position is then inside it at the probe's column.
    bool _ScanPage(IPlvMapView* view, const CPlvCaretPos* caret, uint32_t page, const CKwzPoint& origin, int64_t x,
                   int64_t y, int32_t mode, int32_t step);
    const CPlvListPos2& _GetBestPos() const { return m_best; }

    int _OnList(PLVPOSCTX& position, CPlvColDes* colDes) override;
    int _OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool last) override;
    // An inline object is entered only where the caret may go on into its text: the one
    // whose text holds the caret, one in text that holds the caret's own (further in)
    // with text wrapped above and below it, or a drawing whose text can hold the caret.
    // Floating objects are entered as in every scan.
    int _OnShape(PLVPOSCTX& position, const tagPOINT& point, CPlvShapePlacement* placement) override;

private:
    static constexpr uint8_t kNoCaption = 0x1;
    static constexpr uint8_t kCellMove = 0x2;

    bool IsCandidateList(const CPlvList* list) const;
    bool EntersInline(CPlvShapeObject* object) const;
    // Strictly better than the best line: an enclosing rectangle loses, an enclosed one
    // wins, else |dy| then |dx|; a full tie keeps the best.
    bool IsBetter(int64_t dx, int64_t dy, const tagRECT& rect) const;

    CPlvListPos2 m_best;
    const CPlvCaretPos* m_caret = nullptr;
    int64_t m_x = 0;
    int64_t m_y = 0;
    int32_t m_mode = PLVUPDOWN_ANY;
    int32_t m_step = 0;
    int64_t m_bestDx = 0;
    int64_t m_bestDy = 0;
    tagRECT m_bestRect{0, 0, 0, 0};
    tagRECT m_cellRect{0, 0, 0, 0};
    int64_t m_bestOffset = 0;
    uint32_t m_bestLine = 0;
    bool m_taken = false;
    uint8_t m_scanBits = 0;
};
