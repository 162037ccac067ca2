/*
 * Turns a flag word into a stretch of a map or of its text, lets the embedded scanner walk it, and
 * hands back one topic, item, control, text run or paragraph per call. A caller sets a range,
 * begins a topic or text scan with its masks, then calls a next method until it answers null or
 * false. When the range is the selection, the scanner holds one piece at a time and is loaded with
 * the following piece as soon as the current one runs dry. Where a step stopped is read through
 * two info objects tied to the scanner's return position. The pre-order walk over the topics keeps
 * its own iterators and leaves the scanner alone.
 */
#include "engine/select/scan/CPlvScan.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/select/IPlvRange.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/CPlvCtrl.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/PlvParaPosOrder.h"
#include "foundation/KwzConvert.h"

namespace {
constexpr uint32_t kOrderShift = 24;
constexpr uint32_t kRelationShift = 16;
constexpr uint32_t kBackward = 1u << 28;
constexpr uint32_t kIgnoreCollapse = 1u << 29;
constexpr uint32_t kLastPosText = 1u << 30;
constexpr uint32_t kLevelOrder = 2;
constexpr uint32_t kEnterAll = 0xFFFFFFFF;
// Codes below 32 whose cell begins an eight-cell control.
constexpr uint32_t kExtendedCtrls = 0xFFDBFE;
constexpr uint32_t kCtrlCells = 8;
// The conversion flags of multibyte text.
constexpr uint32_t kMultiByteFlags = 0x30133;

// The test against 32 must come first, as a shift by 32 or more is undefined. Code 11 has its bit
// set in the mask and takes eight cells; codes 10 and 13 have theirs clear and take one.
uint32_t CellStep(uint32_t cell)
{
    return cell < 32 && (kExtendedCtrls & (1u << cell)) != 0 ? kCtrlCells : 1;
}

// The two ends of a text selection piece in reading order.
void OrderPiece(PLVTEXTSEL& piece)
{
    // Places in two different lists are not compared, so such a piece keeps the order it came in.
    if (piece.start._GetList() == piece.end._GetList() && PlvCompareParaPos(piece.end, piece.start) < 0)
        std::swap(piece.start, piece.end);
}

// The start or end of a text range by its mode, from the reference place; false when
// the mode needs a record, control or list that is missing. A mode that names no place
// leaves pos empty.
bool TextRangePos(uint32_t mode, bool isEnd, const CPlvListPos2& ref, CPlvRootNerve* root, const tagPLVTEXTPOS* record,
                  CPlvListPos& pos)
{
    pos._Clear();
    CPlvList* list = ref._GetList();
    CKwzPara* para = ref._GetPara();
    switch (mode) {
        case PLVSCANTEXT_REF:
            pos = ref;
            // A range stops before its end place, so the end has to step past the reference place
            // for that place to be scanned.
            if (isEnd)
                pos._Next();
            return true;
        case PLVSCANTEXT_RECORD: return record != nullptr && PlvListPosFromTextPos(pos, root, *record, 0);
        case PLVSCANTEXT_LINE: {
            CPlvListPos at;
            ref._GetVirtualPos(at);
            const uint32_t line = at._GetLineNo();
            pos._Set(list, para, isEnd ? para->_GetLineEnd(line) : para->_GetLineStart(line));
            // A line edge beyond the paragraph's cells falls back to the paragraph's own edge:
            // with 20 cells, a line end of 25 becomes 20 and a line start of 25 becomes 0.
            if (pos._GetPos() > para->_GetCharCount())
                pos._Set(list, para, isEnd ? para->_GetCharCount() : 0);
            return true;
        }
        case PLVSCANTEXT_PARA: pos._Set(list, para, isEnd ? para->_GetCharCount() : 0); return true;
        case PLVSCANTEXT_LIST:
            if (isEnd)
                pos._SetLastPos(list);
            else
                pos._SetHeadPos(list);
            return true;
        case PLVSCANTEXT_CTRL: {
            CPlvCtrl* holder = list->_GetParentCtrl();
            CPlvList* edge = holder == nullptr ? nullptr : isEnd ? holder->_GetLastList(0) : holder->_GetFirstList(0);
            // Text held by no control, or a control without a list, fails the call instead of
            // leaving the place open.
            if (edge == nullptr)
                return false;
            if (isEnd)
                pos._SetLastPos(edge);
            else
                pos._SetHeadPos(edge);
            return true;
        }
        case PLVSCANTEXT_MAP_HEAD:
            // This mode names a start. Used as an end mode it leaves pos empty and still succeeds;
            // the map end mode below does the same when used as a start.
            if (!isEnd) {
                CPlvTopicPos2 head;
                head._SetCaretBegin(root);
                pos = head._GetListPos();
            }
            return true;
        case PLVSCANTEXT_MAP_END:
            if (isEnd) {
                CPlvTopicPos2 last;
                PlvTopicPos2SetLastPos(last, root, nullptr, true);
                pos = last._GetListPos();
            }
            return true;
        default: return true;
    }
}
}  // namespace

