/*
 * Turns a finished placement of topics into the map's measurements and page size. _FinishMapping
 * drives this: one walk over the tree lays out the relationship lines and gathers two extents, one
 * of all topics and one of the shown ones; then the central topic's callouts are placed and added,
 * and the page is refitted if the full size has changed. Sizes and offsets end up on the nerve.
 * Two separate passes turn dragged and snapped topics into local offsets. The code reads mapping
 * results throughout, so topics must have been placed beforehand.
 */
#include "engine/layout/CPlvMapFinishing.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/book/CPlvSheet.h"
#include "engine/layout/CPlvCalloutMapping.h"
#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvBoundaryOutline.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/layout/PlvRelationshipLayout.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvSomaRelationship.h"
#include "engine/model/soma/PLVMAPPINGDATABOUNDARY.h"
#include "engine/model/soma/PLVMAPPINGDATARELATIONSHIP.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvMapView.h"
#include "engine/view/IPlvViewContainer.h"

namespace {

using node_type = CPlvFormatter::node_type;

// How far a collapsed branch's mark reaches beyond its collapse point.
constexpr int64_t kCollapseMark = 800;
// Added on every side of a boundary's points, on top of half its outline width.
constexpr int64_t kBoundaryMargin = 1000;
// How a dragged topic snaps to its siblings (CPlvNeuron::_GetTouchSnapping).
constexpr uint8_t kSnapToNextTwo = 1;
// _ResolveTouchSnapping picks the neighbours with the literals 1 and 2 and takes other nonzero
// modes as the previous two, so these values must stay in step with it.
constexpr uint8_t kSnapBetween = 2;
constexpr uint8_t kSnapToPreviousTwo = 3;

// One side of an A3 sheet in engine units (a millimetre is 283.465 units).
constexpr int64_t MillimetresToUnits(int64_t mm)
{
    // The 500 rounds to the nearest unit: 420 mm gives 119055 and 297 mm gives 84189.
    return (mm * 283465 + 500) / 1000;
}
constexpr int64_t kA3Width = MillimetresToUnits(420);
constexpr int64_t kA3Height = MillimetresToUnits(297);

// Sums are made in 64 bits; a result outside the 32-bit range stops at the nearest limit instead
// of wrapping round.
int32_t Clamp32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The growth of one part of the extent (of width p beside the origin) against half the
// content (d): up to a whole quarter step past the edge, down while two steps of slack
// remain beyond three, else none.
int64_t PartGrowth(int64_t p, int64_t d, int64_t half, int64_t step)
{
    // With d 500 and step 100, p 450 lies within a step of the edge and gives 100; p 630 is 130
    // over, with a remainder below half a step, and gives 200; p 680 has a remainder of 80 and
    // gives 300, so that some slack is left past the content.
    if (p > d || d - p < step) {
        const int64_t g = p - d;
        if (g <= 0)
            return step;
        const int64_t q = g / step;
        const int64_t rem = g % step;
        return rem < step / 2 ? (q + 1) * step : (q + 2) * step;
    }
    // A part no wider than half an A3 side never shrinks the page. With half 200, step 100 and d
    // 1000, p 250 leaves 750 of slack and gives -500, while p 700 leaves exactly three steps and
    // gives 0.
    if (p > half && d - p > 3 * step)
        return -(((d - p - 2 * step) / step) * step);
    return 0;
}

// The growth of one axis: the parts after and before the origin, each counted when the
// extent reaches that side.
int64_t AxisGrowth(int64_t low, int64_t high, int64_t content, int64_t a3)
{
    // The step is a quarter of the A3 side. An extent from -300 to 500 yields two parts, 500 and
    // 300, whose growths add up; one from 100 to 500 yields a single part of 400, measured from
    // its near edge and not from the origin.
    const int64_t half = a3 / 2;
    const int64_t step = half / 2;
    const int64_t d = content / 2;
    int64_t sum = 0;
    if (high > 0)
        sum += PartGrowth(high - std::max<int64_t>(low, 0), d, half, step);
    if (low < 0)
        sum += PartGrowth(std::min<int64_t>(high, 0) - low, d, half, step);
    return sum;
}

bool IsShown(CPlvNeuron* topic, int32_t view)
{
    // A topic that has no mapping data for the view counts as hidden.
    const PLVMAPPINGDATANEURON* result = topic->_GetMappingData(view);
    return result != nullptr && result->IsShow();
}

// Pushes a point away from the origin by the half line on both axes.
CKwzPoint PushOut(CKwzPoint point, int64_t half)
{
    // A coordinate of zero is pushed to the positive side.
    point.x += point.x >= 0 ? half : -half;
    point.y += point.y >= 0 ? half : -half;
    return point;
}

// Walks lists of children depth first with a work list, from the list of the first
// level's node. visit(level, childNode, below) sees each child of the list being walked;
// it may end that list (level.next past its end), and answers whether the child's own
// list is walked next, with below (made for the child's node) as its level.
template <class Level, class Visit>
void WalkChildLists(const Level& first, Visit visit)
{
    // The explicit list replaces recursion, so a deep map does not use up the call stack. The
    // first level's node must not be null, since its size is read at once.
    std::vector<Level> work{first};
    while (!work.empty()) {
        Level& level = work.back();
        if (level.next >= level.node->size()) {
            work.pop_back();
            continue;
        }
        // The index moves on before the visit, because level is a reference into the work list:
        // the push_back below may reallocate the list and leave it dangling, so nothing may use
        // level after that point.
        node_type* childNode = level.node->child_at(level.next++);
        // Value initialisation zeroes the fields that visit does not set, so an untouched state is
        // 0 and an untouched flag is false.
        Level below{};
        below.node = childNode;
        if (visit(level, childNode, below))
            work.push_back(below);
    }
}

}  // namespace

