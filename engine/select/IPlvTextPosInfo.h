// Questions about one text position, as the user-interface layer asks them: where the
// position stands in its paragraph, its lines, its list and the text around it, what it
// holds, and the shapes in force there. Every query on a null position answers 0, false
// or null.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/text/list/CPlvListPos.h"
#include "foundation/IUnknown.h"

class CPlvCharShape;
class CPlvColDef;
class CPlvCtrl;
class CPlvFieldCtrl;
class CPlvParaShape;
class CPlvShapeObject;
class CPlvShapePlacement;
struct tagKWZLAYOUTINFO;

// One step of the walk out of nested text: the control that holds a list and the list's
// index in it. PLVCTRLCHAIN_TOP marks the record after a top-level list.
struct PLVCTRLCHAIN {
    CPlvCtrl* m_ctrl = nullptr;
    int32_t m_index = 0;
    uint32_t m_flags = 0;
};
inline constexpr uint32_t PLVCTRLCHAIN_TOP = 0x1;
// The most records a walk fills; the caller gives room for one more.
inline constexpr int32_t PLVCTRLCHAIN_MAX = 42;

// Room, in wide characters with the ending zero, for a paragraph's numbering text.
inline constexpr size_t PLV_PARA_NUMBER_TEXT_SIZE = 1024;

// The shapes in force at a position.
struct PLVTEXTSHAPES {
    uint64_t m_reserved = 0;
    CPlvColDef* m_colDef = nullptr;
    CPlvParaShape* m_paraShape = nullptr;
    CPlvCharShape* m_charShape = nullptr;
    uint32_t m_paraStyle = 0;
};

// Where a position stands in its text and in the top-level text around it.
struct PLVTEXTSUMMARY {
    // The caller's own word, never written.
    uint32_t m_caller = 0;
    tagPLVTEXTPOS m_pos;
    int32_t m_charCount = 0;
    // 0 when no control holds the list; else the holding control's id (a topic's text
    // box too), for a shape object the id of what its drawing holds (a picture, a
    // canvas, ...).
    uint32_t m_kind = 0;
    int32_t m_paraCount = 0;
    // The position, or the place of its outermost holding control, in the top-level
    // list, and that list's paragraph count.
    tagPLVTEXTPOS m_topPos;
    int32_t m_topParaCount = 0;
};

// The questions of _IsTextPos. Where the position stands in its text:
inline constexpr int PLVTEXTPOS_TOP_LEVEL_LIST = 0;        // in a top-level list
inline constexpr int PLVTEXTPOS_TOP_LEVEL_LIST_AGAIN = 1;  // the same as PLVTEXTPOS_TOP_LEVEL_LIST
inline constexpr int PLVTEXTPOS_FIRST_PARA = 2;            // in its list's first paragraph
inline constexpr int PLVTEXTPOS_LAST_PARA = 3;             // in its list's last paragraph
inline constexpr int PLVTEXTPOS_PARA_BEGIN = 4;            // at the caret begin of its paragraph
inline constexpr int PLVTEXTPOS_PARA_END = 5;              // at the caret end of its paragraph
inline constexpr int PLVTEXTPOS_LIST_BEGIN = 6;            // at the caret begin of the first paragraph
inline constexpr int PLVTEXTPOS_LIST_END = 7;              // at the caret end of the last paragraph
// Questions of the laid-out lines (a caret begin counting as the paragraph's first
// cell), false for a position that does not validate:
inline constexpr int PLVTEXTPOS_FIRST_LINE = 8;   // on the paragraph's first line
inline constexpr int PLVTEXTPOS_LAST_LINE = 9;    // on its last line
inline constexpr int PLVTEXTPOS_LINE_START = 10;  // at the start of its line
inline constexpr int PLVTEXTPOS_LINE_END = 11;    // at the end of a line, shown there (the char-end mark set)