CPlvScan::CPlvScan(IPlvMarker* marker) : m_marker(marker)
{
    // Both objects always describe where the scanner last stopped, read live.
    m_textInfo.AddRef();
    m_topicInfo.AddRef();
    // The scanner is declared before the two info objects, so it is already built here and is
    // destroyed after them.
    m_textInfo._Set(static_cast<const CPlvListPos*>(&m_scan._GetRetPos()._GetListPos()), true);
    m_topicInfo._Set(&m_scan._GetRetPos()._GetNervePos(), true);
}

CPlvScan::~CPlvScan() = default;

// Offers no interface: a given out pointer is cleared and the answer is always the failure code.
PRESULT CPlvScan::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

// Null without a marker, so callers test the result before using it.
IPlvRange* CPlvScan::_GetRange() const
{
    return m_marker != nullptr ? m_marker->_GetRange() : nullptr;
}

// Prefers the map that holds the caret's topic, and falls back to the marker's map when the range
// has no topic place.
CPlvRootNerve* CPlvScan::_GetScanRoot() const
{
    IPlvRange* range = _GetRange();
    CPlvNerve* nerve = range != nullptr ? range->_GetTopicPos()->_GetNervePos()._GetNerve() : nullptr;
    if (nerve != nullptr)
        return nerve->_GetRootNerve();
    return m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr;
}

// The selection walks need calls of the concrete range class. Null stands for no range or another
// kind of range, and the walks then end.
CPlvRange* CPlvScan::_GetSelRange() const
{
    return dynamic_cast<CPlvRange*>(_GetRange());
}

bool CPlvScan::_BeginTopicSelWalk(bool backward)
{
    // Cleared first, so that a failed begin leaves no older walk for _NextSelPiece to continue.
    m_selItem = nullptr;
    CPlvRange* range = _GetSelRange();
    int32_t index = 0;
    void* cursor = range != nullptr ? range->_GetFirstSel(&index, PLV_SELKIND_TOPIC, !backward) : nullptr;
    PLVTOPICSEL piece;
    if (cursor == nullptr)
        return false;
    // The step fills the piece and moves the cursor on to the following one, which is why the
    // cursor is stored only after the step, for _NextSelPiece to pick up.
    const bool stepped = backward ? range->_GetPrevSel(&index, &cursor, &piece, PLV_SELKIND_TOPIC)
                                  : range->_GetNextSel(&index, &cursor, &piece, PLV_SELKIND_TOPIC);
    if (!stepped)
        return false;
    // This only loads the range; _BeginTopicScan starts the scan on it once the masks are set.
    m_scan._SetRangeTopic(piece.begin, piece.end, 0);
    m_selItem = cursor;
    m_selIndex = index;
    return true;
}

