// The scans over the lines of one page of a text list that find a place in the text: the
// anchor scan, for where a drawing object dropped at a point is anchored (the best line
// near the point, weighted by where the point lies relative to it, behind the line's
// first word), and the page-text scan, for the first line of a page.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/text/list/CPlvListPos.h"

class CPlvShapeObject;
class IPlvMarker;

// Bits of an anchor weight; the larger weight wins.
inline constexpr uint8_t PLVANCHOR_TOPLEVEL = 0x20;
inline constexpr uint8_t PLVANCHOR_HORIZONTAL = 0x10;
inline constexpr uint8_t PLVANCHOR_AFTER_START = 0x08;
inline constexpr uint8_t PLVANCHOR_BELOW_TOP = 0x04;
inline constexpr uint8_t PLVANCHOR_FIRST_LINE = 0x02;

class CPlvAnchorScanCtx : public CPlvDrawScanCtx {
public:
    CPlvAnchorScanCtx() { m_found._Clear(); }

    // Runs the prepared scan for the point (absolute coordinates of the page) and moves
    // the best line's start behind its first word, onto a caret stop. False when the walk
    // fails or no line qualifies.
    bool _FindAnchor(int64_t x, int64_t y);
    static uint8_t _GetWeight(bool topLevel, bool vertical, int64_t along, int64_t across, CPlvPara* para,
                              uint32_t line);
    // Whether objects may be anchored in the list: a top-level list may; a list that does
    // not host anchored objects may not; otherwise as the list holding its owner.
    static bool _IsAnchorAllowed(const CPlvList* list);

    // Only lines of the scope list count, and only it and top-level lists are entered.
    void _SetScopeList(CPlvList* list) { m_scopeList = list; }
    // The object being placed: its own text is passed.
    void _SetAnchoredObject(CPlvShapeObject* object) { m_anchored = object; }
    const CPlvListPos& _GetFoundPos() const { return m_found; }

    int _OnList(PLVPOSCTX& position, CPlvColDes* colDes) override;
    int _OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool last) override;
    int _OnShape(PLVPOSCTX& position, const tagPOINT& point, CPlvShapePlacement* placement) override;

private:
    CPlvListPos m_found;
    CPlvList* m_scopeList = nullptr;
    CPlvShapeObject* m_anchored = nullptr;
    int64_t m_bestAlong = 0;
    int64_t m_bestAcross = 0;
    uint8_t m_bestWeight = 0;
};

// Finds the line nearest the page's top-left corner: least across, then least along;
// a full tie goes to the later line.
class CPlvPageTextScanCtx : public CPlvDrawScanCtx {
public:
    CPlvPageTextScanCtx() { m_found._Clear(); }
    int _OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool last) override;
    const CPlvListPos& _GetFoundPos() const { return m_found; }

private:
    CPlvListPos m_found;
    int64_t m_bestAlong = 0;
    int64_t m_bestAcross = 0;
};

// The anchor for a point of page of the list that may take anchors for list; pos is set
// only on success.
bool PlvListPosFindAnchorPos(CPlvListPos& pos, CPlvList* list, uint32_t page, int64_t x, int64_t y);
// The anchor of a drawing object dropped at a point of page of the controller's top-level
// list. An object that wraps text is searched for as if it wrapped above and below; its
// wrap and the sheet's modified flag are given back after.
bool PlvListPosFindShapeAnchorPos(CPlvListPos& pos, IPlvMarker* marker, CPlvShapeObject* object, uint32_t page,
                                  int64_t x, int64_t y);
// The text place of a page of the position's top-level list: the start of its first
// column, or, unless forced, the page's topmost line when that column is empty or starts
// at the end of a paragraph.
bool PlvListPosSetPageTextPos(CPlvListPos& pos, uint32_t page, bool force);
