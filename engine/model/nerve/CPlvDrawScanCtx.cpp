/*
 * Scans the drawn content of a page for what lies at a point. A start method binds the context to
 * a list or a branch container, _InitCondition sets the point, and _ScanPage or _ScanAt hands the
 * context to the content's own scan. The _On handlers answer whether to enter or skip what they
 * are given, and m_hitList remembers the list whose page holds the point. Distance helpers express
 * offsets along and across the lines, and a separate walk decides whether collapsed topics hide a
 * topic.
 */
#include "engine/model/nerve/CPlvDrawScanCtx.h"

#include <algorithm>
#include <vector>

#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapePlacement.h"
#include "engine/model/soma/CPlvCalloutConnect.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvCaption.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CPlvPara.h"
#include "engine/text/para/PLVPOSCTX.h"
#include "engine/view/IPlvGridView.h"
#include "engine/view/IPlvMapView.h"

namespace {

// The point's offset from origin along and across the lines of the page.
PLVSCANDIST ReadingDistance(const PLVPOSCTX& position, const tagPOINT& origin, int64_t x, int64_t y)
{
    // In vertical text lines run downwards and follow each other to the left. From origin (100,
    // 50) the point (80, 90) is 40 along and 20 across; in horizontal text it is -20 along and 40
    // across.
    if (position.m_vertical)
        return PLVSCANDIST{y - origin.y, origin.x - x};
    return PLVSCANDIST{x - origin.x, y - origin.y};
}

bool PointInPage(const PLVPOSCTX& position, int32_t width, int32_t height, int64_t x, int64_t y)
{
    const int64_t left = position.m_origin.x;
    const int64_t top = position.m_origin.y;
    // The left and top edges belong to the page and the right and bottom ones do not, so a point
    // on the border shared by two adjoining pages falls in one of them.
    return left <= x && x < left + width && top <= y && y < top + height;
}

}  // namespace

int CPlvDrawScanCtx::_OnList(PLVPOSCTX& position, CPlvColDes*)
{
    if (!_IsListLocatable(m_curList))
        return PLVSCAN_SKIP;
    // A later list whose page also holds the point replaces the earlier hit, so nested text takes
    // over from the list around it when it is visited afterwards.
    if (_IsPointInListPage(m_curList, position, m_condX, m_condY)) {
        m_hitList = m_curList;
        return PLVSCAN_ENTER;
    }
    // Once the page under the point is known, other lists are not looked into.
    return m_hitList != nullptr ? PLVSCAN_SKIP : PLVSCAN_ENTER;
}

int CPlvDrawScanCtx::_OnLine(PLVPOSCTX&, CPlvPara*, uint32_t, bool)
{
    return PLVSCAN_ENTER;
}

int CPlvDrawScanCtx::_OnCtrl(PLVPOSCTX&, const tagPOINT&, const CPlvListPos&)
{
    return PLVSCAN_ENTER;
}

int CPlvDrawScanCtx::_OnShape(PLVPOSCTX&, const tagPOINT&, CPlvShapePlacement*)
{
    return PLVSCAN_ENTER;
}

int CPlvDrawScanCtx::_OnItem(PLVPOSCTX&, const tagPOINT&, CPlvCtrl*)
{
    return PLVSCAN_ENTER;
}

int CPlvDrawScanCtx::_ScanTopic(PLVPOSCTX&, CPlvNeuron*)
{
    return PLVSCAN_CONTINUE;
}

// True lets the scan go on, also after a skipped object; false ends it. The shape handler is asked
// before the item handler, and the caption is reached only when neither stopped or skipped.
bool CPlvDrawScanCtx::_ScanPlacement(PLVPOSCTX& position, CPlvShapePlacement* placement)
{
    CPlvShapeObject* object = placement->_GetShapeObject();
    const CKwzPoint at = placement->_GetPageOrigin();
    const tagPOINT point{position.m_origin.x + at.x, position.m_origin.y + at.y};
    const int taken = _OnShape(position, point, placement);
    if (taken == PLVSCAN_SKIP)
        return true;
    if (taken != PLVSCAN_ENTER || _OnItem(position, point, object) == PLVSCAN_ABORT)
        return false;
    // The caption stands on one of the object's placements, at an offset inside it.
    CPlvCaption* caption = object->_GetCaption();
    CKwzPoint offset(0, 0);
    // An object may have several placements; only the one carrying the caption scans it, so the
    // others leave it out.
    if (caption == nullptr || object->_GetCaptionPlacement(caption, 0, &offset) != placement->_GetIndex())
        return true;
    return caption->_ScanDraw(*this, point.x + offset.x, point.y + offset.y, 0);
}