void CPlvMapExtent::Add(const CKwzRect& rect)
{
    // Callers hand in an empty rectangle for "nothing to add"; taking it would drag the extent
    // towards that rectangle's coordinates.
    if (rect.IsRectEmpty())
        return;
    // The first rectangle replaces the stored one instead of being joined with it, so the origin
    // is not pulled into an extent that lies away from it.
    if (m_empty) {
        m_rect = rect;
        m_empty = false;
        return;
    }
    m_rect.left = std::min(m_rect.left, rect.left);
    m_rect.top = std::min(m_rect.top, rect.top);
    m_rect.right = std::max(m_rect.right, rect.right);
    m_rect.bottom = std::max(m_rect.bottom, rect.bottom);
}

void CPlvMapExtent::Add(const CKwzPoint& point)
{
    // Unlike an empty rectangle, a single point counts: it opens the extent with zero width and
    // height, which later points stretch.
    if (m_empty) {
        m_rect = CKwzRect(point.x, point.y, point.x, point.y);
        m_empty = false;
        return;
    }
    m_rect.left = std::min(m_rect.left, point.x);
    m_rect.top = std::min(m_rect.top, point.y);
    m_rect.right = std::max(m_rect.right, point.x);
    m_rect.bottom = std::max(m_rect.bottom, point.y);
}

CKwzRect CPlvMapFinishing::_GetTopicBox(CPlvNeuron* topic, int32_t view)
{
    CKwzRect box = topic->_GetRect(0);
    box.OffsetRect(topic->_GetOffset(view));
    // The border line is taken as centred on the edge, so half of it lies outside; a width of 7
    // adds 3 on each side.
    const int64_t line = topic->_GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC);
    if (line > 0)
        box.InflateRect(line / 2, line / 2);
    return box;
}

// Measures the shown map alone, from the mapping data already stored and without placing anything.
// The result is a zero rectangle when there is no central topic or it is hidden.
CKwzRect CPlvMapFinishing::_GetMapExtent(int32_t view)
{
    CPlvNeuron* head = m_fmt.m_nerve != nullptr ? m_fmt.m_nerve->_GetHeadNeuron() : nullptr;
    if (head == nullptr || !IsShown(head, view))
        return CKwzRect(0, 0, 0, 0);
    CPlvMapExtent extent;
    extent.Add(_GetTopicBox(head, view));
    _UnionSomaExtent(head, extent, view, true);
    node_type* node = m_fmt._FindNode(head);
    // State 0 means that the central topic's own list is never cut as collapsed.
    if (node != nullptr && !node->empty())
        _UnionChildrenExtent(node, 0, extent, view);
    return extent.Get();
}

// Adds the shown topics below node, with their boundaries and lines, carrying for each list the
// collapse state of the topic that owns it. The caller supplies the state of the first list;
// deeper ones are worked out on the way down.
void CPlvMapFinishing::_UnionChildrenExtent(node_type* node, int state, CPlvMapExtent& extent, int32_t view)
{
    struct Level {
        node_type* node;
        std::size_t next;
        int state;
    };
    WalkChildLists(Level{node, 0, state}, [&](Level& level, node_type* childNode, Level& below) {
        CPlvNeuron* child = PlvNodeNeuron(childNode);
        if (child == nullptr)
            return false;
        // The cut ends the whole list, not just this child: siblings still to come are left out
        // too, and the collapse mark is added once.
        if (_CutsShownList(level.node, level.state, child, extent, view)) {
            level.next = level.node->size();
            return false;
        }
        // A hidden child takes its branch with it, while its siblings are still looked at.
        if (!IsShown(child, view))
            return false;
        extent.Add(_GetTopicBox(child, view));
        _UnionSomaExtent(child, extent, view, true);
        if (childNode->empty())
            return false;
        // The state is asked of the child because it governs the child's own list, which is walked
        // next.
        below.state = CPlvNeuron::_GetChildNeuronState(child, childNode, nullptr);
        return true;
    });
}

