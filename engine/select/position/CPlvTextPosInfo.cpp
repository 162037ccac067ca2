/*
 * Answers questions about one text position: where it stands in its paragraph, list and map, and
 * which text, controls, shapes and lines lie around it. The _Set overloads choose between a
 * pointer read live and an owned copy, and queries about the position reach it through _GetPos or
 * _GetPos2, so they need not know which it is. Places handed out as saved records go through
 * WriteRecord, which refreshes the map's links first. The walk over character shape runs keeps its
 * state in the object, so _BeginCharShapeRuns has to come before _NextCharShapeRun.
 */
#include "engine/select/position/CPlvTextPosInfo.h"

#include <algorithm>

#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeHolder.h"
#include "engine/select/PlvListPosValidate.h"
#include "engine/select/caret/PlvCaretPixels.h"
#include "engine/select/pointer/CPlvAnchorScanCtx.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/text/char/CPlvCharShapeTbl.h"
#include "engine/text/char/PlvShapeTbls.h"
#include "engine/text/coldef/CPlvColDes.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/field/CPlvFieldCtrl.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/CPlvParaShape.h"
#include "foundation/CKwzStringW.h"

// By reference only the pointer is kept, so the caller's position must stay alive as long as it is
// asked about here, and a later change to it shows in the next query.
void CPlvTextPosInfo::_Set(const CPlvListPos* pos, bool byReference)
{
    if (byReference) {
        m_ref = pos;
        m_ref2 = nullptr;
        m_mode = 0;
        return;
    }
    m_own._Set(pos != nullptr ? *pos : CPlvListPos());
    // The mode alone decides what is read, so pointers left from an earlier reference do no harm
    // in mode 2.
    m_mode = 2;
}

void CPlvTextPosInfo::_Set(const CPlvListPos2* pos, bool byReference)
{
    if (byReference) {
        m_ref2 = pos;
        m_ref = nullptr;
        m_mode = 1;
        return;
    }
    // A null pointer is copied as the null position, which later queries answer as empty.
    m_own = pos != nullptr ? *pos : CPlvListPos2();
    m_mode = 2;
}

bool CPlvTextPosInfo::_Set(CPlvRootNerve* root, const tagPLVTEXTPOS& record)
{
    // Resolved into a local first, so a failure leaves the former position and mode as they were,
    // whatever the resolver wrote.
    CPlvListPos2 resolved;
    if (root == nullptr || !PlvListPos2FromTextPos(resolved, root, record, PLVTEXTPOS_EXACT | PLVTEXTPOS_END))
        return false;
    m_own = resolved;
    m_mode = 2;
    return true;
}

const CPlvListPos& CPlvTextPosInfo::_GetPos() const
{
    // The result is a reference, so a null pointer needs a lasting null position to refer to.
    static const CPlvListPos none;
    if (m_mode == 0)
        return m_ref != nullptr ? *m_ref : none;
    if (m_mode == 1)
        return m_ref2 != nullptr ? *m_ref2 : none;
    return m_own;
}

void CPlvTextPosInfo::_GetPos2(CPlvListPos2* out) const
{
    // A null reference in mode 1 falls through to the last branch, where _GetPos supplies the null
    // position; mode 0 ends there too, as it has no char-end mark to hand on.
    if (m_mode == 1 && m_ref2 != nullptr)
        *out = *m_ref2;
    else if (m_mode == 2)
        *out = m_own;
    else
        out->_Set(_GetPos());
}

namespace {

// The saved record of a place, the map's ids brought up to date first; the empty record
// for a null place.
void WriteRecord(const CPlvListPos2& pos, tagPLVTEXTPOS* record)
{
    *record = tagPLVTEXTPOS();
    // A null place has no list to ask for its root, so the record stays empty.
    if (pos._IsNull())
        return;
    if (CPlvRootNerve* root = pos._GetList()->_GetRootNerve())
        root->_UpdateLink();
    pos._ToTextPos(*record);
}

void WriteRecord(const CPlvListPos& pos, tagPLVTEXTPOS* record)
{
    CPlvListPos2 place;
    place._Set(pos);
    WriteRecord(place, record);
}

}  // namespace

void CPlvTextPosInfo::_GetTextPos(tagPLVTEXTPOS* record) const
{
    CPlvListPos2 pos;
    _GetPos2(&pos);
    WriteRecord(pos, record);
}