bool CPlvScan::_BeginTextSelWalk(bool backward)
{
    m_selItem = nullptr;
    CPlvRange* range = _GetSelRange();
    // A selection of another kind gives no text pieces, so the call fails before asking for one.
    if (range == nullptr || (range->_GetSelectionMode() & PLV_SELKIND_MASK) != PLV_SELKIND_TEXT)
        return false;
    int32_t index = 0;
    void* handle = range->_GetFirstTextSel(&index, !backward);
    PLVTEXTSEL piece;
    if (handle == nullptr)
        return false;
    const bool stepped =
        backward ? range->_GetPrevTextSel(&index, &handle, &piece) : range->_GetNextTextSel(&index, &handle, &piece);
    if (!stepped)
        return false;
    // The scanner takes a start and an end in reading order, whichever way the piece was recorded;
    // the backward setting alone decides the direction.
    OrderPiece(piece);
    m_scan._SetRange(piece.start._GetList(), piece.start._GetPara(), piece.start._GetPos(), piece.end._GetList(),
                     piece.end._GetPara(), piece.end._GetPos());
    m_selItem = handle;
    m_selIndex = index;
    return true;
}

bool CPlvScan::_NextSelPiece()
{
    const bool backward = m_scan._GetBackward();
    // Loops because a piece on which the scan cannot start is passed over for the next one.
    // Without a selection walk the handle is null and the answer is false at once, which is how an
    // ordinary range ends.
    while (m_selItem != nullptr) {
        CPlvRange* range = _GetSelRange();
        if (range == nullptr) {
            m_selItem = nullptr;
            return false;
        }
        // The scanner's mode, set along with the previous piece's range, tells which selection is
        // being walked: 1 is text, 0 is topics.
        if (m_scan._GetScanMode() == 1) {
            PLVTEXTSEL piece;
            const bool stepped = backward ? range->_GetPrevTextSel(&m_selIndex, &m_selItem, &piece)
                                          : range->_GetNextTextSel(&m_selIndex, &m_selItem, &piece);
            if (!stepped) {
                m_selItem = nullptr;
                return false;
            }
            OrderPiece(piece);
            m_scan._SetRange(piece.start._GetList(), piece.start._GetPara(), piece.start._GetPos(),
                             piece.end._GetList(), piece.end._GetPara(), piece.end._GetPos());
            // The walk keeps no copy of the control filter, so it is read back from the scanner
            // for the new piece.
            if (m_scan._StartTextScan(m_scan._GetFindCtrl()))
                return true;
        } else {
            PLVTOPICSEL piece;
            const bool stepped = backward ? range->_GetPrevSel(&m_selIndex, &m_selItem, &piece, PLV_SELKIND_TOPIC)
                                          : range->_GetNextSel(&m_selIndex, &m_selItem, &piece, PLV_SELKIND_TOPIC);
            if (!stepped) {
                m_selItem = nullptr;
                return false;
            }
            m_scan._SetRangeTopic(piece.begin, piece.end, 0);
            if (m_scan._StartScan(m_scan._GetFindSoma(), 0))
                return true;
        }
    }
    return false;
}

bool CPlvScan::_SetTextRange(uint32_t flags, const tagPLVTEXTPOS* start, const tagPLVTEXTPOS* end)
{
    const bool backward = (flags & kBackward) != 0;
    m_scan._SetBackward(backward);
    m_scan._SetTextScanWithinPara(true);
    m_scan._SetScanLastPosText(true);
    // All 20 bits must be set. A word such as 0x0FFFF is not the selection: its modes are both
    // 0xFF, which name no place and leave both ends open.
    if ((flags & PLVSCANRANGE_SELECTION) == PLVSCANRANGE_SELECTION)
        return _BeginTextSelWalk(backward);
    // Drops a walk left by an earlier call; otherwise the next methods would run on into selection
    // pieces after this range ends.
    m_selItem = nullptr;

    IPlvRange* range = _GetRange();
    if (range == nullptr)
        return false;
    // The caret's text, else the beginning of the caret item's text.
    CPlvListPos2 ref = *range->_GetPos();
    if (ref._IsNull() || ref._GetPara() == nullptr) {
        CPlvTopicPos2 caret = *range->_GetTopicPos();
        ref = caret._GetListPos();
        if (ref._IsNull() || ref._GetPara() == nullptr) {
            caret._SetCaretBeginList();
            ref = caret._GetListPos();
        }
    }
    if (ref._IsNull() || ref._GetPara() == nullptr)
        return false;
    CPlvRootNerve* root = ref._GetList()->_GetRootNerve();
    CPlvListPos from;
    CPlvListPos to;
    // With flags 0x0305 the start mode is 3 and the end mode 5: from the start of the reference
    // paragraph to the end of its list. If either place fails, the scanner keeps its previous
    // range.
    if (!TextRangePos((flags >> 8) & 0xFF, false, ref, root, start, from) ||
        !TextRangePos(flags & 0xFF, true, ref, root, end, to))
        return false;
    m_scan._SetRange(from._GetList(), from._GetPara(), from._GetPos(), to._GetList(), to._GetPara(), to._GetPos());
    return true;
}