// Answers whether a list stops counting as shown at this child. That happens at the first child of
// topic kind under a parent in state 2 or 3; in place of the hidden topics the extent then takes
// the reach of the parent's collapse mark.
bool CPlvMapFinishing::_CutsShownList(node_type* node, int state, CPlvNeuron* child, CPlvMapExtent& extent,
                                      int32_t view)
{
    if ((state != 2 && state != 3) || child->_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
        return false;
    CPlvNeuron* parent = PlvNodeNeuron(node);
    const PLVMAPPINGDATANEURON* result = parent != nullptr ? parent->_GetMappingData(view) : nullptr;
    // Without mapping data there is no collapse point to measure, but the list is still cut.
    if (result == nullptr)
        return true;
    uint32_t direction = parent->_GetEffectiveGrowthDir(true);
    // No direction set is treated as the map family, so a mark is still counted.
    if (direction == 0)
        direction = PLVGROWTH_DIR_MAP;
    const uint32_t family = PlvGrowthFamily(direction);
    const uint8_t side = parent->_GetMappingGrowthSide();
    const CKwzPoint at = result->GetCollapsePt(1);
    // Families 1 to 3 carry the mark sideways and the org chart carries it up or down. A collapse
    // point at x 5000 on the left side reaches 4200; any side other than left reaches 5800.
    if (family >= PLVGROWTH_MAP && family <= PLVGROWTH_CLASS)
        extent.Add(CKwzPoint(side == PLVSIDE_LEFT ? at.x - kCollapseMark : at.x + kCollapseMark, at.y));
    else if (family == PLVGROWTH_ORGCHART)
        extent.Add(CKwzPoint(at.x, side == PLVSIDE_UP ? at.y - kCollapseMark : at.y + kCollapseMark));
    return true;
}

// Adds what hangs on a topic beyond its box: its boundary and the relationship lines that begin at
// it. shownOnly filters the lines alone; a hidden boundary is dropped in _GetBoundaryExtent.
void CPlvMapFinishing::_UnionSomaExtent(CPlvNeuron* topic, CPlvMapExtent& extent, int32_t view, bool shownOnly)
{
    if (topic->_GetBoundaryType() != 0 && PlvBoundaryItem(topic) != nullptr)
        extent.Add(_GetBoundaryExtent(topic));
    if (!topic->_SomaExist(PLVITEM_KIND_RELATIONSHIP))
        return;
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_RELATIONSHIP);
    while (CPlvSomaComponent* component = topic->_GetNextSoma(&cursor, PLVCTRLID_RELATIONSHIP)) {
        auto* item = dynamic_cast<CPlvSomaRelationship*>(component);
        if (item == nullptr)
            continue;
        const auto* result = dynamic_cast<const PLVMAPPINGDATARELATIONSHIP*>(item->_GetMappingData(view));
        if (result == nullptr || (shownOnly && !result->IsShow()))
            continue;
        CPlvNeuron* end = item->_GetEndNeuron();
        // A line whose end topic has not been resolved has no second offset to place it by, so it
        // is left out.
        if (end == nullptr)
            continue;
        const int64_t half = item->_GetOutlineWidth() / 2;
        const CKwzPoint begin = topic->_GetOffset(view);
        const CKwzPoint finish = end->_GetOffset(view);
        const CKwzPoint* points = result->GetRelationshipPt();
        for (int i = 0; i < 4; ++i) {
            // The four points are stored relative to the topics, the first two to the beginning
            // and the last two to the end, so each pair needs its own topic's offset to become a
            // map position.
            CKwzPoint at = points[i];
            at.Offset(i < 2 ? begin.x : finish.x, i < 2 ? begin.y : finish.y);
            extent.Add(half > 0 ? PushOut(at, half) : at);
        }
    }
}