// The kinds fall into two groups: those the position answers by itself, settled in the first
// switch, and the line kinds, which need the place validated before its line number is read.
bool CPlvTextPosInfo::_IsTextPos(int kind) const
{
    const CPlvListPos& pos = _GetPos();
    if (pos._IsNull())
        return false;
    switch (kind) {
        case PLVTEXTPOS_TOP_LEVEL_LIST:
        case PLVTEXTPOS_TOP_LEVEL_LIST_AGAIN: return pos._GetList()->_IsTopLevelList();
        case PLVTEXTPOS_FIRST_PARA: return pos._IsHead();
        case PLVTEXTPOS_LAST_PARA: return pos._IsLast();
        case PLVTEXTPOS_PARA_BEGIN: return pos._IsCaretBegin(true);
        case PLVTEXTPOS_PARA_END: return pos._IsCaretEnd();
        case PLVTEXTPOS_LIST_BEGIN: return pos._IsHeadParaCaretBegin(true);
        case PLVTEXTPOS_LIST_END: return pos._IsLastParaCaretEnd();
        default: break;
    }
    // The range test relies on the line kinds being numbered without gaps from
    // PLVTEXTPOS_FIRST_LINE to PLVTEXTPOS_LINE_END.
    if (kind < PLVTEXTPOS_FIRST_LINE || kind > PLVTEXTPOS_LINE_END)
        return false;
    // The steps below may change the place, so they work on a copy and leave a referenced position
    // alone.
    CPlvListPos2 copy;
    _GetPos2(&copy);
    // A place that counts as the paragraph's caret begin is taken as cell 0, because the
    // line-start test below compares exact cells.
    if (copy._IsCaretBegin(true))
        copy._Set(copy._GetList(), copy._GetPara(), 0);
    if (PlvListPosValidate(copy, nullptr, nullptr, nullptr, nullptr) == nullptr)
        return false;
    CPlvListPos shown;
    const bool charEnd = copy._GetVirtualPos(shown);
    const CKwzPara* para = copy._GetPara();
    const uint32_t line = shown._GetLineNo();
    switch (kind) {
        case PLVTEXTPOS_FIRST_LINE: return line == 0;
        case PLVTEXTPOS_LAST_LINE: return para->_IsLastLine(line);
        case PLVTEXTPOS_LINE_START: return !charEnd && copy._GetPos() == para->_GetLineStart(line);
        // Only PLVTEXTPOS_LINE_END gets here, since the range test above let no other kind
        // through.
        default: return charEnd && copy._GetPos() == para->_GetLineEnd(line);
    }
}

CPlvCtrl* CPlvTextPosInfo::_GetParentCtrl() const
{
    const CPlvListPos& pos = _GetPos();
    return pos._IsNull() ? nullptr : pos._GetList()->_GetParentCtrl();
}

int32_t CPlvTextPosInfo::_GetListIndex() const
{
    // A holder is found only for a position that is not null, so the list passed on exists. The -1
    // keeps "no holder" apart from index 0.
    CPlvCtrl* holder = _GetParentCtrl();
    return holder != nullptr ? holder->_GetSubListIndex(_GetPos()._GetList()) : -1;
}

// Climbs outwards: each record names the control that holds the current list and the list's index
// in it, then the climb goes on from the list that control is anchored in. An empty record is kept
// after the last one, so the array needs room for PLVCTRLCHAIN_MAX + 1 records.
int32_t CPlvTextPosInfo::_GetCtrlChain(PLVCTRLCHAIN* records, bool stopAtTop) const
{
    int32_t count = 0;
    records[0] = PLVCTRLCHAIN();
    CPlvList* list = _GetPos()._GetList();
    CPlvCtrl* holder = list != nullptr ? list->_GetParentCtrl() : nullptr;
    while (holder != nullptr && count < PLVCTRLCHAIN_MAX) {
        records[count] = PLVCTRLCHAIN{holder, holder->_GetSubListIndex(list), 0};
        records[++count] = PLVCTRLCHAIN();
        list = holder->_GetAnchorList();
        if (list == nullptr)
            break;
        if (list->_IsTopLevelList()) {
            // The mark goes on the record after the last holder. With stopAtTop, a list whose
            // holder is anchored in a top-level list gives that holder in records[0], the mark in
            // records[1] and a count of 1.
            records[count].m_flags = PLVCTRLCHAIN_TOP;
            if (stopAtTop)
                break;
        }
        holder = list->_GetParentCtrl();
    }
    return count;
}

