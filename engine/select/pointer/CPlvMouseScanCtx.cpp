/*
 * Walks a page and keeps the topic or text line nearest the pointer. Starting a scan clears the
 * result of its mode; the walk then calls back with lists, lines and topics, and a candidate no
 * farther than the best so far overwrites the result and its distances. Distances are signed and 0
 * inside an extent, so their sign later tells the side. Sides are worked out when first asked for,
 * under a pending flag that recording sets. Both modes share one set of best distances, so they
 * belong to whichever mode recorded last.
 */
#include "engine/select/pointer/CPlvMouseScanCtx.h"

#include <algorithm>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/richtext/CPlvParaLineGrid.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/PLVMOUSEINFO.h"

namespace {

// A distance inside an extent counts as 0; beyond it, from the extent's last unit.
int64_t AdjustToExtent(int64_t value, int64_t extent)
{
    if (value < 0)
        return value;
    // With an extent of 100, 99 gives 0, 100 gives 1 and 120 gives 21; a value of -5 has already
    // been returned as -5.
    return value < extent ? 0 : value - (extent - 1);
}

// A pointer left of a line's text still counts as on it this far from the column's edge.
constexpr int64_t kLeftAllowance = -500;
// A gap this narrow between a column and the page's right edge counts as the column's.
constexpr int64_t kRightAllowance = 100;
// View flags of the marks shown.
constexpr uint32_t kViewParaMarks = 0x4;
constexpr uint32_t kViewCtrlMarks = 0x2;

int Sign(int64_t value)
{
    return value < 0 ? -1 : value > 0 ? 1 : 0;
}

}  // namespace

CPlvMouseScanCtx::CPlvMouseScanCtx(PLVMOUSEINFO* info) : m_mouseInfo(info)
{
    m_topicResult._Clear();
    m_textResult._Clear();
    // Without an event no pointer position is set, and _StartScan refuses to run.
    if (info != nullptr)
        _InitCondition(info->m_x, info->m_y);
}

bool CPlvMouseScanCtx::_StartScan(uint32_t flags, bool topicMode)
{
    if (m_mouseInfo == nullptr)
        return false;
    IPlvMapView* view = m_mouseInfo->m_view;
    IPlvMarker* marker = PlvAsMarker(view != nullptr ? view->_GetMarker() : nullptr);
    const bool noteEditor = view != nullptr && view->_IsNoteEditView();
    if (topicMode) {
        CPlvRootNerve* map = marker != nullptr ? marker->_GetRootNerve() : nullptr;
        if (noteEditor || map == nullptr || !_StartNerveScan(map, m_mouseInfo->m_pageNo, flags, view))
            return false;
        // Cleared after the start has succeeded, so a refused scan leaves the earlier result
        // standing. The best distances need no reset: they are compared once a result exists, so
        // the first candidate is taken whatever they hold.
        m_topicResult._Clear();
        return true;
    }
    CPlvList* list = marker != nullptr ? marker->_GetTopLevelList() : nullptr;
    if (!noteEditor) {
        IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
        const uint32_t edit = range != nullptr ? range->_GetEditMode() : 0;
        const uint32_t selection = range != nullptr ? range->_GetSelectionMode() : 0;
        const auto* concrete = dynamic_cast<CPlvRange*>(range);
        // The low four bits of the selection mode must be 6 and the count exactly 1. A range of
        // another class gives a null cast and counts as not picked.
        const bool onePicked = (selection & 0xF) == 6 && concrete != nullptr && concrete->_GetSelCount() == 1;
        if (!(edit == 2 || (edit == 1 && (selection == 0 || onePicked))))
            list = nullptr;
    }
    if (list == nullptr || !_StartListScan(list, m_mouseInfo->m_pageNo, flags | PLVSCANF_TEXT, view))
        return false;
    m_textResult._Clear();
    return true;
}

CPlvListPos2* CPlvMouseScanCtx::_HitTestText(int* horzSide, int* vertSide, uint32_t flags)
{
    if (!_StartScan(flags | PLVSCANF_TEXT | PLVSCANF_OBJECTS_ALL | m_flags, false))
        return nullptr;
    // An exact hit aborts the walk on purpose: the answer of the walk does not matter.
    _ScanPage();
    return _GetTextResult(horzSide, vertSide);
}