// Returns the box of the boundary's points, widened for its outline. Each case with nothing to
// measure returns an empty rectangle, which CPlvMapExtent::Add ignores, so callers need no check
// of their own.
CKwzRect CPlvMapFinishing::_GetBoundaryExtent(CPlvNeuron* topic)
{
    const int32_t type = topic->_GetBoundaryType();
    CPlvSoma* item = PlvBoundaryItem(topic);
    if ((m_fmt.m_showHide & PLVSHOWHIDE_BOUNDARIES) != 0 || type == 0 || item == nullptr)
        return CKwzRect(0, 0, 0, 0);
    const auto* result = dynamic_cast<const PLVMAPPINGDATABOUNDARY*>(item->_GetMappingData(m_fmt.m_viewIndex));
    if (result == nullptr || result->GetBoundaryPt().empty())
        return CKwzRect(0, 0, 0, 0);
    const std::vector<CKwzPoint>& points = result->GetBoundaryPt();
    // Rectangle and summary boundaries are measured from at most four points; with more, they add
    // nothing to the extent.
    if ((type == PLVBOUNDARY_TYPE_RECTANGLE || type == PLVBOUNDARY_TYPE_SUMMARY) && points.size() > 4)
        return CKwzRect(0, 0, 0, 0);
    CPlvMapExtent bound;
    for (const CKwzPoint& point : points)
        bound.Add(point);
    CKwzRect rect = bound.Get();
    // An outline 200 wide grows the box by 100 + 1000 = 1100 on each side.
    const int64_t grow = item->_GetOutlineWidth() / 2 + kBoundaryMargin;
    rect.InflateRect(grow, grow);
    return rect;
}

// Adds the whole branch below a callout, shown or not, for the full extent. The callout itself is
// not included: _FinishMapping adds its box separately.
void CPlvMapFinishing::_UnionCalloutBranchExtent(node_type* node, CPlvMapExtent& extent)
{
    if (node == nullptr)
        return;
    std::vector<node_type*> work;
    // Children are pushed last to first so that they come off the stack in tree order.
    for (std::size_t i = node->size(); i-- > 0;)
        work.push_back(node->child_at(i));
    while (!work.empty()) {
        node_type* current = work.back();
        work.pop_back();
        if (CPlvNeuron* topic = PlvNodeNeuron(current)) {
            extent.Add(_GetTopicBox(topic, m_fmt.m_viewIndex));
            _UnionSomaExtent(topic, extent, m_fmt.m_viewIndex, false);
        }
        for (std::size_t i = current->size(); i-- > 0;)
            work.push_back(current->child_at(i));
    }
}

// Works out the paper size that fits the extent, starting from the current content size and
// growing or shrinking each axis on its own. The outputs can already be written when it returns
// false, so they may be used only after true.
bool CPlvMapFinishing::_FitPageSize(int32_t* width, int32_t* height, const CKwzRect& extent, int32_t count)
{
    CPlvSheet* sheet = m_fmt.m_nerve != nullptr && m_fmt.m_nerve->_IsRootNerve()
                           ? dynamic_cast<CPlvSheet*>(m_fmt.m_nerve->_GetSheet())
                           : nullptr;
    if (sheet == nullptr)
        return false;
    CPlvPageDef& page = sheet->_GetPageDef();
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    page._GetContentSize(1, &contentWidth, &contentHeight, nullptr, false);
    // The outputs are in the paper's unturned orientation: on a landscape page the horizontal
    // content size is the paper's height. Content of 1000 by 700 starts as width 700 and height
    // 1000.
    const bool landscape = page._GetLandscape() != 0;
    *width = landscape ? contentHeight : contentWidth;
    *height = landscape ? contentWidth : contentHeight;
    if (contentWidth == 0)
        return false;
    // With no topics counted and an extent below half the content on both axes, there is nothing
    // to grow towards, so the size is set outright.
    if (count == 0 && extent.Width() < contentWidth / 2 && extent.Height() < contentHeight / 2) {
        *width = Clamp32(kA3Width);
        *height = Clamp32(kA3Height);
        return true;
    }
    const int64_t horz = AxisGrowth(extent.left, extent.right, contentWidth, kA3Width);
    // On that landscape page a horizontal growth of 200 therefore goes to the height, making it
    // 1200. An axis without growth keeps both its size and its secondary value.
    if (horz != 0) {
        (landscape ? *height : *width) = Clamp32(contentWidth + horz);
        page._SetSecondaryWidth(0);
    }
    const int64_t vert = AxisGrowth(extent.top, extent.bottom, contentHeight, kA3Height);
    if (vert != 0) {
        (landscape ? *width : *height) = Clamp32(contentHeight + vert);
        page._SetSecondaryHeight(0);
    }
    return true;
}