uint8_t CPlvTextPosInfo::_GetParaBreak() const
{
    const CKwzPara* para = _GetPos()._GetPara();
    return para != nullptr ? para->_GetBreak() : 0;
}

// The pointer is to the paragraph's first cell, not to the position, which index gives instead. It
// points into the paragraph's own text, so it must not be kept across an edit. Without a
// paragraph, index and count are left untouched.
const uint32_t* CPlvTextPosInfo::_GetParaText(int32_t* index, int32_t* count) const
{
    const CPlvListPos& pos = _GetPos();
    const CKwzPara* para = pos._GetPara();
    if (para == nullptr)
        return nullptr;
    if (index != nullptr)
        *index = static_cast<int32_t>(pos._GetPos());
    if (count != nullptr)
        *count = static_cast<int32_t>(para->_GetCharCount());
    return para->_GetTextBuf(0);
}

const uint32_t* CPlvTextPosInfo::_GetCellAt(int32_t offset) const
{
    const CPlvListPos& pos = _GetPos();
    const CKwzPara* para = pos._GetPara();
    if (para == nullptr)
        return nullptr;
    // Added in 64 bits so that a step before the paragraph shows as negative: position 2 with
    // offset -3 gives -1 and is refused, where an unsigned sum would wrap to a huge index.
    const int64_t at = static_cast<int64_t>(pos._GetPos()) + offset;
    if (at < 0 || at >= static_cast<int64_t>(para->_GetCharCount()))
        return nullptr;
    const uint32_t* cell = para->_GetTextBuf(static_cast<uint32_t>(at));
    // A group cut off by the paragraph's end is not read past it.
    if (cell != nullptr && at + KwzCellGroupSize(*cell) > static_cast<int64_t>(para->_GetCharCount()))
        return nullptr;
    return cell;
}

CPlvCtrl* CPlvTextPosInfo::_GetCtrlAt(int32_t offset) const
{
    const uint32_t* cell = _GetCellAt(offset);
    const CPlvListPos& pos = _GetPos();
    // A cell was found, so the paragraph exists and the sum is in range; for a negative offset the
    // unsigned addition wraps back to the right cell, as 5 with -2 gives 3.
    return cell != nullptr ? static_cast<const CPlvPara*>(pos._GetPara())->_GetCtrl(pos._GetPos() + offset) : nullptr;
}

uint32_t CPlvTextPosInfo::_GetCtrlIDAt(int32_t offset) const
{
    const uint32_t* cell = _GetCellAt(offset);
    // The cell may be read as a control cell only when it belongs to the object or value masks;
    // field ends and tabs are answered with 0 before that.
    if (cell == nullptr || *cell == KWZ_CH_FIELDEND || *cell == KWZ_CH_TAB ||
        !KwzIsCtrlInMask(*cell, KWZ_CTRLMASK_OBJECT | KWZ_CTRLMASK_VALUES))
        return 0;
    return reinterpret_cast<const CPlvCtrlCh*>(cell)->_GetCtrlID();
}

uint32_t CPlvTextPosInfo::_GetLineCount() const
{
    const CKwzPara* para = _GetPos()._GetPara();
    return para != nullptr ? para->_GetLineCount() : 0;
}

bool CPlvTextPosInfo::_GetLineRange(uint32_t line, int32_t* begin, int32_t* end) const
{
    const CKwzPara* para = _GetPos()._GetPara();
    // Lines count from 0, so a line equal to the count is already outside; begin and end are then
    // left untouched.
    if (para == nullptr || line >= para->_GetLineCount())
        return false;
    *begin = static_cast<int32_t>(para->_GetLineStart(line));
    *end = static_cast<int32_t>(para->_GetLineEnd(line));
    return true;
}

bool CPlvTextPosInfo::_HasCtrl(uint32_t mask) const
{
    const CKwzPara* para = _GetPos()._GetPara();
    return para != nullptr && para->_CtrlExistMask(mask) != 0;
}

CPlvFieldCtrl* CPlvTextPosInfo::_GetEnclosingField() const
{
    CPlvListPos pos = _GetPos();
    if (pos._IsNull())
        return nullptr;
    // A position on a field's opening cell is stepped past it first, so that the search starts
    // inside that field and can find it. Only the local copy moves.
    if (pos._GetPara()->_GetChar(pos._GetPos()) == KWZ_CH_FIELDBEGIN)
        pos._NextPos();
    return pos._GetEnclosingField(nullptr, 0);
}