bool CPlvScan::_BeginTextScan(uint32_t ctrlEnter, uint32_t ctrlFilter)
{
    m_scan._SetEnterMask(ctrlEnter, kEnterAll);
    // When the scan cannot start on the loaded range, a selection walk still gets its later pieces
    // tried; for other ranges the second call answers false.
    return m_scan._StartTextScan(ctrlFilter) || _NextSelPiece();
}

bool CPlvScan::_SetTopicRange(uint32_t flags, const tagPLVTOPICPOS* start, const tagPLVTOPICPOS* end)
{
    const uint32_t relation = (flags >> kRelationShift) & 0xF;
    m_scan._SetScanOrder(((flags >> kOrderShift) & 3) == kLevelOrder ? 2 : 0);
    // The scanner keeps two bits of relation while the flag word has four, so other values are
    // turned to 0 first: 5 would otherwise be cut to 1 and read as siblings. The selection word
    // fills this field too, giving 15 and therefore 0.
    m_scan._SetScanRelation(relation == 1 || relation == 2 ? relation : 0);
    m_scan._SetBackward((flags & kBackward) != 0);
    m_scan._SetIgnoreCollapse((flags & kIgnoreCollapse) != 0);
    const bool lastPosText = (flags & kLastPosText) != 0;
    m_scan._SetScanLastPosText(lastPosText);

    if ((flags & PLVSCANRANGE_SELECTION) == PLVSCANRANGE_SELECTION)
        return _BeginTopicSelWalk((flags & kBackward) != 0);
    m_selItem = nullptr;

    CPlvRootNerve* root = _GetScanRoot();
    IPlvRange* range = _GetRange();
    if (root == nullptr || range == nullptr)
        return false;
    const CPlvTopicPos2& caret = *range->_GetTopicPos();
    // A saved record names a place of this map; a stale one falls back to the map's start.
    // Its text place, when it names one, must lie in the text of the same topic and item.
    auto fromRecord = [root](const tagPLVTOPICPOS* record, CPlvTopicPos2& pos) {
        if (record == nullptr)
            return false;
        pos._Clear();
        if (!PlvNervePosFromTopicPos(pos._GetNervePos(), root, record->m_nerve, false))
            return false;
        // A list ID of -1 marks a record without a text place, so the topic place alone is enough.
        if (record->m_text.m_listID == -1)
            return true;
        CPlvTopicPos2 text;
        if (!PlvListPosFromTextPos(text._GetListPos(), root, record->m_text, 0))
            return false;
        // Works out which topic and item hold the text, so that they can be compared with the
        // place the record names. A mismatch would join a topic place to text lying elsewhere, and
        // the record is refused.
        PlvTopicPos2AdjustNervePos(text);
        const CPlvNervePos& at = pos._GetNervePos();
        const CPlvNervePos& holder = text._GetNervePos();
        if (holder._GetNeuron() != at._GetNeuron() || holder._GetIndex() != at._GetIndex())
            return false;
        pos._GetListPos()._Set(text._GetListPos());
        return true;
    };

    const uint32_t startMode = (flags >> 8) & 0xFF;
    CPlvTopicPos2 from;
    if (startMode == PLVSCANRANGE_CARET)
        from = caret;
    else if (startMode == PLVSCANRANGE_RECORD) {
        if (!fromRecord(start, from))
            return false;
    } else if (startMode == PLVSCANRANGE_HEAD)
        from._SetCaretBegin(root);
    else
        return false;

    uint32_t endMode = flags & 0xFF;
    // A sibling or parent-chain scan is not bounded by the start's branch. Flags 0x10007 hold
    // relation 1 and end mode 7, so the end becomes the last place of the map.
    if (endMode == PLVSCANRANGE_BRANCH_END && relation != 0)
        endMode = PLVSCANRANGE_MAP_END;
    CPlvTopicPos2 to;
    if (endMode == 0) {
        to._GetNervePos() = caret._GetNervePos();
        // The end is moved one place on from the caret's and carries no text place.
        PlvNervePosNext(to._GetNervePos(), 0, 0);
    } else if (endMode == PLVSCANRANGE_RECORD) {
        if (!fromRecord(end, to))
            return false;
    } else if (endMode == PLVSCANRANGE_BRANCH_END) {
        // The value 7 means the map's start as a start mode and the branch end as an end mode. The
        // pair 0x0707 is a case of its own, running from the map's start to the caret.
        if (startMode == PLVSCANRANGE_HEAD)
            to = caret;
        else {
            const CPlvNervePos& at = from._GetNervePos();
            // The start's own topic and its container give the branch, so the start must be
            // resolved before the end.
            PlvTopicPos2SetLastPos(to, at._GetNerve(), at._GetNeuron(), lastPosText);
        }
    } else if (endMode == PLVSCANRANGE_MAP_END)
        PlvTopicPos2SetLastPos(to, root, nullptr, lastPosText);
    else
        return false;
    m_scan._SetRangeTopic(from, to, 0);
    return true;
}

