// A column descriptor: one laid-out column or page of a text list, made and held by
// the list kind and filled by the formatter. It is laid out in divisions (consecutive
// parts of the text, each with its own column definition) of columns; the list asks
// it where a text position lies, how high its text is and which paragraph its layout
// reached, and tells it when its layout is dropped. Its shape holder lists the floating
// and inline objects the formatter placed on it, in z-order.
#pragma once

#include <cstdint>

#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/text/para/CKwzParaPos.h"

class CPlvColDef;
class CPlvDrawScanCtx;
class CPlvList;
class IPresentCalligraphy;
struct PLVPOSCTX;

// One laid-out column: its text runs from start up to, not including, end.
struct PLVCOLLO {
    CKwzParaPos m_start;
    CKwzParaPos m_end;
    int32_t m_nExtent = 0;
};

class CPlvColDes {
public:
    CPlvColDes() = default;
    CPlvColDes(const CPlvColDes&) = delete;
    CPlvColDes& operator=(const CPlvColDes&) = delete;
    CPlvColDes(CPlvColDes&&) noexcept = default;
    CPlvColDes& operator=(CPlvColDes&&) noexcept = default;
    virtual ~CPlvColDes() = default;

    // The layout from descriptor index on is dropped: the objects placed here forget
    // their pages from index on and are unlisted.
    virtual void _DropLayoutFrom(uint32_t index);
    virtual uint32_t _GetDivCount() const = 0;
    virtual uint32_t _GetColCount(uint32_t division) const = 0;
    virtual const PLVCOLLO& _GetColLayout(uint32_t division, uint32_t column) const = 0;
    virtual CPlvColDef* _GetDivColDef(uint32_t division) const = 0;
    // The spacing after the division.
    virtual int16_t _GetDivValue(uint32_t division) const = 0;

    // ---- Writing, by the formatter -------------------------------------------------------
    // The layout starts afresh: one division of one empty column of height 0.
    virtual void _ResetLayout() = 0;
    // 1 to the kind's limit; a kind of one column takes 1 only. Other counts are refused.
    virtual bool _SetDivCount(uint32_t count) { return count == 1; }
    virtual bool _SetColCount(uint32_t, uint32_t count) { return count == 1; }
    // The record of a column to write (the last one for an index past the count).
    virtual PLVCOLLO& _GetColLayoutAt(uint32_t division, uint32_t column) = 0;
    virtual void _SetDivColDef(uint32_t, CPlvColDef*) {}
    virtual void _SetDivValue(uint32_t, int16_t) {}
    // Whether the division's columns are mirrored.
    virtual bool _GetDivFlag(uint32_t) const { return false; }
    virtual void _SetDivFlag(uint32_t, bool) {}

    // The objects placed on the descriptor; the formatter lists them while it lays the
    // page out.
    CPlvShapeHolder& _GetShapeHolder() { return m_shapeHolder; }
    const CPlvShapeHolder& _GetShapeHolder() const { return m_shapeHolder; }

    // The largest extent among the division's columns, at least 0.
    int32_t _GetMaxExtent(uint32_t division) const;
    // The position of division count: the extents and spacings of the divisions before it.
    int64_t _GetDivPos(uint32_t count) const;
    // The height the descriptor's text takes.
    int64_t __GetTextLen() const { return _GetDivPos(_GetDivCount()); }
    // Whether some division's column definition has several columns of the type.
    bool _HasType(uint32_t type) const;
    // The mean free height of the last division's columns in a width and height when the
    // first filled columns hold their text and the others none; for columns of their own
    // widths the mean is weighted by width, in hundreds of units. 0 when no width is left
    // between the gaps.
    int32_t _GetAverageFree(int32_t width, int32_t height, uint32_t filled) const;
    // -1 when the position lies before the descriptor's text, 1 at or after its end, 0
    // inside; inside, division and column (either may be null) receive the column that
    // shows it. In a grid section the first and last columns are those of the position's
    // row, which the list's section nodes give.
    int32_t _ComparePos(const CPlvList* list, const CKwzParaPos& pos, int32_t* division, int32_t* column) const;
    // The number of the paragraph after the last one the last division shows. In a grid
    // section that is the paragraph of the division's row plus the furthest any column
    // got from its cell's first paragraph, plus 1; elsewhere the number of the last
    // column's end paragraph plus 1.
    uint32_t _GetReachedParaNum(const CPlvList& list) const;

    // Walks the descriptor's page for a scan in drawing order: the drawing objects behind
    // the text; then, at the text level, the text (unless the scan skips the list: every
    // column's lines in order, the position record set to each column) and the objects
    // that stand with it; then the objects in front. Each level only when the scan wants
    // it. False when a visit aborted the walk.
    bool _ScanColDes(CPlvDrawScanCtx& scan, PLVPOSCTX& position, CPlvList* list) const;
    // Draws the descriptor's text, page page of the list, column by column and line by
    // line; false when a line cannot be drawn.
    bool _DrawColDes(IPresentCalligraphy* canvas, PLVPOSCTX& position, CPlvList* list, int32_t page) const;

private:
    // The column of a grid section that shows the paragraph, found through the node of
    // the section that the division's first column starts in; -1 when the node does not
    // hold the paragraph.
    int32_t _GetGridColumn(const CPlvList* list, uint32_t division, const CKwzPara* para) const;
    // The scan's passes: the placements of one z-order level (-1, 0, 1), and the text.
    bool _ScanObjects(CPlvDrawScanCtx& scan, PLVPOSCTX& position, int level) const;
    bool _ScanText(CPlvDrawScanCtx& scan, PLVPOSCTX& position, CPlvList* list) const;

    CPlvShapeHolder m_shapeHolder;
};