bool CPlvDrawScanCtx::_IsPointInListPage(CPlvList* list, const PLVPOSCTX& position, int64_t x, int64_t y)
{
    if (list == nullptr)
        return false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    // The margins are filled because the call asks for them; the test covers the whole paper,
    // margins included.
    list->_GetPaperInfo(m_curPageNo, &width, &height, margins);
    return PointInPage(position, width, height, x, y);
}

bool CPlvDrawScanCtx::_IsListLocatable(CPlvList* list)
{
    // A protected sheet lets the pointer into text that holds something editable only.
    return !_IsProtected() || (list != nullptr && list->_HasEditable());
}

bool CPlvDrawScanCtx::_IsPointInNervePage(CPlvNerve* nerve, const PLVPOSCTX& position, int64_t x, int64_t y)
{
    if (nerve == nullptr)
        return false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t margins[4] = {};
    nerve->_GetPageInfo(m_curPageNo, &width, &height, margins);
    return PointInPage(position, width, height, x, y);
}

bool CPlvDrawScanCtx::_IsTextLocatable()
{
    return !_IsProtected();
}

bool CPlvDrawScanCtx::_StartListScan(CPlvList* list, uint32_t page, uint32_t flags, IPlvMapView* view)
{
    // The view and flags are stored only once the start position is accepted, so a failed start
    // leaves these fields as they were.
    if (!_InitAtPara(list, page, 0))
        return false;
    m_view = view;
    m_flags = flags;
    IPlvSheetMap* sheet = list->_GetSheet();
    m_sheetFlags = sheet != nullptr ? sheet->GetSheetFlags() : 0;
    return true;
}

bool CPlvDrawScanCtx::_StartNerveScan(CPlvNerve* nerve, uint32_t page, uint32_t flags, IPlvMapView* view)
{
    if (!_InitAtNerve(nerve, page, 0))
        return false;
    m_view = view;
    m_flags = flags;
    IPlvSheetMap* sheet = nerve->_GetSheet();
    m_sheetFlags = sheet != nullptr ? sheet->GetSheetFlags() : 0;
    return true;
}

bool CPlvDrawScanCtx::_ScanAt(int64_t x, int64_t y)
{
    const int32_t page = static_cast<int32_t>(m_pageNo);
    // A branch container takes precedence; the list is scanned only when there is none.
    if (m_nerve != nullptr)
        return m_nerve->_DrawScan(*this, x, y, page);
    if (m_list == nullptr)
        return false;
    // The note editor shows an item's text on pages of its own; the map shows it where
    // the item sits.
    const bool noteEditor = m_view != nullptr && m_view->_IsNoteEditView();
    if (CPlvSoma* item = dynamic_cast<CPlvSoma*>(m_list->_GetParentCtrl()); item != nullptr && !noteEditor) {
        const CKwzPoint origin = _GetItemTextOrigin(item);
        // The given origin is that of the page, so the item's own text origin is added to reach
        // the list.
        x += origin.x;
        y += origin.y;
    }
    return m_list->_ScanDraw(*this, x, y, page);
}

CKwzPoint CPlvDrawScanCtx::_GetItemTextOrigin(CPlvSoma* item) const
{
    const uint32_t id = item->_GetCtrlID();
    CPlvNeuron* owner = item->_GetParentNeuron();
    // Text boxes and notes have a placement of their own and are asked for it. Other items take
    // their topic's offset, or (0, 0) without a topic.
    if (id == PLVCTRLID_TEXTBOX || id == PLVCTRLID_NOTE) {
        int64_t dx = 0;
        int64_t dy = 0;
        item->_CalcPlacementAt(owner != nullptr ? owner->_GetParentNerve() : nullptr, _GetMarker(), &dx, &dy);
        return CKwzPoint(dx, dy);
    }
    return owner != nullptr ? owner->_GetOffset(0) : CKwzPoint(0, 0);
}