// Wraps the bare topic records in full ones and passes them on. The list ID of -1 tells
// _SetTopicRange that there is no text place to look up, and a null record stays null so that a
// mode needing it still fails.
bool CPlvScan::_SetTopicRangeByNerve(uint32_t flags, const tagPLVNERVEPOS* start, const tagPLVNERVEPOS* end)
{
    tagPLVTOPICPOS from{};
    tagPLVTOPICPOS to{};
    from.m_text.m_listID = -1;
    to.m_text.m_listID = -1;
    if (start != nullptr)
        from.m_nerve = *start;
    if (end != nullptr)
        to.m_nerve = *end;
    return _SetTopicRange(flags, start != nullptr ? &from : nullptr, end != nullptr ? &to : nullptr);
}

// Moves the end to the last place of the given topic's branch and keeps the start, so it belongs
// after _SetTopicRange, whose start and last-position setting it reuses, and before
// _BeginTopicScan.
bool CPlvScan::_SetTopicRangeEnd(const tagPLVNERVEPOS* topic)
{
    CPlvRootNerve* root = _GetScanRoot();
    CPlvNervePos at;
    if (topic == nullptr || root == nullptr || !PlvNervePosFromTopicPos(at, root, *topic, false))
        return false;
    CPlvTopicPos2 to;
    PlvTopicPos2SetLastPos(to, at._GetNerve(), at._GetNeuron(), m_scan._GetScanLastPosText());
    // Taken as a copy, because the call below sets the scanner's start position, the very object a
    // reference would point to.
    const CPlvTopicPos2 from = m_scan._GetStartPos();
    m_scan._SetRangeTopic(from, to, 0);
    return true;
}

bool CPlvScan::_BeginTopicScan(uint32_t topicEnter, uint32_t itemFilter, uint32_t ctrlEnter, uint32_t ctrlFilter)
{
    // The topic's own item is never entered as an item; whatever the masks name is.
    m_scan._SetEnterMaskNerve(topicEnter & ~1u, kEnterAll);
    m_scan._SetEnterMask(ctrlEnter, kEnterAll);
    return m_scan._StartScan(itemFilter, ctrlFilter) || _NextSelPiece();
}