CPlvTopicPos2* CPlvMouseScanCtx::_HitTestTopicSide(int* horzSide, int* vertSide, uint32_t flags)
{
    if (!_StartScan(flags | PLVSCANF_OBJECTS_ALL | m_flags, true))
        return nullptr;
    // An exact hit aborts the walk on purpose: the answer of the walk does not matter.
    _ScanPage();
    return _GetTopicResult(horzSide, vertSide);
}

CPlvTopicPos2* CPlvMouseScanCtx::_GetTopicResult(int* horzSide, int* vertSide)
{
    if (m_topicResult._GetNervePos()._GetNeuron() == nullptr)
        return nullptr;
    // Worked out once per recorded best; later calls return the stored sides. -1 is before the
    // topic, 0 on it, 1 past it.
    if ((m_result & kSidesPending) != 0) {
        m_vertSide = static_cast<int8_t>(Sign(m_bestAcross));
        m_horzSide = static_cast<int8_t>(Sign(m_bestAlong));
        m_result &= static_cast<uint8_t>(~kSidesPending);
    }
    if (horzSide != nullptr)
        *horzSide = m_horzSide;
    if (vertSide != nullptr)
        *vertSide = m_vertSide;
    return &m_topicResult;
}

CPlvListPos2* CPlvMouseScanCtx::_GetTextResult(int* horzSide, int* vertSide)
{
    if (m_textResult._IsNull())
        return nullptr;
    if ((m_result & kSidesPending) != 0) {
        m_vertSide = static_cast<int8_t>(Sign(m_bestAcross));
        // The context itself is passed to the line hit test below, so its mark settings are
        // matched to the view first.
        if (m_view != nullptr) {
            const uint32_t flags = m_view->_GetViewFlags();
            _SetParaMarks((flags & kViewParaMarks) != 0);
            _SetCtrlMarks((flags & kViewCtrlMarks) != 0);
        }
        // The line number has to be taken from the recorded line start before the hit test moves
        // the position within the line.
        const uint32_t line = m_textResult._GetPara()->_GetLineNo(m_textResult._GetPos());
        int side = m_textResult._HitTestLine(this, line, m_bestRawAlong, true);
        // A raw distance of -300 turns side -1 into 0, while -501 keeps it. Inside the column,
        // left of an indented text, the side also becomes 0.
        if (side == -1 && m_bestRawAlong >= kLeftAllowance)
            side = 0;
        m_horzSide = static_cast<int8_t>(side);
        m_result &= static_cast<uint8_t>(~kSidesPending);
    }
    if (horzSide != nullptr)
        *horzSide = m_horzSide;
    if (vertSide != nullptr)
        *vertSide = m_vertSide;
    return &m_textResult;
}

bool CPlvMouseScanCtx::_IsTextHitExact(bool withSides)
{
    if (m_textResult._IsNull() || m_bestAlong != 0 || m_bestAcross != 0)
        return false;
    if (!withSides)
        return true;
    // The pointer may be inside the column box yet beside the text; then the hit is not exact and
    // the walk goes on. Asking for the side also settles the position of the text result.
    int horz = 0;
    _GetTextResult(&horz, nullptr);
    return horz == 0;
}

bool CPlvMouseScanCtx::_IsTopicHitExact(bool withSides)
{
    if (m_topicResult._GetNervePos()._GetNeuron() == nullptr || m_bestAlong != 0 || m_bestAcross != 0)
        return false;
    if (!withSides)
        return true;
    int horz = 0;
    _GetTopicResult(&horz, nullptr);
    return horz == 0;
}

int CPlvMouseScanCtx::_Compare(int64_t a, int64_t b)
{
    if (a == 0)
        return b != 0 ? -1 : 0;
    if (b == 0)
        return 1;
    // Negating as unsigned keeps the smallest int64_t from overflowing. For a = -30 and b = 20 the
    // magnitudes 30 and 20 give 1: a is farther.
    const uint64_t magA = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
    const uint64_t magB = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
    return magA < magB ? -1 : magA > magB ? 1 : 0;
}

void CPlvMouseScanCtx::_Record(int64_t along, int64_t across, int64_t rawAlong)
{
    m_bestAlong = along;
    m_bestAcross = across;
    m_bestRawAlong = static_cast<int32_t>(rawAlong);
    m_result |= kSidesPending;
}

bool CPlvMouseScanCtx::_IsFarther(int64_t along, int64_t across) const
{
    // Along decides and across breaks ties. Against a best of (0, 40), (10, 0) is farther but (0,
    // -40) is not, so of two equal candidates the later one wins.
    const int byAlong = _Compare(along, m_bestAlong);
    return byAlong > 0 || (byAlong == 0 && _Compare(across, m_bestAcross) > 0);
}