// The range comes from the field alone; the object's own position plays no part. For an opening
// mark, the text "ab" and an end mark, excludeBegin gives the places before "a" and before the end
// mark, so just the text; otherwise the range runs from before the opening mark to past the end
// mark.
bool CPlvTextPosInfo::_GetFieldRange(CPlvCtrl* field, bool excludeBegin, tagPLVTEXTPOS* begin, tagPLVTEXTPOS* end) const
{
    auto* begun =
        field != nullptr && (field->_GetCtrlID() >> 24) == '%' ? dynamic_cast<CPlvFieldCtrl*>(field) : nullptr;
    CPlvListPos from;
    if (begun == nullptr || !from._SetCtrlPos(begun))
        return false;
    CPlvListPos to = from;
    // The search for the end starts after the field's own opening mark and goes by both its id and
    // its z-order.
    to._NextPos();
    if (!to._FindFieldEnd(begun->_GetCtrlID(), begun->_GetZOrder()))
        return false;
    if (excludeBegin)
        from._NextPos();
    else
        to._NextPos();
    WriteRecord(from, begin);
    WriteRecord(to, end);
    return true;
}

bool CPlvTextPosInfo::_GetLinePlace(bool ownList, CPlvListPos* place, uint32_t* line) const
{
    CPlvListPos2 pos;
    _GetPos2(&pos);
    if (pos._IsNull())
        return false;
    CPlvListPos shown;
    // The shown place decides the line, so a position with the char-end mark counts on the line it
    // is shown on.
    pos._GetVirtualPos(shown);
    // In a nested list, unless its own lines are wanted, the place becomes that of the holding
    // control at the top level, so all text in that list counts as being on the line of that
    // control.
    if (ownList || pos._GetList()->_IsTopLevelList()) {
        *place = shown;
    } else if (!place->_SetCtrlPosLevel(pos._GetList()->_GetParentCtrl(), PLV_CTRLPOSLEVEL_TOPLEVEL) ||
               place->_IsNull()) {
        return false;
    }
    *line = place->_GetLineNo();
    return true;
}

// The line counts from 0 over the whole list. With paragraphs of 3, 2 and 4 lines, the second line
// of the third gives 5 + 1 = 6 and a total of 9. Failure also answers 0, but leaves the total at
// 0.
int32_t CPlvTextPosInfo::_GetLineNo(int32_t* total, bool ownList) const
{
    if (total != nullptr)
        *total = 0;
    CPlvListPos place;
    uint32_t line = 0;
    if (!_GetLinePlace(ownList, &place, &line))
        return 0;
    CKwzPara* head = place._GetList()->_GetHeadPara();
    int64_t before = 0;
    // The paragraphs form a ring in which the last leads back to the head, so loops over them stop
    // at a known paragraph and never at null.
    for (CKwzPara* para = head; para != place._GetPara(); para = para->_GetNext())
        before += para->_GetLineCount();
    if (total != nullptr) {
        int64_t lines = before;
        CKwzPara* para = place._GetPara();
        // The body has to run before the test: when the place is in the head paragraph, testing
        // first would end the count at once.
        do {
            lines += para->_GetLineCount();
            para = para->_GetNext();
        } while (para != head);
        *total = static_cast<int32_t>(lines);
    }
    return static_cast<int32_t>(before + line);
}

bool CPlvTextPosInfo::_GetLineStartPos(int32_t line, tagPLVTEXTPOS* record, bool ownList) const
{
    CPlvListPos place;
    uint32_t own = 0;
    if (line < 0 || !_GetLinePlace(ownList, &place, &own))
        return false;
    CKwzPara* head = place._GetList()->_GetHeadPara();
    int64_t first = 0;
    CKwzPara* para = head;
    do {
        const int64_t count = para->_GetLineCount();
        if (line < first + count) {
            const CPlvListPos start(place._GetList(), para, para->_GetLineStart(static_cast<uint32_t>(line - first)));
            WriteRecord(start, record);
            return true;
        }
        first += count;
        para = para->_GetNext();
    } while (para != head);
    return false;
}

bool CPlvTextPosInfo::_GetLayoutInfo(tagKWZLAYOUTINFO* info) const
{
    CPlvListPos2 pos;
    _GetPos2(&pos);
    CPlvMapPos map;
    // The layout is read from the map position that validation fills in, so a place that cannot be
    // validated has none and info stays untouched.
    if (pos._IsNull() || !PlvListPos2ValidateMapPos(pos, nullptr, map))
        return false;
    map._GetCaretRecord()._GetLayoutInfo(info, nullptr);
    return true;
}