// Asks the scanner first and moves the selection walk on only when it is dry, so a piece that
// starts but yields no topic is skipped. Null means both are used up. _NextSoma and _NextCtrl work
// the same way.
CPlvSomaComponent* CPlvScan::_NextTopic()
{
    do {
        if (CPlvNeuron* topic = m_scan._EnumNeuron())
            return topic;
    } while (_NextSelPiece());
    return nullptr;
}

CPlvSomaComponent* CPlvScan::_NextSoma()
{
    do {
        if (CPlvSomaComponent* item = m_scan._EnumSoma())
            return item;
    } while (_NextSelPiece());
    return nullptr;
}

CPlvCtrl* CPlvScan::_NextCtrl()
{
    do {
        if (CPlvCtrl* ctrl = m_scan._EnumCtrl())
            return ctrl;
    } while (_NextSelPiece());
    return nullptr;
}

bool CPlvScan::_NextRun(const uint32_t** cells, uint32_t* count)
{
    CPlvListPos from;
    CPlvListPos to;
    bool found = m_scan._EnumText(&from, &to);
    while (!found && _NextSelPiece())
        found = m_scan._EnumText(&from, &to);
    // Checked before the paragraph, since a field text leaves both places empty and would
    // otherwise look like the end of the scan.
    if (found && m_scan._GetFieldSoma() != nullptr) {
        // A field text holds characters only: a code below 32 there is no control (which
        // the search would take for the first of eight cells) and reads as a space.
        const wchar_t* text = m_scan._GetFieldSoma()->_GetText();
        // The cells handed out point into this buffer and hold until the next field text replaces
        // them.
        m_fieldCells.assign(text, text + std::wcslen(text));
        std::replace_if(
            m_fieldCells.begin(), m_fieldCells.end(), [](uint32_t cell) { return cell < 32; }, 32u);
        *cells = m_fieldCells.data();
        *count = static_cast<uint32_t>(m_fieldCells.size());
        return true;
    }
    const CKwzPara* para = from._GetPara();
    if (!found || para == nullptr)
        return false;
    // A run that goes on into a later paragraph ends before this paragraph's last cell,
    // its end mark.
    const uint32_t last = para->_GetCharCount() > 0 ? para->_GetCharCount() - 1 : 0;
    // In a paragraph of 12 cells, a run from 4 to a later paragraph stops at 11 and gives 7 cells;
    // one ending at 9 in the same paragraph gives 5. A stop at or before the start gives 0, as the
    // unsigned difference would wrap.
    const uint32_t stop = to._GetPara() == para ? to._GetPos() : last;
    *cells = para->_GetTextBuf(from._GetPos());
    *count = stop > from._GetPos() ? stop - from._GetPos() : 0;
    // A run of no cells is still a run, so callers must stop on a false answer and not on a zero
    // count.
    return true;
}

bool CPlvScan::_NextText(const uint32_t** cells, int32_t* count)
{
    uint32_t cellCount = 0;
    if (!_NextRun(cells, &cellCount))
        return false;
    // A paragraph holds far fewer cells than INT32_MAX.
    *count = static_cast<int32_t>(cellCount);
    return true;
}

bool CPlvScan::_NextTextRun(const uint32_t** cells, uint32_t* count)
{
    return _NextRun(cells, count);
}

// Gives the whole paragraph from its first cell, wherever the range starts or ends in it, and its
// count includes the end mark that _NextRun leaves out. The count may be null.
const uint32_t* CPlvScan::_NextPara(uint32_t* count)
{
    CKwzPara* para = m_scan._EnumPara();
    while (para == nullptr && _NextSelPiece())
        para = m_scan._EnumPara();
    if (para == nullptr)
        return nullptr;
    if (count != nullptr)
        *count = para->_GetCharCount();
    return para->_GetTextBuf(0);
}