// Puts a size from _FitPageSize into effect: views are moved back first, then the nerve and the
// page take their new measurements. It does nothing for a nerve that is not the root or has no
// sheet.
void CPlvMapFinishing::_ApplyPageSize(int32_t width, int32_t height, const CKwzRect& extent)
{
    CPlvNerve* nerve = m_fmt.m_nerve;
    CPlvSheet* sheet =
        nerve != nullptr && nerve->_IsRootNerve() ? dynamic_cast<CPlvSheet*>(nerve->_GetSheet()) : nullptr;
    if (sheet == nullptr)
        return;
    // The views go back to the origin, unless their host keeps scrolling its window on
    // its own: then the window still shows the map from the host's scroll point, and the
    // sketch this run makes next leaves out what lies outside the view's origin. Left at
    // the origin, it would leave out every topic the window shows, and keep them drawn
    // where the run before put them.
    if (IPlvViewContainer* views = m_fmt.m_viewContainer) {
        for (int32_t i = 0; i < views->GetViewCount(); ++i) {
            IPlvMapView* view = views->_GetViewAt(i);
            // Views for editing notes keep their scroll position.
            if (view == nullptr || view->_IsNoteEditView())
                continue;
            view->_SetViewPos(0, 0);
            view->_FollowHostScroll();
        }
    }
    // These are the values _FinishMapping compares with on its next run, so recording them keeps
    // an unchanged map from being fitted again. When fitting fails they stay as they were and the
    // next run tries again.
    nerve->_SetNerveWidth(Clamp32(extent.Width()));
    nerve->_SetNerveHeight(Clamp32(extent.Height()));
    CPlvPageDef& page = sheet->_GetPageDef();
    // The setters are called for real changes only.
    if (page._GetPaperWidth() != width)
        page._SetPaperWidth(width);
    if (page._GetPaperHeight() != height)
        page._SetPaperHeight(height);
}

// Gathers both extents in one walk and returns the number of topics met. It also lays out every
// relationship line on the way, and collects in shownItems the shown topics whose boundaries or
// lines must be measured later.
int32_t CPlvMapFinishing::_UnionMapExtents(CPlvNeuron* head, CPlvMapExtent& whole, CPlvMapExtent& shown,
                                           std::vector<CPlvNeuron*>& shownItems)
{
    const int32_t view = m_fmt.m_viewIndex;
    // One list of children: the whole extent takes every topic, collapsed or not; the
    // shown one takes a list's shown topics until a collapsed parent cuts it, without the
    // callout topics of the central topic.
    struct Level {
        node_type* node;
        std::size_t next;
        int state;
        bool shown;
        bool head;
    };
    int32_t count = 0;
    // The root list starts as not shown, so of the topics directly under the root only the central
    // one can open the shown extent; the others count for the whole one.
    const Level root{m_fmt.m_nerve->_GetTree()._GetRootNode(), 0, 0, false, false};
    WalkChildLists(root, [&](Level& level, node_type* childNode, Level& below) {
        if (CPlvNeuron* child = PlvNodeNeuron(childNode)) {
            const CKwzRect box = _GetTopicBox(child, view);
            whole.Add(box);
            // The lines must be laid out before they are measured, or the extent would take the
            // points of the previous run.
            _MapRelationships(child);
            _UnionSomaExtent(child, whole, view, false);
            ++count;
            // The central topic's list keeps state 0, so it is never cut. The head flag marks that
            // list so that its callouts can be left out of the shown extent until they are placed.
            if (child == head) {
                below.shown = IsShown(head, view);
                below.head = true;
            } else if (level.shown && _CutsShownList(level.node, level.state, child, shown, view)) {
                // Clearing the flag on the list, not on the child, leaves out the siblings that
                // follow and keeps the collapse mark from being added again.
                level.shown = false;
            } else if (level.shown && !(level.head && PlvIsCallout(child)) && IsShown(child, view)) {
                below.shown = true;
                if (!childNode->empty())
                    below.state = CPlvNeuron::_GetChildNeuronState(child, childNode, nullptr);
            }
            // The box is final now, but boundaries and lines may still change with the callouts,
            // so those topics are only noted here.
            if (below.shown) {
                shown.Add(box);
                if (child->_GetBoundaryType() != 0 || child->_SomaExist(PLVITEM_KIND_RELATIONSHIP))
                    shownItems.push_back(child);
            }
        }
        // Unlike _UnionChildrenExtent, the walk goes on below hidden and collapsed topics, since
        // the whole extent needs them; the shown flag of such lists stays false.
        return !childNode->empty();
    });
    return count;
}

