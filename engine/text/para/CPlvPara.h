// The paragraph of every text list. On top of the cell storage it holds a shared
// paragraph shape, keeps its run ids in the engine's character shape table, reaches
// the controls embedded in its cells, knows its numbers on the nine outline levels,
// copies ranges with cloned controls, and applies character styles and range-tag
// shapes to its text.
#pragma once

#include <cstdint>

#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharStyleSet.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/measure/CPlvLineSegBuf.h"
#include "engine/text/numbering/IPlvNumberedItem.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvParaShape.h"

class CKwzDataBlock;
class CKwzXMLBlock;
class CPlvCtrl;
class CPlvRangeTagShape;
class CPlvTextCtrl;
class IPresentContext;

// Levels of the outline numbering.
inline constexpr uint32_t PLVPARA_LEVELS = 9;

class CPlvPara : public CKwzPara, public IPlvNumberedItem {
public:
    // Paragraph shape 0, no level link, level number 1; no cells yet.
    CPlvPara();
    // Gives back the run ids and the paragraph shape id; the controls in the cells
    // belong to the list, which releases them first.
    ~CPlvPara() override;

    // ---- Storage operations -------------------------------------------------------------
    CKwzLineSegBuf* _NextLineSeg(const CKwzLineSegBuf* seg) const override;
    uint32_t _GetLineSegIndex(const CKwzLineSegBuf* seg) const override;
    uint32_t _GetLineSegSize() const override { return sizeof(CPlvLineSegBuf); }
    IKwzShapeTbl<IKwzCharShape>* _GetCharShapeTbl() const override;
    CPlvParaShape* _GetParaShape() const override { return m_paraShapeID._Get(); }
    CPlvCharShape* _GetCharShape(uint32_t index) const override;
    // The base copy, then the controls of the copied groups are cloned (or, with
    // KWZ_COPYTEXT_MOVE, taken over and the source's cells blanked). False when the base
    // copy fails or a control cannot be cloned (later controls then stay empty).
    bool _CopyText(CPlvRootNerveCtx* ctx, uint32_t p, CKwzPara* source, uint32_t q, uint32_t n,
                   uint32_t flags) override;
    // Releases and destroys the controls of [start, start + count); their groups are
    // left without an object.
    void _ReleaseCtrls(CPlvRootNerveCtx* ctx, uint32_t start, uint32_t count) override;
    bool _IsCaretStopCtrl(uint32_t index) const override;
    KWZINLINEPREDICATE _GetInlinePredicate() const override { return &_IsInlineCh; }
    bool _AppendCtrlText(uint32_t, CKwzStringW&) const override { return true; }

    // Whether the group is laid out inline: every character; the codes 3, 4, 9, 10, 13,
    // 17, 18, 24, 30 and 31; a shape object only when it is treated as a character.
    static bool _IsInlineCh(const uint32_t* group);

    // ---- Shapes -------------------------------------------------------------------------
    uint32_t _GetParaShapeID() const { return m_paraShapeID; }
    // Both invalidate the whole layout; _SetParaShape fails (nothing changed) when the
    // table cannot store the shape.
    void _SetParaShapeID(uint32_t id);
    bool _SetParaShape(const CPlvParaShape& shape);
    // Stores the shape in the character shape table and sets it over [start, end).
    bool _SetCharShape(uint32_t start, uint32_t end, const CPlvCharShape& shape);
    // One paragraph end with character shape 0, paragraph shape 0.
    bool _Reset();
    bool _OnLoaded() { return true; }

    // ---- Stored forms (CPlvParaIO.cpp) ----------------------------------------------------
    // The record form (records 116 to 121), written or read in the block's direction.
    // isLast: when writing, whether this is its list's last paragraph; when reading, set
    // from the record. Reading answers false (the last error set, thrown in throw mode)
    // when the records are missing, cut off or inconsistent.
    bool _Archive(CKwzDataBlock& block, bool& isLast);
    // The "m:p" form: written under the block's parent element, or read from it (the
    // block's parent element is then the "m:p" element). isLast is left alone.
    bool _XMLArchive(CKwzXMLBlock& block, bool& isLast);

    // ---- Controls in the cells (index: the first cell of a group) -----------------------
    CPlvCtrlCh* _GetCtrlCh(uint32_t index) const { return reinterpret_cast<CPlvCtrlCh*>(_GetTextBuf(index)); }
    // Null for a group that carries no object.
    CPlvCtrl* _GetCtrl(uint32_t index) const;
    CPlvTextCtrl* _GetTextCtrl(uint32_t index) const;
    // The index of the group holding the control; -1 when none does.
    int64_t _FindCtrlPos(const CPlvCtrl* ctrl) const;
    // Among the leading column-definition groups, the control with that id.
    CPlvCtrl* _FindLeadingCtrl(uint32_t id, uint32_t& index) const;