bool CPlvTextPosInfo::_GetShapes(PLVTEXTSHAPES* shapes) const
{
    const CPlvListPos& pos = _GetPos();
    if (pos._IsNull())
        return false;
    const auto* para = static_cast<const CPlvPara*>(pos._GetPara());
    shapes->m_reserved = 0;
    shapes->m_colDef = pos._GetColDef();
    shapes->m_paraShape = para->_GetParaShape();
    // The character shape is the one at the position's cell, while the paragraph shape and style
    // hold for the whole paragraph.
    shapes->m_charShape = para->_GetCharShape(pos._GetPos());
    shapes->m_paraStyle = para->_GetParaStyle();
    return true;
}

namespace {

// What a holding control is, as the summary tells it: a shape object by what its drawing
// holds, any other control by its own id.
uint32_t HolderKind(CPlvCtrl* holder)
{
    if (holder == nullptr)
        return 0;
    if (auto* object = dynamic_cast<CPlvGenShapeObject*>(holder)) {
        // A drawing that gives the id 0 tells nothing, so the object's own id is used below.
        if (const uint32_t root = object->GetRootCtrlID())
            return root;
    }
    return holder->_GetCtrlID();
}

}  // namespace

bool CPlvTextPosInfo::_GetSummary(PLVTEXTSUMMARY* summary) const
{
    const CPlvListPos& pos = _GetPos();
    if (pos._IsNull())
        return false;
    CPlvList* list = pos._GetList();
    // The top-level place is found before anything is written, so a failure leaves the summary
    // untouched. For a position already in a top-level list, both places are the same.
    CPlvListPos top = pos;
    if (!list->_IsTopLevelList() &&
        (!top._SetCtrlPosLevel(list->_GetParentCtrl(), PLV_CTRLPOSLEVEL_TOPLEVEL) || top._IsNull()))
        return false;
    _GetTextPos(&summary->m_pos);
    summary->m_charCount = static_cast<int32_t>(pos._GetPara()->_GetCharCount());
    summary->m_kind = HolderKind(list->_GetParentCtrl());
    summary->m_paraCount = static_cast<int32_t>(list->_GetParaCount());
    WriteRecord(top, &summary->m_topPos);
    summary->m_topParaCount = static_cast<int32_t>(top._GetList()->_GetParaCount());
    return true;
}

int32_t CPlvTextPosInfo::_GetPrintPageNum(int32_t page) const
{
    const CPlvList* list = _GetPos()._GetList();
    // The number is asked of the top-level list, so a position in a nested list gets the numbering
    // of the text around it.
    const CPlvList* top = list != nullptr ? list->_GetTopLevelList() : nullptr;
    return top != nullptr ? top->_GetPrintPageNum(page) : 0;
}

bool CPlvTextPosInfo::_GetPageStartPos(uint32_t page, tagPLVTEXTPOS* record) const
{
    // The move to the page's start is made on a copy, so asking does not move the position.
    CPlvListPos start = _GetPos();
    if (start._IsNull() || !PlvListPosSetPageTextPos(start, page, false))
        return false;
    WriteRecord(start, record);
    return true;
}

uint32_t CPlvTextPosInfo::_GetParaInstID() const
{
    const CPlvListPos& pos = _GetPos();
    if (pos._IsNull())
        return 0;
    // Links are refreshed before the id is read, so this query can change the map's state although
    // it is const.
    if (CPlvRootNerve* root = pos._GetList()->_GetRootNerve())
        root->_UpdateLinkIfDirty();
    return pos._GetPara()->_GetInstID();
}

// The buffer must hold PLV_PARA_NUMBER_TEXT_SIZE characters. A paragraph without a heading still
// answers true, with an empty text; false means a null buffer or position.
bool CPlvTextPosInfo::_GetParaNumberText(wchar_t* text) const
{
    if (text == nullptr)
        return false;
    text[0] = L'\0';
    const CPlvListPos& pos = _GetPos();
    if (pos._IsNull())
        return false;
    if (CPlvRootNerve* root = pos._GetList()->_GetRootNerve())
        root->_UpdateLinkIfDirty();
    const auto* para = static_cast<const CPlvPara*>(pos._GetPara());
    const CPlvParaShape* shape = para->_GetParaShape();
    CKwzStringW heading;
    if (shape != nullptr && shape->_GetHeadingText(pos._GetList(), para, heading)) {
        // A longer heading is cut so that the closing zero still fits.
        const size_t n = std::min<size_t>(static_cast<size_t>(heading.GetLength()), PLV_PARA_NUMBER_TEXT_SIZE - 1);
        std::copy_n(static_cast<const wchar_t*>(heading), n, text);
        text[n] = L'\0';
    }
    return true;
}