// Closes a layout run. The order matters: the walk, then the callouts, then the full extent and
// the page, and last the shown extent, which needs the final callout positions.
void CPlvMapFinishing::_FinishMapping()
{
    CPlvNerve* nerve = m_fmt.m_nerve;
    const int32_t view = m_fmt.m_viewIndex;
    CPlvNeuron* head = nerve->_GetHeadNeuron();
    node_type* headNode = head != nullptr ? m_fmt._FindNode(head) : nullptr;
    // Set anew on each run and null when the central topic has no children, so later loops must
    // test it.
    m_fmt.m_mainBranches = headNode != nullptr && !headNode->empty() ? headNode : nullptr;
    CPlvMapExtent extent;
    // The shown extent is gathered in the same walk, but what placing the callouts of the
    // central topic can move waits until they are placed: those callouts' branches, and
    // the boundaries and relationship lines of the shown topics.
    CPlvMapExtent shown;
    std::vector<CPlvNeuron*> shownItems;
    int32_t count = 0;
    if (head != nullptr) {
        count = _UnionMapExtents(head, extent, shown, shownItems);
        // While mapping is suspended the callouts stay where they are, and the walk has already
        // counted them there.
        if (!nerve->_HasSuspendedMapping() && m_fmt.m_mainBranches != nullptr) {
            CPlvCalloutMapping(m_fmt)._MapCalloutNeurons();
            for (std::size_t i = 0; i < m_fmt.m_mainBranches->size(); ++i) {
                node_type* node = m_fmt.m_mainBranches->child_at(i);
                CPlvNeuron* callout = PlvNodeNeuron(node);
                if (!PlvIsCallout(callout))
                    continue;
                // Placing may have moved the callout, so its box, attachments and branch are added
                // at their new position.
                extent.Add(_GetTopicBox(callout, view));
                _UnionSomaExtent(callout, extent, view, false);
                _UnionCalloutBranchExtent(node, extent);
            }
        }
    }
    const CKwzRect whole = extent.Get();
    // Just the size is compared: a map that shifts without changing its width or height keeps its
    // page, and its new offsets are still recorded below.
    if (nerve->_GetNerveWidth() != whole.Width() || nerve->_GetNerveHeight() != whole.Height()) {
        int32_t width = 0;
        int32_t height = 0;
        if (_FitPageSize(&width, &height, whole, count))
            _ApplyPageSize(width, height, whole);
    }
    // A hidden central topic leaves the shown extent without any topics.
    if (head != nullptr && IsShown(head, view)) {
        for (CPlvNeuron* topic : shownItems)
            _UnionSomaExtent(topic, shown, view, true);
        for (std::size_t i = 0; m_fmt.m_mainBranches != nullptr && i < m_fmt.m_mainBranches->size(); ++i) {
            node_type* node = m_fmt.m_mainBranches->child_at(i);
            CPlvNeuron* callout = PlvNodeNeuron(node);
            // A hidden callout is skipped with its whole branch, whereas the full extent above
            // counted it.
            if (!PlvIsCallout(callout) || !IsShown(callout, view))
                continue;
            shown.Add(_GetTopicBox(callout, view));
            _UnionSomaExtent(callout, shown, view, true);
            // Callout branches follow the same collapse rules as the rest of the shown map, so the
            // callout's own state opens the walk.
            if (!node->empty())
                _UnionChildrenExtent(node, CPlvNeuron::_GetChildNeuronState(callout, node, nullptr), shown, view);
        }
    }
    const CKwzRect real = shown.Get();
    // The "real" values describe the shown map and the plain ones the whole map. The whole width
    // and height are missing here because _ApplyPageSize records them.
    nerve->_SetNerveRealWidth(Clamp32(real.Width()));
    nerve->_SetNerveRealHeight(Clamp32(real.Height()));
    nerve->_SetNerveRealHorzOffset(Clamp32(real.left));
    nerve->_SetNerveRealVertOffset(Clamp32(real.top));
    nerve->_SetNerveHorzOffset(Clamp32(whole.left));
    nerve->_SetNerveVertOffset(Clamp32(whole.top));
}