    // ---- Lines --------------------------------------------------------------------------
    CPlvLineSegBuf* _GetLineSeg(uint32_t line) const { return _Seg(CKwzPara::_GetLineSeg(line)); }
    uint32_t _GetLineSegIdx(uint32_t line) const { return _GetLineSegIdxWithLine(line); }
    CPlvLineSegBuf* _GetLineSegBuf(uint32_t n) const { return _Seg(_ALIGNDATABUF::_GetLineSegBuf(n)); }
    CPlvLineSegBuf* _GetLineSegBufWithPos(uint32_t index) const
    {
        return _Seg(_ALIGNDATABUF::_GetLineSegBufWithPos(index));
    }

    // ---- Outline numbering --------------------------------------------------------------
    PLVLEVLINK _GetLevLink() const override { return m_levLink; }
    uint32_t _GetLevNumber() const override { return m_nLevNumber; }
    // Number 0 stores 1. _SetLevInfo invalidates the whole layout, _SetLevInfo0 does not.
    void _SetLevInfo(const PLVLEVLINK& link, uint32_t number) override;
    void _SetLevInfo0(const PLVLEVLINK& link, uint32_t number) override;
    bool _HasLevPrev() const { return m_levLink._HasLevPrev(); }
    // The paragraph the link names, or null.
    const CPlvPara* _GetLevPrev() const;
    // The numbers of levels 0 to 8 as seen from this paragraph.
    void _GetLevNumbers(uint16_t numbers[PLVPARA_LEVELS]) const;

    // ---- Copying ------------------------------------------------------------------------
    // A new paragraph holding [start, end) of this one, closed by a paragraph end when
    // the range stops short of this one's end; null on failure.
    CPlvPara* _CopyRange(CPlvRootNerveCtx* ctx, uint32_t start, uint32_t end);
    // Runs and tags (unless the cells are in place) and then shape, style and breaks.
    bool _CopyAttr(CPlvPara* target, bool cellsInPlace);

    // ---- Character styles ---------------------------------------------------------------
    void _GetCharStyleSet(uint32_t index, CPlvCharStyleSet& set) const;
    bool _IsCharStyleSet(uint32_t start, uint32_t n, const CPlvCharStyleSet& set);
    bool _ApplyCharStyleSet(uint32_t start, uint32_t n, const CPlvCharStyleSet& set, bool invalidate);

    // ---- Range-tag shapes ---------------------------------------------------------------
    // The data of the first tag of the shape's kind covering index; -1 (false) without.
    bool _GetRangeTagShape(uint32_t index, CPlvRangeTagShape& shape) const;
    // Value -1 clears the kind's tags over the range; another negative value changes
    // nothing.
    bool _SetRangeTagShape(uint32_t start, uint32_t n, const CPlvRangeTagShape& shape);

    // ---- Measurements -------------------------------------------------------------------
    // Width of a control group: an inline control's box, a tab's stored width, half
    // (no-break space) or a quarter (fixed-width space) of the character height scaled
    // by the width ratio; 0 for anything else.
    int32_t _GetCtrlWidth(uint32_t index) const;
    // The width of a hyphen drawn at the index, in the character shape of the group
    // before it; 0 when it cannot be measured.
    int32_t _GetHyphenWidth(IPresentContext* context, int32_t vertical, uint32_t index) const;
    // The height of the character at the index in its line (0 for a control).
    int32_t _GetCharHeightAt(int32_t vertical, uint32_t index) const;
    // The vertical metrics of a laid-out line (CPlvParaLineHeight.cpp): answers the text
    // height, the tallest character's, and fills the base line (the largest ascent), the
    // spacing the paragraph's line spacing adds, and how far raised and lowered
    // characters reach above and below the line.
    int32_t _CalcLineHeight(const CPlvList* list, uint32_t line, int32_t* baseline, int32_t* spacing, int32_t* upper,
                            int32_t* lower) const;
    bool _DrawHook() const { return true; }

private:
    static CPlvLineSegBuf* _Seg(CKwzLineSegBuf* seg) { return static_cast<CPlvLineSegBuf*>(seg); }
    // Gives the control groups of [p, p + n) their own clones of source's controls and
    // renumbers field ends for the context; false after a clone failed.
    bool _CloneCtrls(CPlvRootNerveCtx* ctx, uint32_t p, const CKwzPara* source, uint32_t q, uint32_t n);

    CPlvParaShapeID m_paraShapeID;
    PLVLEVLINK m_levLink;
    uint16_t m_nLevNumber = 1;
};
