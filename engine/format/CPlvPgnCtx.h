// The pagination state of a formatting run: the caller's page context, the request, the
// text each column starts and stands at, the floating shapes that wait for a column or a
// page, the segment table of the line being placed and the questions every step asks of
// the page (its size, its limits, whether more pages may follow).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/format/CPlvAlignCtx.h"
#include "engine/text/measure/CKwzLineSegTbl.h"
#include "engine/text/para/CKwzParaPos.h"

class CPlvShapeHolder;
class CPlvShapePlacement;
class CPlvSomaNote;
class CPlvUserPgnCtx;

// Line status: placed normally, cut by an obstacle, or not placeable in this column.
inline constexpr int32_t PLVLINE_NORMAL = 0;
inline constexpr int32_t PLVLINE_CUT = 1;
inline constexpr int32_t PLVLINE_NO_ROOM = 2;

// List flags the queries read: more pages may follow, the list resumes at its page count.
inline constexpr uint16_t PLVLIST_MORE_PAGES = 0x10;
inline constexpr uint16_t PLVLIST_RESUMES = 0x100;

// The character index of a column with no text of its own: the end of the previous
// paragraph.
inline constexpr uint32_t PLVTEXTLIST_PREV_END = KWZ_PARAPOS_PREVLAST;

class CPlvPgnCtx : public CPlvAlignCtx {
public:
    // The placements of floating shapes waiting for one column or one page. Emptying
    // keeps the storage; adding reuses a slot past the count before it grows.
    class CPlvShapeList {
    public:
        int32_t _GetCount() const { return m_count; }
        CPlvShapePlacement* _Get(int32_t i) const { return m_items[static_cast<size_t>(i)]; }
        size_t _GetCapacity() const { return m_items.size(); }
        void _Reset() { m_count = 0; }
        // False when memory runs out (the list is unchanged then).
        bool _Add(CPlvShapePlacement* placement);
        // Adds the other list's placements; with empty, the other list is emptied once
        // every placement was added. False at the first add that fails.
        bool _Append(CPlvShapeList& other, bool empty);
        bool _Copy(CPlvShapeList& other, bool empty);
        // Every listed shape forgets the pages from page on; then the list is emptied.
        void _Invalidate(int32_t page);
        // Takes out the placement at the index; null when there is none.
        CPlvShapePlacement* _Remove(int32_t index);

    private:
        std::vector<CPlvShapePlacement*> m_items;
        int32_t m_count = 0;
    };

    CPlvPgnCtx() = default;

    // ---- Page limits, through the caller's page context when there is one -------------
    // The widest a segment may grow; -1 for no limit.
    int32_t _GetLimitSegmentWidth() const;
    bool _GetFixedLayout() const;
    int32_t _GetHorzLimit() const;
    int32_t _GetVertLimit() const;
    bool _MorePagePossible() const;
    // Whether y still lies on the page.
    bool _CheckVertLimit(int32_t y, bool strict) const;
    // Whether the column definition is of the kind; a balanced run makes a newspaper
    // definition of several columns answer as balanced.
    bool _IsColType(uint32_t type) const;
    // The current column is the division's last (or the columns are parallel).
    bool _IsLastColP() const;
    // The page size and margins of the current page (width and height swapped in
    // vertical text); false when neither the caller nor the list answers.
    bool _InitPageSize();
    // The page of the bound branch container: unbounded for the root container.
    bool _InitNervePageSize();

    // The height a column records: reaching down to the lowest shape that flows with its
    // paragraph, wraps above and below and overlaps the column, when that lies below.
    int32_t _GetShapeTextLen(int32_t height) const;