// Lays out each relationship line that begins at the topic: finds the end topic, fills in missing
// connection sites, settles the two control offsets and turns them into the four points kept in
// the mapping data.
void CPlvMapFinishing::_MapRelationships(CPlvNeuron* topic)
{
    if (!topic->_SomaExist(PLVITEM_KIND_RELATIONSHIP))
        return;
    const int32_t view = m_fmt.m_viewIndex;
    const bool shown = (m_fmt.m_showHide & PLVSHOWHIDE_RELATIONSHIPS) == 0 && IsShown(topic, view);
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_RELATIONSHIP);
    while (CPlvSomaComponent* component = topic->_GetNextSoma(&cursor, PLVCTRLID_RELATIONSHIP)) {
        auto* item = dynamic_cast<CPlvSomaRelationship*>(component);
        if (item == nullptr)
            continue;
        CPlvNeuron* end = item->_GetEndNeuron();
        // The end topic may not be bound yet; it is looked up through the nerve on first need, and
        // the line is skipped if that fails.
        if (end == nullptr && item->_ResolveEndNeuron(topic->_GetParentNerve()))
            end = item->_GetEndNeuron();
        if (end == nullptr)
            continue;
        int32_t sites[2] = {};
        item->_GetConnectSite(sites);
        CKwzPoint handles[2];
        item->_GetAdjustHandlerPoint(handles);
        // The order is x and y of the beginning, then x and y of the end.
        int64_t offsets[4] = {handles[0].x, handles[0].y, handles[1].x, handles[1].y};
        // Offsets the user moved are kept whether or not the sites are chosen yet: a
        // figure without connection sites never gets one, and recomputing there would
        // discard the user's control points on every layout.
        const bool userOffsets = item->_IsModifyedAdjustHandlerPoint();
        bool defaults = false;
        // Site 0 stands for "not chosen". Both ends take their site from the growth side of the
        // beginning topic, and a site already chosen is kept.
        if (sites[0] == 0 || sites[1] == 0) {
            const uint8_t side = topic->_GetMappingGrowthSide();
            if (sites[0] == 0)
                sites[0] = _GetSideConnectSite(topic, side);
            if (sites[1] == 0)
                sites[1] = _GetSideConnectSite(end, side);
            item->_SetConnectSite(sites);
            if (!userOffsets) {
                _GetDefaultAdjustOffsets(topic, end, offsets, view);
                defaults = true;
            }
        } else if (!userOffsets) {
            if (item->_GetCatalog() == PLVRELATIONSHIP_STRAIGHT)
                _GetStraightAdjustOffsets(topic, end, offsets, view);
            else
                _GetDefaultAdjustOffsets(topic, end, offsets, view);
            defaults = true;
        }
        // Computed offsets are written back to the item, while offsets set by the user never reach
        // this branch.
        if (defaults) {
            const CKwzPoint stored[2] = {CKwzPoint(static_cast<int32_t>(offsets[0]), static_cast<int32_t>(offsets[1])),
                                         CKwzPoint(static_cast<int32_t>(offsets[2]), static_cast<int32_t>(offsets[3]))};
            item->_SetAdjustHandlerPoint(stored);
        }
        CKwzPoint points[4];
        // Uses the local offsets, so the points match this run's values whether these were stored,
        // computed or set by the user.
        _GetRelationshipEndPoints(topic, end, offsets, points);
        if (auto* result = dynamic_cast<PLVMAPPINGDATARELATIONSHIP*>(item->_GetMappingData(view))) {
            result->SetRelationshipPt(points);
            // Laid out, the line shows again, unless the sheet hides relationships or its
            // topic lies in a hidden branch (the passes hid it there).
            if (shown)
                result->ShowDiagram(true);
        }
    }
}

// Turns the position where a topic was dropped into an offset from the place the mapping gave it.
// A callout is measured from its mapped offset, other topics from fiber point 3: a callout dropped
// at 700 with a mapped offset of 500 keeps 200.
void CPlvMapFinishing::_ResolveTouchMapping()
{
    CPlvNerve* nerve = m_fmt.m_nerve;
    for (CPlvNeuron* topic : nerve->_Neurons()) {
        const PLVMAPPINGDATANEURON* result = topic->_GetTouchMapping() ? topic->_GetMappingData(0) : nullptr;
        if (result == nullptr)
            continue;
        const bool callout = PlvIsCallout(topic);
        const CKwzPoint anchor =
            callout ? CKwzPoint(result->GetHorzOffset(), result->GetVertOffset()) : result->GetFiberPt(3);
        int64_t dx = topic->_GetHorzLocalOffset() - anchor.x;
        int64_t dy = topic->_GetVertLocalOffset() - anchor.y;
        const CPlvNeuron* parent = topic->_GetParentNeuron();
        // The anchor is a point on the topic's edge only for some shapes and sides, so for fiber
        // anchors 1 and 2 the difference is corrected by the box or the spacing. Callouts and
        // topics without a parent need none of this.
        if (!callout && parent != nullptr && (parent->_GetFiberAnchor() == 1 || parent->_GetFiberAnchor() == 2)) {
            const CKwzRect box = topic->_GetRect(0);
            const uint8_t side = topic->_GetMappingGrowthSide();
            const bool underline = topic->_GetNeuronCatalog() == 0;
            const uint32_t family = PlvGrowthFamily(topic->_GetEffectiveGrowthDir(true));
            // Sides 0 to 2 run sideways and 3 to 5 vertically; PLVSIDE_NONE is 255 and gets no
            // correction.
            if (side <= PLVSIDE_RIGHT) {
                if (underline) {
                    if (family == PLVGROWTH_MAP || family == PLVGROWTH_ORGCHART)
                        dy -= box.Height() / 2;
                } else if (family == PLVGROWTH_TREE && parent->_GetNeuronID() != 0) {
                    // A spacing of 800 shifts by 300, to the left when the parent grows left. It
                    // is the parent's side that decides here, not the topic's own.
                    dx += (topic->_GetSpacingToParent() - 500) *
                          (parent->_GetMappingGrowthSide() == PLVSIDE_LEFT ? -1 : 1);
                } else {
                    // A box 4000 wide shifts by -2000 on the left side and by 2000 on the others.
                    dx += (box.Width() / 2) * (side == PLVSIDE_LEFT ? -1 : 1);
                }
            } else if (side <= PLVSIDE_DOWN) {
                if (underline)
                    dy -= box.Height() / 2;
                else
                    dy += (box.Height() / 2) * (side == PLVSIDE_UP ? -1 : 1);
            }
        }
        topic->_SetHorzLocalOffset(Clamp32(dx));
        topic->_SetVertLocalOffset(Clamp32(dy));
        topic->_ClearFlagsTemporary(2);
    }
}