// Scans the partner of the current text on the same page number: from a text box the topic's note,
// from a note the topic's title. False can mean that there is no partner or be the partner scan's
// own answer.
bool CPlvDrawScanCtx::_ScanCompanionList(int64_t x, int64_t y)
{
    if (m_list == nullptr || (m_view != nullptr && m_view->_IsNoteEditView()))
        return false;
    CPlvSoma* item = dynamic_cast<CPlvSoma*>(m_list->_GetParentCtrl());
    // Id 0 stands for a list not owned by an item and fails the test below.
    const uint32_t id = item != nullptr ? item->_GetCtrlID() : 0;
    if (id != PLVCTRLID_TEXTBOX && id != PLVCTRLID_NOTE)
        return false;
    CPlvNeuron* topic = item->_GetParentNeuron();
    CPlvSoma* note = topic != nullptr ? topic->_GetSomaNote(true) : nullptr;
    if (note == nullptr)
        return false;
    CPlvSomaComponent* title = topic->_GetMainSoma();
    CPlvSoma* companion = id == PLVCTRLID_TEXTBOX ? note : title != nullptr ? title->_GetSoma() : nullptr;
    CPlvList* list = companion != nullptr ? companion->_GetFirstList(0) : nullptr;
    if (list == nullptr)
        return false;
    const CKwzPoint origin = _GetItemTextOrigin(companion);
    return list->_ScanDraw(*this, x + origin.x, y + origin.y, static_cast<int32_t>(m_pageNo));
}

bool CPlvDrawScanCtx::_ScanPage()
{
    IPlvGridView* grid = m_view != nullptr ? m_view->_GetGridView() : nullptr;
    if (grid == nullptr)
        return false;
    CKwzPoint origin(0, 0);
    // The page's origin is converted in place to view coordinates, so the scan runs in the same
    // coordinates as the view.
    grid->_PagePosToViewPos(static_cast<int32_t>(m_pageNo), origin);
    // The answer is the reverse of the scan's: true when _ScanAt answers false.
    return !_ScanAt(origin.x, origin.y);
}

void CPlvDrawScanCtx::_InitCondition(int64_t x, int64_t y)
{
    m_condX = x;
    m_condY = y;
    // A hit left from an earlier scan would make _OnList skip every list that does not hold the
    // new point.
    m_hitList = nullptr;
}

PLVSCANDIST CPlvDrawScanCtx::_GetLineDistance(const PLVPOSCTX& position, CPlvPara* para, uint32_t line, int64_t x,
                                              int64_t y)
{
    const CPlvLineSegBuf* seg = para != nullptr ? para->_GetLineSeg(line) : nullptr;
    // Without a paragraph or line segment the distance is measured from the top of the text area.
    const int64_t top = seg != nullptr ? seg->_GetVertPos() : 0;
    return ReadingDistance(position, position._TextToAbs(tagPOINT{0, top}), x, y);
}

PLVSCANDIST CPlvDrawScanCtx::_GetTextPointDistance(const PLVPOSCTX& position, const tagPOINT& point, int64_t x,
                                                   int64_t y)
{
    return ReadingDistance(position, position._TextToAbs(point), x, y);
}

PLVSCANDIST CPlvDrawScanCtx::_GetTopicDistance(const PLVPOSCTX& position, CPlvNeuron* topic, int64_t x, int64_t y)
{
    const CKwzPoint at = topic->_GetOffset(0);
    return ReadingDistance(position, position._PageToAbs(tagPOINT{at.x, at.y}), x, y);
}

PLVSCANDIST CPlvDrawScanCtx::_GetSomaDistance(const PLVPOSCTX& position, CPlvSoma* item, int64_t x, int64_t y)
{
    CKwzPoint at(0, 0);
    if (CPlvNeuron* owner = item->_GetParentNeuron())
        at = owner->_GetOffset(0);
    // Mapping data is relative to the topic: a topic at x 300 and an item offset of 20 put the
    // item at 320. Without the data the topic's own position is used.
    if (const PLVMAPPINGDATA* data = item->_GetMappingData(0))
        at = CKwzPoint(at.x + data->m_horzOffset, at.y + data->m_vertOffset);
    return ReadingDistance(position, position._PageToAbs(tagPOINT{at.x, at.y}), x, y);
}