int CPlvMouseScanCtx::_OnList(PLVPOSCTX& position, CPlvColDes* colDes)
{
    if (_IsTextHitExact(true))
        return PLVSCAN_SKIP;
    if (m_scopeList == nullptr)
        return CPlvDrawScanCtx::_OnList(position, colDes);
    return m_curList == m_scopeList ? PLVSCAN_ENTER : PLVSCAN_SKIP;
}

int CPlvMouseScanCtx::_OnLine(PLVPOSCTX& position, CPlvPara* para, uint32_t line, bool)
{
    if ((m_scopeList != nullptr && m_curList != m_scopeList) || _IsTextHitExact(true))
        return PLVSCAN_SKIP;
    // A line that cannot be located is no candidate, but the walk continues past it.
    if (!_IsLocatable(para, line))
        return PLVSCAN_ENTER;
    const PLVSCANDIST d = _GetLineDistance(position, para, line, m_condX, m_condY);
    CPlvParaLineGrid grid;
    grid._Calc(m_curList, para, line);
    const int64_t lineHeight = int64_t{grid.GetLineMgn()} + grid.GetHeightSp();
    // The floor of 1 matters for empty extents: with 0, a pointer exactly at the start would
    // measure 1 instead of 0.
    int64_t along = AdjustToExtent(d.along, std::max<int64_t>(position.m_colWidth, 1));
    const int64_t across = AdjustToExtent(d.across, std::max<int64_t>(lineHeight, 1));
    if (!m_textResult._IsNull()) {
        // A narrow strip between a column and the page's right edge belongs to the column.
        const int64_t pageWidth = position.m_pageSize.cx;
        if (position.m_colX > 0 && position.m_colEnd < pageWidth && position.m_colGap == 0 &&
            position.m_colWidth < pageWidth && along > 0) {
            const int64_t gap = pageWidth - position.m_colEnd;
            // With the column ending at 9950 on a page 10000 wide, the gap is 50 and an along of
            // 50 drops to 0. This is done when the reduced value ties with the best, so that
            // across then decides between the lines.
            if (gap < kRightAllowance && _Compare(along - gap, m_bestAlong) == 0)
                along -= gap;
        }
        if (_IsFarther(along, across))
            return PLVSCAN_ENTER;
    }
    _Record(along, across, d.along);
    const CPlvLineSegBuf* seg = para->_GetLineSeg(line);
    // The start of the line stands in for the position until _GetTextResult refines it from the
    // raw distance.
    m_textResult._Set(m_curList, para, seg != nullptr ? seg->_GetTextPos() : 0);
    // This stops at the line's box, even when the pointer is beside its text.
    if ((m_flags & PLVSCANF_STOP_AT_LINE) != 0 && along == 0 && across == 0)
        return PLVSCAN_ABORT;
    return PLVSCAN_ENTER;
}

int CPlvMouseScanCtx::_ScanTopic(PLVPOSCTX& position, CPlvNeuron* topic)
{
    if ((m_scopeNerve != nullptr && m_curNerve != m_scopeNerve) || _IsTopicHitExact(true))
        return PLVSCAN_DONE;
    if (!_IsLocatable(topic) || PlvIsCollapsedNeuron(topic))
        return PLVSCAN_CONTINUE;
    const PLVSCANDIST d = _GetTopicDistance(position, topic, m_condX, m_condY);
    const int64_t along = AdjustToExtent(d.along, topic->_GetWidth());
    const int64_t across = AdjustToExtent(d.across, topic->_GetHeight());
    // The first topic is taken at any distance; later ones must be at least as near.
    if (m_topicResult._GetNervePos()._GetNeuron() != nullptr && _IsFarther(along, across))
        return PLVSCAN_CONTINUE;
    _Record(along, across, d.along);
    m_topicResult._GetNervePos()._Set(m_curNerve, topic, 0);
    if ((m_flags & PLVSCANF_STOP_AT_TOPIC) != 0 && along == 0 && across == 0)
        return PLVSCAN_ABORT;
    return PLVSCAN_CONTINUE;
}

bool CPlvMouseScanCtx::_IsListLocatable(CPlvList* list)
{
    if (list != nullptr && list->_AsCanvas() != nullptr)
        return false;
    return CPlvDrawScanCtx::_IsListLocatable(list);
}