// Lines up each topic that carries a snapping mode with two siblings from its own list, then
// clears the mode so that the snap happens once.
void CPlvMapFinishing::_ResolveTouchSnapping()
{
    CPlvNerve* nerve = m_fmt.m_nerve;
    for (CPlvNeuron* topic : nerve->_Neurons()) {
        const uint8_t mode = topic->_GetTouchSnapping();
        if (mode == 0)
            continue;
        node_type* node = m_fmt._FindNode(topic);
        node_type* siblings = node != nullptr ? node->parent() : nullptr;
        if (siblings != nullptr) {
            // Finds the topic's place among its siblings, from which the neighbours are counted.
            std::size_t at = 0;
            while (at < siblings->size() && siblings->child_at(at) != node)
                ++at;
            // The two neighbours of the mode, the earlier first; none past either end.
            auto sibling = [&](std::ptrdiff_t offset) -> CPlvNeuron* {
                const std::ptrdiff_t index = static_cast<std::ptrdiff_t>(at) + offset;
                if (index < 0 || index >= static_cast<std::ptrdiff_t>(siblings->size()))
                    return nullptr;
                return PlvNodeNeuron(siblings->child_at(static_cast<std::size_t>(index)));
            };
            CPlvNeuron* first = mode == 1 ? sibling(1) : mode == 2 ? sibling(-1) : sibling(-2);
            CPlvNeuron* second = mode == 1 ? sibling(2) : mode == 2 ? sibling(1) : sibling(-1);
            // With fewer than two neighbours, as for the next two of the last topic, nothing
            // moves, but the mode is still cleared.
            if (first != nullptr && second != nullptr)
                _SnapNeuron(0, topic, first, second);
        }
        // This must come after _SnapNeuron, which reads the mode again from the topic to choose
        // its formula.
        topic->_SetTouchSnapping(0);
    }
}

// Shifts the topic along the axis its siblings are stacked on, so that its gap equals the one
// beside it. first must be the sibling that comes earlier in the list, as the formulas depend on
// it.
void CPlvMapFinishing::_SnapNeuron(int32_t view, CPlvNeuron* topic, CPlvNeuron* first, CPlvNeuron* second)
{
    if (topic->_GetParentNeuron() == nullptr)
        return;
    const uint32_t own = topic->_GetGrowthDir();
    const uint32_t side = own != 0 ? PlvGrowthSide(own) : topic->_GetMappingGrowthSide();
    // A sideways branch stacks its topics vertically: they snap on y; a vertical one on x.
    const bool onX = side > PLVSIDE_RIGHT;
    auto placed = [view](CPlvNeuron* at) {
        CKwzRect box = at->_GetRect(0);
        box.OffsetRect(at->_GetOffset(view));
        return box;
    };
    const CKwzRect r0 = placed(topic);
    const CKwzRect ra = placed(first);
    const CKwzRect rb = placed(second);
    auto low = [onX](const CKwzRect& r) { return onX ? r.left : r.top; };
    auto high = [onX](const CKwzRect& r) { return onX ? r.right : r.bottom; };
    int64_t move = 0;
    switch (topic->_GetTouchSnapping()) {
        // With the topic at 0 to 100 and the next two at 150 to 250 and 280 to 380, the move is
        // 150 + 250 - 100 - 280 = 20: the topic ends at 120 and both gaps are 30.
        case kSnapToNextTwo: move = low(ra) + high(ra) - high(r0) - low(rb); break;
        // Centres the topic: between 0 to 100 and 300 to 400, a topic at 120 to 220 moves by (300
        // + 100 - 220 - 120) / 2 = 30, which leaves 50 on each side.
        case kSnapBetween: move = (low(rb) + high(ra) - high(r0) - low(r0)) / 2; break;
        // The mirror of the first case: after 0 to 100 and 140 to 240, a topic starting at 260
        // moves by 140 + 240 - 100 - 260 = 20 and keeps the gap of 40.
        case kSnapToPreviousTwo: move = low(rb) + high(rb) - high(ra) - low(r0); break;
        default: break;
    }
    // The move is a difference of positions, so it can be added to the local offset although the
    // boxes were measured in the view.
    if (onX)
        topic->_SetHorzLocalOffset(Clamp32(topic->_GetHorzLocalOffset() + move));
    else
        topic->_SetVertLocalOffset(Clamp32(topic->_GetVertLocalOffset() + move));
}