bool CPlvDrawScanCtx::_IsLocatable(CPlvPara*, uint32_t)
{
    return !_IsProtected() || _IsLocatableTopic();
}

bool CPlvDrawScanCtx::_IsLocatableTopic()
{
    // The editing controller locates every topic; a list without an owner or a scan
    // without a controller has nothing to ask.
    return true;
}

IPlvMarkerCore* CPlvDrawScanCtx::_GetMarker() const
{
    return m_view != nullptr ? m_view->_GetMarker() : nullptr;
}

bool CPlvDrawScanCtx::_WithObjects(int level) const
{
    // The branch container decides when there is one, otherwise the list. Nested content ignores
    // the flags, so they filter objects at the top level only.
    const bool nested = m_curNerve != nullptr ? !m_curNerve->_IsTopLevelNerve()
                                              : (m_curList != nullptr && !m_curList->_IsTopLevelList());
    if (nested)
        return true;
    const uint32_t bit = level == -1  ? PLVSCANF_OBJECTS_BEHIND
                         : level == 1 ? PLVSCANF_OBJECTS_FRONT
                                      : PLVSCANF_OBJECTS_TEXT;
    return (m_flags & bit) != 0;
}

namespace {

// The walk of PlvIsCollapsedNeuron. Parents climb a finite tree; only the jumps along
// callout links can lead back, so each topic is jumped to at most once.
class CollapsedWalk {
public:
    // Climbs the parents and answers true at the first collapsed one. If A holds B, B holds C and
    // A is collapsed, B and C are out of sight but A is not, since a topic's own collapse hides
    // only what is below it.
    bool OutOfSight(CPlvNeuron* topic)
    {
        if (topic == nullptr)
            return false;
        // A true answer ends the whole walk, so a topic met again was either found in sight or is
        // still being examined; false adds nothing to the result and breaks the cycle.
        if (std::find(m_jumped.begin(), m_jumped.end(), topic) != m_jumped.end())
            return false;
        m_jumped.push_back(topic);
        for (CPlvNeuron* at = topic; at != nullptr;) {
            CPlvNeuron* parent = at->_GetParentNeuron();
            // A callout directly under the topic with id 0 depends on what it is attached to, so
            // its link is followed instead of its parent. One without a usable link counts as out
            // of sight.
            if (at->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT && parent != nullptr && parent->_GetNeuronID() == 0) {
                auto* link = dynamic_cast<CPlvCalloutConnect*>(at->_GetRootCalloutLink());
                if (link == nullptr)
                    return true;
                const uint32_t type = link->_GetConnectType();
                if (type == PLVCALLOUT_CONNECT_BOUNDARY)
                    return OutOfSight(link->_GetParentNeuron());
                if (type == PLVCALLOUT_CONNECT_RELATIONSHIP)
                    return ConnectionOutOfSight(at, link);
                // For other connection types the climb goes on without testing this parent's
                // collapse state.
                at = parent;
                continue;
            }
            if (parent != nullptr && parent->_GetCollapse())
                return true;
            at = parent;
        }
        return false;
    }

private:
    bool ConnectionOutOfSight(CPlvNeuron* callout, CPlvCalloutConnect* link)
    {
        CPlvNerve* nerve = callout->_GetParentNerve();
        // One hidden end is enough to hide the callout. Both ends share m_jumped, so links leading
        // from one to the other are not followed twice.
        if (OutOfSight(link->_GetConnectNeuron(nerve)))
            return true;
        CPlvSomaRelationship* relationship = link->_GetConnectSoma(nerve);
        return relationship != nullptr && OutOfSight(relationship->_GetEndNeuron());
    }

    std::vector<CPlvNeuron*> m_jumped;
};

}  // namespace

bool PlvIsCollapsedNeuron(CPlvNeuron* topic)
{
    // Each call uses a fresh walk, because topics remembered from an earlier one would wrongly
    // count as in sight.
    return CollapsedWalk().OutOfSight(topic);
}