bool CPlvTextPosInfo::_GetRangeTag(int32_t n, uint32_t* tag, int32_t* begin, int32_t* end) const
{
    const CPlvListPos& pos = _GetPos();
    if (pos._IsNull() || n < 0)
        return false;
    const CKwzPara* para = pos._GetPara();
    int32_t left = n;
    for (uint32_t k = 0; k < para->_GetRangeTagCount(); ++k) {
        const CKwzRangeTagBuf* found = para->_GetRangeTagBuf(k);
        // The count goes down only for tags that cover the position, as the first test
        // short-circuits. With n = 1 the first such tag is passed over and the second taken.
        if (!found->_InPos(pos._GetPos()) || left-- > 0)
            continue;
        *tag = found->_GetTag();
        *begin = static_cast<int32_t>(found->_GetStart());
        *end = static_cast<int32_t>(found->_GetEnd());
        return true;
    }
    return false;
}

void CPlvTextPosInfo::_BeginCharShapeRuns(int32_t count)
{
    const CPlvListPos& pos = _GetPos();
    // The old walk is dropped first, so a null position leaves nothing for _NextCharShapeRun to go
    // on with.
    m_runs = CPlvCharShapeRunEx();
    m_runPara = pos._GetPara();
    m_runBase = pos._GetPos();
    if (m_runPara == nullptr)
        return;
    // A negative count is taken as 0, and the end is worked out in 64 bits and clamped so that a
    // large count cannot wrap: base 10 with count 5 ends at 15.
    const int64_t end = std::clamp<int64_t>(int64_t{m_runBase} + std::max(count, 0), 0, UINT32_MAX);
    m_runs = CPlvCharShapeRunEx(pos._GetPara(), m_runBase, static_cast<uint32_t>(end), true);
}

// The bounds handed out count from the cell where the walk began, not from where the position
// stands now: with a base of 10, a run over cells 12 to 15 gives 2 and 5. Null ends the walk and
// leaves both untouched.
CPlvCharShape* CPlvTextPosInfo::_NextCharShapeRun(int32_t* begin, int32_t* end)
{
    // A position moved to another paragraph since the walk began ends it.
    if (m_runPara == nullptr || m_runPara != _GetPos()._GetPara() || !m_runs._Next())
        return nullptr;
    *begin = static_cast<int32_t>(m_runs._GetStart() - m_runBase);
    *end = static_cast<int32_t>(m_runs._GetEnd() - m_runBase);
    return GetPlvCharShapeTbl()->_Get(static_cast<int32_t>(m_runs._GetShapeID()));
}

const CPlvShapeHolder* CPlvTextPosInfo::_GetPageObjects(uint32_t page) const
{
    const CPlvList* list = _GetPos()._GetList();
    // The page is checked against the list's count before it is used as an index, so a page past
    // the end gives no objects.
    const CPlvColDes* des = list != nullptr && page < list->_GetColDesCount() ? list->_GetColDes(page) : nullptr;
    return des != nullptr ? &des->_GetShapeHolder() : nullptr;
}

CPlvShapePlacement* CPlvTextPosInfo::_GetFirstObject(uint32_t page) const
{
    const CPlvShapeHolder* holder = _GetPageObjects(page);
    return holder != nullptr ? holder->_EnumObject() : nullptr;
}

// The caller passes the placement reached so far, at first the one from _GetFirstObject, and it is
// moved on only on success. At the end of the page it still names the last placement.
CPlvShapeObject* CPlvTextPosInfo::_GetNextObject(uint32_t page, CPlvShapePlacement** placement, int32_t* kind) const
{
    const CPlvShapeHolder* holder = _GetPageObjects(page);
    CPlvShapePlacement* at = *placement;
    // Only a placement that page lists leads on: any other would walk another page.
    if (holder == nullptr || at == nullptr || at->_GetHolder() != holder || at->_GetNext() == nullptr)
        return nullptr;
    *placement = at->_GetNext();
    if (kind != nullptr)
        *kind = (*placement)->_GetIndex();
    return (*placement)->_GetShapeObject();
}