class IPlvTextPosInfo : public IUnknown {
public:
    // The position as a saved record with its char-end mark.
    virtual void _GetTextPos(tagPLVTEXTPOS* record) const = 0;
    // One of the PLVTEXTPOS_ questions; false for other kinds.
    virtual bool _IsTextPos(int kind) const = 0;
    // The paragraph's page and column break flags; 0 without a paragraph.
    virtual uint8_t _GetParaBreak() const = 0;
    // The control that holds the position's list, or null.
    virtual CPlvCtrl* _GetParentCtrl() const = 0;
    // The caret's layout at the position (its page, column, line and coordinates); false
    // when the position does not validate.
    virtual bool _GetLayoutInfo(tagKWZLAYOUTINFO* info) const = 0;
    // The controls from the one holding the position's list outwards, a record each, at
    // most PLVCTRLCHAIN_MAX; the record after the last filled has a null control. Passing
    // a top-level list marks the next record PLVCTRLCHAIN_TOP and, with stopAtTop, ends
    // the walk there; otherwise that record is filled and the mark goes. Answers the
    // number of records filled.
    virtual int32_t _GetCtrlChain(PLVCTRLCHAIN* records, bool stopAtTop) const = 0;
    // The shapes in force at the position; false for a null position.
    virtual bool _GetShapes(PLVTEXTSHAPES* shapes) const = 0;
    // The printed number of a page of the position's top-level list; 0 without one.
    virtual int32_t _GetPrintPageNum(int32_t page) const = 0;
    // The first text place of a page of the position's top-level list; false when the
    // page has none.
    virtual bool _GetPageStartPos(uint32_t page, tagPLVTEXTPOS* record) const = 0;
    // See PLVTEXTSUMMARY; false for a null position or one whose holding control stands
    // in no top-level list.
    virtual bool _GetSummary(PLVTEXTSUMMARY* summary) const = 0;
    // The position's line counted over its own list (ownList) or over the top-level list,
    // where a nested position stands at the place of the control that holds its text;
    // total, when given, receives the list's line count. 0 for a null position.
    virtual int32_t _GetLineNo(int32_t* total, bool ownList) const = 0;
    // The start of a line so counted, as a saved record; false beyond the last line.
    virtual bool _GetLineStartPos(int32_t line, tagPLVTEXTPOS* record, bool ownList) const = 0;
    // A walk over the character-shape runs of the count cells from the position (within
    // its paragraph): each step answers a run's shape with its begin and end relative to
    // the position, null past the last. The walk reads the paragraph as it was begun
    // over; begin again after the text changes.
    virtual void _BeginCharShapeRuns(int32_t count) = 0;
    virtual CPlvCharShape* _NextCharShapeRun(int32_t* begin, int32_t* end) = 0;
    // The control object of the cell offset cells past the position, for a group that
    // carries one; null otherwise, also for a cell outside the paragraph.
    virtual CPlvCtrl* _GetCtrlAt(int32_t offset) const = 0;
    // The innermost field whose begin and end enclose the position (a position on a
    // field's begin counts as inside it); null for none or a null position.
    virtual CPlvFieldCtrl* _GetEnclosingField() const = 0;
    // The field's stretch as saved records: from its begin to one past its end group, or
    // with excludeBegin from after its begin to its end group. False for a control that
    // is no field ('%' ids), a field in no text, or one whose end is missing.
    virtual bool _GetFieldRange(CPlvCtrl* field, bool excludeBegin, tagPLVTEXTPOS* begin, tagPLVTEXTPOS* end) const = 0;
    // The paragraph's instance id, the map's ids brought up to date first; 0 without a
    // paragraph.
    virtual uint32_t _GetParaInstID() const = 0;
    // The paragraph's numbering or bullet text as it is shown, the map's ids brought up
    // to date first, written into text (PLV_PARA_NUMBER_TEXT_SIZE wide characters, cut
    // to fit and always ended); empty for a paragraph without a heading. False, with an
    // empty text, without a paragraph.
    virtual bool _GetParaNumberText(wchar_t* text) const = 0;
    // The paragraph's cells from cell 0, null without a paragraph; index and count, when
    // asked, receive the position's cell index and the paragraph's character count.
    virtual const uint32_t* _GetParaText(int32_t* index, int32_t* count) const = 0;
    // The index of the position's list in the control that holds it; -1 without one.
    virtual int32_t _GetListIndex() const = 0;
    // The n-th range tag (in the paragraph's order) covering the position: its tag and
    // its first and end cell. False when there is none.
    virtual bool _GetRangeTag(int32_t n, uint32_t* tag, int32_t* begin, int32_t* end) const = 0;
    // Keep the later queries in their slots; both answer 0.
    virtual int32_t _Reserved25(void*, int32_t) const { return 0; }
    virtual int32_t _Reserved26() const { return 0; }
    // The shape placements a page of the position's list lists: the first (null for none
    // or past the last page), then, from one that page lists, the next one's object,
    // the cursor moved onto it and its piece index written to kind when asked; null at
    // the end or for a placement that page does not list.
    virtual CPlvShapePlacement* _GetFirstObject(uint32_t page) const = 0;
    virtual CPlvShapeObject* _GetNextObject(uint32_t page, CPlvShapePlacement** placement, int32_t* kind) const = 0;
    // The control id of the cell offset cells past the position, for a control group with
    // an object or values other than a field end or a tab; 0 otherwise.
    virtual uint32_t _GetCtrlIDAt(int32_t offset) const = 0;
    // The paragraph's laid-out lines, and the first and end cell of one of them (false
    // beyond them).
    virtual uint32_t _GetLineCount() const = 0;
    virtual bool _GetLineRange(uint32_t line, int32_t* begin, int32_t* end) const = 0;
    // Whether the paragraph holds a control of the mask (bit n for code n).
    virtual bool _HasCtrl(uint32_t mask) const = 0;

protected:
    ~IPlvTextPosInfo() override = default;
};