    // ---- Text lists ------------------------------------------------------------------------
    // Column -1: the current column when the columns are parallel, else 0.
    CKwzParaPos* _GetTextList(int kind, int32_t column);
    const CKwzParaPos* _GetTextList(int kind, int32_t column) const;
    void _SetTextList(int kind, CKwzPara* para, uint32_t index, int32_t column);
    void _SetTextList(int kind, const CKwzParaPos& pos, int32_t column);
    // Kind 1: the current positions become the page start; kind 0: back to the start.
    void _CopyTextList(int kind);
    // Every column of the list (column 0 unless parallel) stands at its paragraph's last
    // position or has no text of its own.
    bool _IsTextFinished(int kind) const;
    // The columns that keep text positions and shapes of their own: all of them when the
    // columns are parallel, else column 0.
    uint32_t _GetColumnsInUse() const;
    // Whether some column in use stands elsewhere than where the page started it.
    bool _IsTextMoved() const;
    // The paragraph after the text that the last column in use of the list reached: when
    // the columns are parallel, the row after the cells or the paragraph after the grid.
    // Null when the column has no position.
    CKwzPara* _GetFollowingPara(int kind) const;
    // The paragraph after a position's text: the next one, or for the end of the previous
    // paragraph the position's own.
    static CKwzPara* _GetParaAfter(const CKwzParaPos& pos);

    // ---- Shape lists -------------------------------------------------------------------------
    // Sizes the text lists and the column shape lists of both kinds to n (held at the
    // column definition's limit); the columns past n keep their contents for a later
    // division of more columns. False when memory runs out (earlier resizes stay).
    bool _SetListCount(uint32_t n);
    uint32_t _GetListCount() const { return m_listCount; }
    CPlvShapeList& _GetColShapeList(int kind, uint32_t column) { return m_colShapes[kind & 1][column]; }
    CPlvShapeList& _GetPageShapeList(int kind) { return m_pageShapes[kind & 1]; }
    CPlvShapeList& _GetTempShapeList() { return m_tempShapes; }
    void _ResetShapeLists(int kind);
    void _InvalidateShapeLists(int kind, int32_t page);
    // A shape local to a column goes to that column's list (column -1: the current column
    // when parallel, else 0), any other to the page list of the kind.
    bool _AddShape(int kind, CPlvShapePlacement* placement, int32_t column);
    // Copies the lists of the kind into the other kind, column by column, the page list
    // too when asked.
    bool _CopyShapeLists(int kind, bool withPage, bool empty);
    // The temporary list becomes a copy of the page list or the column list of the kind,
    // which is emptied.
    bool _CopyToTempShapeList(int kind, bool pageList);
    CPlvShapePlacement* _RemoveTempShapeList() { return m_tempShapes._Remove(0); }
    bool _HasShapeList(int kind) const;
    bool _HasPageShapeList(int kind) const { return m_pageShapes[kind & 1]._GetCount() > 0; }
    bool _HasListElements(int kind) const { return _HasShapeList(kind) || _HasPageShapeList(kind); }

    // ---- Notes at the foot of the pages ---------------------------------------------------
    // The collected note after the note; null after the last or for a note not collected.
    CPlvSomaNote* _GetNextSomaNote(const CPlvSomaNote* note) const;
    // The map's notes in map order, the first one not yet placed completely (null when
    // all are) and the next piece of its text to place.
    std::vector<CPlvSomaNote*> m_notes;
    CPlvSomaNote* m_curNote = nullptr;
    int32_t m_noteIndex = 0;

    // ---- Pagination state ------------------------------------------------------------------
    uint32_t m_requestFlags = 0;
    uint32_t m_target = 0;
    CPlvUserPgnCtx* m_userPgnCtx = nullptr;
    void* m_pageBreaks = nullptr;
    int32_t m_pageNumber = 1;
    int32_t m_nextPageNumber = 1;
    // The page's placements that lines wrap around; none outside pagination.
    CPlvShapeHolder* m_shapeHolder = nullptr;
    // Added to every line's vertical position on the page.
    int32_t m_extraMargin = 0;
    CKwzLineSegTbl m_segTbl;
    // Where the obstacle that moved the line down ends; -1 when none lies below it.
    int32_t m_nextObstacleEnd = -1;
    int32_t m_lineStatus = PLVLINE_NORMAL;
    int32_t m_divisionTop = 0;
    // The height used so far in the current column of the division.
    int32_t m_textHeight = 0;
    uint8_t m_forcedBalance = 0;
    int32_t m_balanceLimit = 0;
    uint8_t m_anchorOverflow = 0;

private:
    uint32_t _ColumnOf(int32_t column) const;

    uint32_t m_listCount = 0;
    std::vector<CKwzParaPos> m_textLists[2];
    std::vector<CPlvShapeList> m_colShapes[2];
    CPlvShapeList m_pageShapes[2];
    CPlvShapeList m_tempShapes;
};
