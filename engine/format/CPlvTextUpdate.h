// A typed change of one paragraph, laid out again in place. Prepared before the cells
// change and updated after, it re-breaks the lines of the paragraph from the one before
// the change within the page that holds it, keeping their bands, until a line after the
// change comes out as before; the views repaint the lines that changed. A topic's title
// or note is re-broken with the page context its owner lays it out with; when the text's
// extent changes, the owner is measured and laid out again instead. Where that is not
// safe (no page holds the change, the paragraph runs on into another column, a line
// changes its height, its count of lines or its shapes, or the edit failed) the
// paragraph and the list are invalidated from the change instead, for a full layout.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/format/CPlvFormatter.h"
#include "engine/text/list/CPlvListPos.h"

class CPlvSoma;
class CPlvUserPgnCtx;
class IPlvMapView;
class IPlvSheetMap;

// Answers of re-breaking one line.
inline constexpr int PLVUPDATE_LINE_SAME = 1;
inline constexpr int PLVUPDATE_LINE_CHANGED = 2;
inline constexpr int PLVUPDATE_LINE_FULL = 3;

class CPlvTextUpdate : public CPlvFormatter {
public:
    // Binds the update to the change of deleted cells into inserted ones at the position.
    CPlvTextUpdate(const CPlvListPos& pos, uint32_t deleted, uint32_t inserted);
    ~CPlvTextUpdate() override;
    void _SetRange(const CPlvListPos& pos, uint32_t deleted, uint32_t inserted);

    // Before the change, with the view of the editing controller (may be null): finds the
    // page and column of the change and repaints the text about to be deleted. False only
    // for a position in no paragraph.
    bool _Prepare(IPlvMapView* view);
    // After the change, which succeeded or not.
    void _Update(bool succeeded);
    // Re-breaks the line at the line index from the text position into its segments:
    // PLVUPDATE_LINE_SAME, PLVUPDATE_LINE_CHANGED or PLVUPDATE_LINE_FULL.
    int _UpdateLine();
    // Whether [begin, end) meets the changed cells.
    bool _InModifiedArea(uint32_t begin, uint32_t end) const
    {
        return (m_editStart <= begin && begin < m_editEnd) || (begin <= m_editStart && m_editStart < end);
    }
    // Whether the inserted text holds a raised or lowered character.
    bool _HasCharOffset();

    // Whether the update ends (or ended) in a full layout.
    bool _IsFullFormatting() const { return (m_updateFlags & kFullFormatting) != 0; }
    // The update's view, or else every view of the sheet but a note editor's, repaints
    // the item.
    void _InvalidateTopic(CPlvSoma* item) const;

private:
    static constexpr uint8_t kFullFormatting = 0x1;
    static constexpr uint8_t kCharOffset = 0x2;
    static constexpr uint8_t kInsertScanned = 0x4;
    static constexpr uint32_t kNoPos = 0xFFFFFFFFu;

    // Binds the page and column of the relayout start; false when the paragraph cannot
    // be updated in place there.
    bool _BindColumn();
    // A title or note whose box follows the text's new width or height is measured and
    // laid out again, with its text: true when it is.
    bool _ResizeOwner();
    // Whether a shape of the paragraph leaves it to a full layout: a floating one, or one
    // alone in a paragraph without other content.
    bool _ShapesNeedFullLayout() const;
    // Whether [begin, end) holds a shape control.
    bool _HasShapeIn(uint32_t begin, uint32_t end) const;
    // The shapes treated as characters on the re-broken line, from its start, follow the
    // characters before them and its baseline's shift; false when one has no place on
    // the page yet.
    bool _MoveInlineShapes(uint32_t start, int64_t baselineShift) const;
    // Whether the line of n segments from the first got its band without an obstacle: one
    // segment over the whole column less the paragraph's margins.
    bool _IsWholeBand(uint32_t first, uint32_t n) const;
    // The column ends, and columns after it start, at the paragraph's end: there they
    // follow the paragraph's new cell count.
    void _KeepPageRecords(uint32_t oldCount);
    // Whether a cell of [begin, end) is raised or lowered.
    bool _HasRaisedChar(uint32_t begin, uint32_t end) const;
    // Every view of the sheet repaints the text from begin to end.
    void _InvalidateTextRange(uint32_t begin, uint32_t end) const;

    CPlvListPos m_pos;
    IPlvSheetMap* m_sheet = nullptr;
    IPlvMapView* m_view = nullptr;
    uint32_t m_deleted = 0;
    uint32_t m_inserted = 0;
    uint32_t m_editStart = 0;
    uint32_t m_editEnd = 0;
    // The page that holds the change; -1 for none.
    int32_t m_colDesIndex = -1;
    // The line the update re-breaks from, its start and its first segment.
    uint32_t m_editLine = 0;
    uint32_t m_editLineStart = 0;
    uint32_t m_segIndex = 0;
    // Where the line at the line index started before the line above moved its start.
    uint32_t m_oldLineStart = kNoPos;
    uint8_t m_updateFlags = 0;
    // The topic's text box or note that owns the list, and the page context its owner
    // lays the text out with; both null for a list on its own paper.
    CPlvSoma* m_ownerItem = nullptr;
    std::unique_ptr<CPlvUserPgnCtx> m_ownerPgnCtx;
};