// The record must not be null, as both of its parts are filled in place. They describe the
// scanner's last step, so read them before asking for the next one.
void CPlvScan::_GetRetTopicPos(tagPLVTOPICPOS* record)
{
    _GetRetNervePos(&record->m_nerve);
    _GetRetTextPos(&record->m_text);
}

void CPlvScan::_GetRetNervePos(tagPLVNERVEPOS* record)
{
    m_topicInfo._GetTopicPos(record);
}

void CPlvScan::_GetRetTextPos(tagPLVTEXTPOS* record)
{
    m_textInfo._GetTextPos(record);
}

// Reads the paragraph at the caret, not the one the scan stands in. The array must have room for
// whatever _GetLevNumbers writes, as no size is passed.
bool CPlvScan::_GetCaretParaNumbers(uint16_t* numbers)
{
    IPlvRange* range = _GetRange();
    const CPlvListPos2* caret = range != nullptr ? range->_GetPos() : nullptr;
    if (numbers == nullptr || caret == nullptr || caret->_GetPara() == nullptr)
        return false;
    static_cast<const CPlvPara*>(caret->_GetPara())->_GetLevNumbers(numbers);
    return true;
}

bool CPlvScan::_TextToMultiByte(char* buffer, uint32_t size, const uint32_t* cells, uint32_t count, uint32_t codePage)
{
    if (buffer == nullptr || size == 0 || (cells == nullptr && count != 0))
        return false;
    // The buffer is ended before any conversion, so empty input gives an empty string and true.
    buffer[0] = '\0';
    if (count == 0)
        return true;
    // One character for each control, whose companion cells carry no text.
    m_mbWork.clear();
    // Cells 65, 11, seven companions and 66 make ten cells; the index goes 0, 1, 9 and three
    // characters come out. A control cut short by the end of the input just ends the loop.
    for (uint32_t index = 0; index < count; index += CellStep(cells[index]))
        m_mbWork.push_back(static_cast<wchar_t>(cells[index]));
    // The conversion takes int lengths, so larger sizes are capped instead of turning negative.
    const int length = m_mbWork.size() > INT_MAX ? INT_MAX : static_cast<int>(m_mbWork.size());
    const int room = size > INT_MAX ? INT_MAX : static_cast<int>(size);
    return _IntWideCharToMultiByte(kMultiByteFlags, codePage, m_mbWork.data(), length, buffer, room) > 0;
}

bool CPlvScan::_BeginMapWalk()
{
    CPlvRootNerve* root = m_marker != nullptr ? m_marker->_GetRootNerve() : nullptr;
    m_walkParent = nullptr;
    m_walkTopic = nullptr;
    if (root == nullptr) {
        // Equal iterators make _NextMapWalk answer false at once.
        m_walk = m_walkEnd = CPlvNeuronTreeT::pre_order_iterator();
        return false;
    }
    const CPlvNeuronTreeT& tree = root->_GetTree();
    // The iterators are kept between calls, so the node the walk stands on must stay in the tree
    // until the walk has moved off it.
    m_walk = tree.pre_order_begin();
    m_walkEnd = tree.pre_order_end();
    // The walk stands on the tree's root node, which holds no topic; the first
    // _NextMapWalk reaches the central topic.
    return tree._GetNeuronCount() != 0;
}

bool CPlvScan::_NextMapWalk()
{
    // Tested before the step, because an iterator at its end must not be advanced; further calls
    // after the end keep answering false.
    if (m_walk == m_walkEnd)
        return false;
    ++m_walk;
    if (m_walk == m_walkEnd) {
        // Cleared so that the getters do not go on naming the last topic once the walk is over.
        m_walkParent = m_walkTopic = nullptr;
        return false;
    }
    m_walkTopic = *m_walk;
    const auto* parent = m_walk.node()->parent();
    // The central topic hangs from the root node, which holds no topic, so its parent is given as
    // null.
    m_walkParent = parent != nullptr && parent->get() != nullptr ? *parent->get() : nullptr;
    return true;
}
