// The map family's passes and their org-chart twins. A two-sided branch is laid out in
// two runs: the prepare run stacks each half class-style and chooses the split topic (the
// first child of the left or upper half); the layout run centres each half's children on
// their topic, lays out their sub-branches and evens the two halves. The org-chart passes
// are the same with the axes exchanged, which the Axis helper below carries.
#include <cstdlib>

#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/geometry/PLVMAPPINGDATA.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "foundation/UnionMaxRect.h"

namespace {

using node_type = CPlvFormatter::node_type;

// The two axes of a pass: the stacking axis ("along", y for the map family) on which the
// children are centred on their topic, and the growth axis ("across") on which they
// leave it.
struct Axis {
    bool org;

    int64_t& Along(CKwzPoint& p) const { return org ? p.x : p.y; }
    int64_t& Across(CKwzPoint& p) const { return org ? p.y : p.x; }
    int64_t Length(const CKwzRect& r) const { return org ? r.Width() : r.Height(); }
    uint32_t Family() const { return org ? PLVGROWTH_ORGCHART : PLVGROWTH_MAP; }
    // The half before the split topic (right or lower) and the one from it on.
    uint32_t NearHalf() const { return org ? PLVGROWTH_LOWER_HALF : PLVGROWTH_RIGHT_HALF; }
    uint32_t FarHalf() const { return org ? PLVGROWTH_UPPER_HALF : PLVGROWTH_LEFT_HALF; }
    uint32_t Halves() const { return NearHalf() | FarHalf(); }
    uint32_t SplitSide() const { return org ? PLVSIDE_SPLIT_VERT : PLVSIDE_SPLIT_HORZ; }
    uint32_t NearSide() const { return org ? PLVSIDE_DOWN : PLVSIDE_RIGHT; }
    uint32_t FarSide() const { return org ? PLVSIDE_UP : PLVSIDE_LEFT; }
};

// Shift flags with which the halves are evened: the topics, their callouts and boundary
// points, and the first branch-line points of the children.
constexpr uint8_t kEvenShift = 71;
constexpr int kSplitUnit = 10;

// The length of a child (with its branch) on the stacking axis, as the balance walk sums
// it.
int64_t ChildLength(const Axis& axis, CPlvFormatter& fmt, CPlvNeuron* child, node_type* node)
{
    CKwzRect box = child->_GetRect(0);
    _InflateByBoundary(child, box, 0);
    if (node == nullptr || node->empty())
        return axis.Length(box);
    const CKwzPoint at = child->_GetMappingOffset(fmt.m_viewIndex);
    box.OffsetRect(at.x, at.y);
    CKwzRect extent;
    if (_GetBranchBoundRect(fmt.m_viewIndex, fmt.m_showHide, &extent, 0, node,
                            PLVBRANCH_SIZES | PLVBRANCH_NO_COLLAPSE_BELOW, 0, nullptr, 0, &fmt.m_branchRects))
        UnionMaxRect(box, extent);
    return axis.Length(box);
}

// The split topic of a branch balanced by length: the child at which the running sum
// passes half the branch, or the one before it when that leaves the halves closer.
CPlvNeuron* BalanceSplit(const Axis& axis, CPlvFormatter& fmt, CPlvNeuron* parent, node_type* sequence, uint32_t n)
{
    CKwzRect extent;
    uint32_t flags = PLVBRANCH_SIZES | PLVBRANCH_NO_COLLAPSE_BELOW;
    if (parent->_GetNeuronID() == 0)
        flags |= PLVBRANCH_NO_CALLOUTS;
    if (!_GetBranchBoundRect(fmt.m_viewIndex, fmt.m_showHide, &extent, 0, sequence, flags, 0, nullptr, 0,
                             &fmt.m_branchRects))
        return nullptr;
    const int64_t half = (axis.Length(extent) + 1) / 2;
    int64_t acc = 0;
    int64_t prevAcc = 0;
    uint32_t i = 0;
    CPlvNeuron* prev = nullptr;
    for (std::size_t k = 0; k < sequence->size(); ++k) {
        node_type* node = sequence->child_at(k);
        CPlvNeuron* child = PlvNodeNeuron(node);
        if (child == nullptr || !PlvIsOrdinaryTopic(child))
            continue;
        if (acc >= half || i + 1 >= n) {
            const int64_t e = (acc - half) / kSplitUnit;
            const int64_t f = (half - prevAcc) / kSplitUnit;
            if (e < f)
                return child;
            if (e == f)
                return (n + 1) / 2 < i ? prev : child;
            return prev;
        }
        prevAcc = acc;
        acc += ChildLength(axis, fmt, child, node);
        prev = child;
        ++i;
    }
    return nullptr;
}

// Whether the user placed a topic child by hand: a prepare run then keeps the split the
// children recorded.
bool PlacedByHand(node_type* sequence)
{
    for (std::size_t k = 0; k < sequence->size(); ++k) {
        const CPlvNeuron* child = PlvNodeNeuron(sequence->child_at(k));
        if (child != nullptr && PlvIsOrdinaryTopic(child) &&
            (child->_GetHorzLocalOffset() != 0 || child->_GetVertLocalOffset() != 0))
            return true;
    }
    return false;
}

// The split topic a prepare run chooses among n topic children: the one recorded when
// the user placed topics by hand (marking the ones after it, unless the run follows a
// drag), the balancing one for more than two, the second of two.
CPlvNeuron* ChooseSplit(const Axis& axis, CPlvFormatter& fmt, CPlvNeuron* parent, node_type* sequence, uint32_t n,
                        bool byHand)
{
    CPlvNeuron* split = nullptr;
    if (byHand) {
        for (std::size_t k = 0; k < sequence->size(); ++k) {
            CPlvNeuron* child = PlvNodeNeuron(sequence->child_at(k));
            if (child == nullptr || !PlvIsOrdinaryTopic(child))
                continue;
            if (split == nullptr) {
                if (child->_GetMappingGrowthSplit())
                    split = child;
            } else if (fmt.m_touchMapping == 0 && !child->_GetMappingGrowthSplit()) {
                child->_SetMappingGrowthSplit(true);
            }
        }
    } else if (n > 2) {
        split = BalanceSplit(axis, fmt, parent, sequence, n);
    } else if (n == 2) {
        uint32_t i = 0;
        for (std::size_t k = 0; k < sequence->size() && split == nullptr; ++k) {
            CPlvNeuron* child = PlvNodeNeuron(sequence->child_at(k));
            if (child != nullptr && PlvIsOrdinaryTopic(child) && ++i == 2)
                split = child;
        }
    }
    return split;
}

// The split topic an earlier prepare run recorded on the children: the marked one, or
// the first of the far side (with a topic family of the axis) unless only one topic
// child is left.
CPlvNeuron* FindRecordedSplit(const Axis& axis, CPlvFormatter& fmt, node_type* sequence)
{
    const uint32_t n = fmt._GetNodeCount(sequence, nullptr, 0);
    for (std::size_t k = 0; k < sequence->size(); ++k) {
        CPlvNeuron* child = PlvNodeNeuron(sequence->child_at(k));
        if (child == nullptr || !PlvIsOrdinaryTopic(child))
            continue;
        if (n <= 1)
            return child->_GetMappingGrowthSplit() ? child : nullptr;
        const uint32_t own = child->_GetGrowthDir();
        if (child->_GetMappingGrowthSplit() ||
            ((own == 0 || PlvGrowthFamily(own) == axis.Family()) && child->_GetMappingGrowthSide() == axis.FarSide()))
            return child;
    }
    return nullptr;
}

}  // namespace

CPlvMappingTask CPlvFamilyMapping::_SplitMapping(CPlvGrowthMappingCtx& ctx, bool org)
{
    if (ctx._GetSequenceNeuron() == nullptr)
        co_return;
    if (ctx._IsPrepareMapType())
        co_await _PrepareSplit(ctx, org);
    else
        co_await _LayOutSplit(ctx, org);
}

// The prepare run: chooses the split topic and stacks each half class-style from the
// topic's own box; the bound rectangle is the enclosing pass's and comes back as it was,
// grown by the far half.
CPlvMappingTask CPlvFamilyMapping::_PrepareSplit(CPlvGrowthMappingCtx& ctx, bool org)
{
    const Axis axis{org};
    CPlvNeuron* parent = ctx._GetSequenceNeuron();
    node_type* sequence = ctx.m_sequence;
    const bool byHand = PlacedByHand(sequence);
    const int32_t view = m_fmt.m_viewIndex;
    const uint32_t n = m_fmt._GetNodeCount(sequence, nullptr, 0);
    ctx._ClearMappingDirFlag();
    parent->_ChangeMappingGrowthSide(true, static_cast<uint8_t>(axis.SplitSide()), m_fmt.m_touchMapping != 0);
    CPlvNeuron* split = ChooseSplit(axis, m_fmt, parent, sequence, n, byHand);
    ctx._SetCacheSplitNeuron(nullptr);
    CPlvGrowthMappingCtx saved(0);
    CKwzRect savedRect;
    auto startHalf = [&](uint32_t half) {
        ctx._StoreMappingCtx(saved, &savedRect);
        ctx.m_flags |= half;
        if (ctx.m_rect != nullptr) {
            CKwzRect start = parent->_GetRect(0);
            const CKwzPoint at = parent->_GetMappingOffset(view);
            start.OffsetRect(at.x, at.y);
            if (parent->_GetKindNeuron() == PLVNEURON_KIND_FLOATING)
                start.OffsetRect(parent->_GetHorzLocalOffset(), parent->_GetVertLocalOffset());
            *ctx.m_rect = start;
        }
        ctx.m_stopNeuron = split;
        ctx._SetCacheSplitNeuron(split);
    };
    auto endHalf = [&]() -> CKwzRect {
        ctx.m_stopNeuron = nullptr;
        const CKwzRect left = ctx.m_rect != nullptr ? *ctx.m_rect : CKwzRect(0, 0, 0, 0);
        ctx._RestoreMappingCtx(saved, &savedRect);
        return left;
    };
    if (PlvGrowthFamily(ctx.m_outerDirection) == axis.Family()) {
        startHalf(axis.NearHalf());
        co_await m_fmt._ClassMapping(ctx);
        endHalf();
    }
    if (split == nullptr)
        co_return;
    startHalf(axis.FarHalf());
    co_await m_fmt._ClassMapping(ctx);
    const CKwzRect far = endHalf();
    if (ctx.m_rect != nullptr) {
        const int64_t farLength = axis.Length(far);
        const int64_t whole = axis.Length(*ctx.m_rect);
        const int64_t pull = whole / 2 > farLength ? farLength : whole - farLength;
        if (org)
            ctx.m_rect->right -= pull;
        else
            ctx.m_rect->bottom -= pull;
    }
}

// The layout run: lays out the near half up to the split topic, then the far half from
// it, and evens their centring.
CPlvMappingTask CPlvFamilyMapping::_LayOutSplit(CPlvGrowthMappingCtx& ctx, bool org)
{
    const Axis axis{org};
    const uint32_t savedSide = ctx.m_outerSide;
    const uint32_t savedFlags = ctx.m_flags;
    // Only a branch that grows to both sides has a split. One that inherits a half flag
    // from its parent's half grows on that half alone: the sides its children recorded
    // in an earlier run must not make it split (and even its halves) differently on the
    // next run.
    const bool twoSided = (ctx.m_flags & axis.Halves()) == 0;
    CPlvNeuron* split = twoSided ? ctx._GetCacheSplitNeuron() : nullptr;
    if (twoSided && split == nullptr)
        split = FindRecordedSplit(axis, m_fmt, ctx.m_sequence);
    const bool found = split != nullptr;
    CKwzPoint* hint = ctx.m_positionHint;
    const CKwzPoint start = found && hint != nullptr ? *hint : CKwzPoint(0, 0);
    ctx._ClearMappingDirFlag();
    ctx.m_stopNeuron = split;
    if ((savedFlags & axis.FarHalf()) == 0) {
        if (ctx.m_outerSide == axis.SplitSide())
            ctx.m_outerSide = axis.NearSide();
        ctx.m_flags |= axis.NearHalf();
        co_await _SideMapping(ctx, org);
        m_nearHalfRan = true;
    }
    ctx.m_outerSide = savedSide;
    ctx._ClearMappingDirFlag();
    ctx.m_stopNeuron = split;
    if (split != nullptr || (savedFlags & axis.FarHalf()) != 0) {
        CKwzPoint nearHint(0, 0);
        if (ctx.m_outerSide == axis.SplitSide())
            ctx.m_outerSide = axis.FarSide();
        if (found && hint != nullptr) {
            nearHint = *hint;
            *hint = start;
        }
        ctx.m_flags |= axis.FarHalf();
        co_await _SideMapping(ctx, org);
        if (found && hint != nullptr)
            _EvenSplitHalves(ctx, org, split, nearHint);
    }
    m_nearHalfRan = false;
    ctx.m_stopNeuron = nullptr;
    ctx.m_outerSide = savedSide;
    ctx.m_flags = savedFlags;
}

// The half that needs the larger centring wins; the other half follows it.
void CPlvFamilyMapping::_EvenSplitHalves(CPlvGrowthMappingCtx& ctx, bool org, CPlvNeuron* split,
                                         const CKwzPoint& nearHint)
{
    const Axis axis{org};
    CKwzPoint* hint = ctx.m_positionHint;
    if (hint->x == nearHint.x && hint->y == nearHint.y)
        return;
    if (std::llabs(hint->x) >= std::llabs(nearHint.x) && std::llabs(hint->y) >= std::llabs(nearHint.y)) {
        m_fmt._ShiftChildNeurons(CKwzPoint(hint->x - nearHint.x, hint->y - nearHint.y), ctx.m_sequence, split,
                                 axis.NearHalf(), kEvenShift, nullptr, 0);
    } else {
        m_fmt._ShiftChildNeurons(CKwzPoint(nearHint.x - hint->x, nearHint.y - hint->y), ctx.m_sequence, split,
                                 axis.FarHalf(), kEvenShift, nullptr, 0);
        *hint = nearHint;
    }
}

// What a side pass carries besides: the centring of the children on their topic along
// the stacking axis, and the start offset across it.
struct CPlvFamilyMapping::SideRun : SequenceRun {
    SideRun(CPlvGrowthMappingCtx& ctx, bool orgChart, bool touchRun)
        : SequenceRun(ctx, ctx._IsPrepareMapType(), touchRun),
          axis{orgChart},
          hint(ctx.m_positionHint),
          parentFollowsUser(parent->_GetKindNeuron() != PLVNEURON_KIND_FLOATING && !parent->_GetTouchMapping())
    {
    }

    const Axis axis;
    CKwzPoint* const hint;
    // A topic that is not floating and not being dragged carries its children along
    // by its local offsets.
    const bool parentFollowsUser;
    // The number of topic children, the topic's and the children's lengths along the
    // stacking axis, and the half's start offset across it.
    uint32_t n = 0;
    int64_t hp = 0;
    int64_t hb = 0;
    int64_t x0 = 0;
    // The children's centring on the topic, the centring handed back through the hint,
    // and whether the centring waits for the first topic after leading callouts.
    int64_t dy = 0;
    int64_t d = 0;
    bool centreWaits = false;
    // 1 before the first child, 2 after a first callout, 0 once a topic came.
    int firstState = 1;
};

CPlvMappingTask CPlvFamilyMapping::_SideMapping(CPlvGrowthMappingCtx& ctx, bool org)
{
    if (ctx._GetSequenceNeuron() == nullptr)
        co_return;
    SideRun run(ctx, org, m_fmt.m_touchMapping != 0);
    _MeasureSideRun(ctx, run);
    _CentreSideRun(run);
    for (std::size_t k = 0; k < run.sequence->size() && !run.stopped; ++k)
        co_await _SideChild(ctx, run, k);
}

// The lengths of the topic and of its children along the stacking axis, and the start
// offset of the half across it.
void CPlvFamilyMapping::_MeasureSideRun(CPlvGrowthMappingCtx& ctx, SideRun& run)
{
    CPlvNeuron* parent = run.parent;
    run.n = m_fmt._GetNodeCount(run.sequence, run.stop, ctx.m_flags);
    const CKwzRect parentBox = parent->_GetRect(0);
    run.hp = run.axis.Length(parentBox);
    int32_t startOffset = 0;
    if (run.axis.org)
        m_fmt._GetSplitSideOffsetVert(ctx, run.side, parent, parentBox, &startOffset);
    else
        m_fmt._GetSplitSideOffset(ctx, run.side, parent, parentBox, &startOffset);
    run.x0 = startOffset;
    CKwzRect extent(0, 0, 0, 0);
    const uint32_t extentFlags = PLVBRANCH_NO_CALLOUTS | (parent->_GetCollapse() ? PLVBRANCH_COLLAPSE : 0);
    if (!_GetBranchBoundRect(m_fmt.m_viewIndex, m_fmt.m_showHide, &extent, 0, run.sequence, extentFlags, 0, run.stop,
                             ctx.m_flags, &m_fmt.m_branchRects))
        extent = CKwzRect(0, 0, 0, 0);
    run.hb = run.axis.Length(extent);
}

// Centres the children on the topic: at once, through the hint the enclosing pass
// evens the halves with, or (before leading callouts) at the first topic.
void CPlvFamilyMapping::_CentreSideRun(SideRun& run)
{
    const Axis& axis = run.axis;
    CPlvNeuron* parent = run.parent;
    const bool rootCalloutParent =
        parent->_GetKindNeuron() == PLVNEURON_KIND_CALLOUT && parent->_GetRootCalloutLink() != nullptr;
    const bool leadingCallout = m_fmt._GetFirstCalloutNeuron(run.sequence) != nullptr;
    const int64_t hp = run.hp;
    const int64_t hb = run.hb;
    if (run.hint != nullptr) {
        run.dy = rootCalloutParent ? 0 : axis.Along(*run.hint);
        axis.Along(*run.hint) = 0;
        if (hp < hb) {
            run.d = (hb - hp) / 2;
            axis.Along(*run.hint) = run.d;
            if (rootCalloutParent && !leadingCallout)
                run.dy += (hp - hb) / 2;
        } else if (hp > hb) {
            if (leadingCallout)
                run.centreWaits = true;
            else
                run.dy += (hp - hb) / 2;
        }
    } else if (hp != hb) {
        run.dy = (hp - hb) / 2;
    }
}

CPlvMappingTask CPlvFamilyMapping::_SideChild(CPlvGrowthMappingCtx& ctx, SideRun& run, std::size_t k)
{
    node_type* node = run.sequence->child_at(k);
    CPlvNeuron* child = PlvNodeNeuron(node);
    if (child == nullptr)
        co_return;
    PLVMAPPINGDATANEURON* result = m_fmt._GetResult(child);
    const uint32_t kind = child->_GetKindNeuron();
    if (kind == PLVNEURON_KIND_FLOATING) {
        co_await _SideFloatingChild(ctx, run, child, node);
        co_return;
    }
    const bool callout = kind == PLVNEURON_KIND_CALLOUT;
    if (!(callout ? _AdmitSideCallout(run, child, node) : _AdmitSideTopic(ctx, run, child)))
        co_return;
    if (run.firstState != 0) {
        if (run.firstState == 2 && !callout && run.centreWaits) {
            run.dy += (run.hp - run.hb) / 2;
            run.centreWaits = false;
        }
        run.firstState = callout ? 2 : 0;
    }
    CKwzPoint p(0, 0);
    if (run.parentFollowsUser)
        p = CKwzPoint(run.parent->_GetHorzLocalOffset(), run.parent->_GetVertLocalOffset());
    if (run.x0 != 0) {
        CKwzPoint move(0, 0);
        run.axis.Across(move) = run.x0;
        m_fmt._MoveNeuron(child, move, node);
    }
    const int state = CPlvNeuron::_GetChildNeuronState(child, node, nullptr);
    if (state != 0) {
        if (state != 2)
            co_await _LayOutSideBranch(ctx, run, child, node, callout, p);
        if (result != nullptr)
            result->SetNodeOffset(p);
        if (state > 1)
            _HideNeuronBranch(child, node, state, 3);
    }
    _MoveSideChild(ctx, run, child, node, callout, p);
    if (run.axis.org)
        m_fmt._FinishOrgChartNeuron(ctx, child, run.parent, node, run.side);
    else
        m_fmt._FinishSideNeuron(ctx, child, run.parent, node, run.side);
}

// Both halves of a split walk the sequence and each floating topic is laid out once: the
// near half takes those before the split topic (it ends there), the far half those after
// it. A far half that runs alone (the half flags a sub-branch inherits from its parent's
// half) takes them all.
CPlvMappingTask CPlvFamilyMapping::_SideFloatingChild(CPlvGrowthMappingCtx& ctx, SideRun& run, CPlvNeuron* child,
                                                      node_type* node)
{
    const bool farHalf = (ctx.m_flags & (PLVGROWTH_LEFT_HALF | PLVGROWTH_UPPER_HALF)) != 0;
    const bool pastSplit = ctx.m_stopNeuron != nullptr && run.stop == nullptr;
    if (!farHalf || !m_nearHalfRan || pastSplit) {
        _ShowNeuron(child);
        if (!run.prepare)
            co_await _MapFloatingNeuron(ctx, child, node);
    }
}

// Whether a callout child is laid out in this half: a callout of the centre goes with its
// owner's side.
bool CPlvFamilyMapping::_AdmitSideCallout(SideRun& run, CPlvNeuron* child, node_type* node)
{
    if (!run.prepare && run.parent->_GetNeuronID() == 0 && child->_GetRootCalloutLink() != nullptr &&
        child->_GetGrowthDir() == 0 &&
        _TestCalloutOwner(child, run.side, run.stop != nullptr, static_cast<int>(run.axis.SplitSide()), false) !=
            CalloutFit::Take)
        return false;
    const uint32_t own = child->_GetGrowthDir();
    child->_ChangeMappingGrowthSide(run.prepare, static_cast<uint8_t>(own != 0 ? PlvGrowthSide(own) : run.side),
                                    run.touch);
    if (m_fmt._IsCalloutsHidden()) {
        _HideNeuronBranch(child, node, 2, 0);
        return false;
    }
    return true;
}

// Whether a topic child is laid out in this half: a collapsed topic and the split topic
// end the half, a topic of the other half is skipped.
bool CPlvFamilyMapping::_AdmitSideTopic(const CPlvGrowthMappingCtx& ctx, SideRun& run, CPlvNeuron* child)
{
    if (run.parentState != 1) {
        run.stopped = true;
        return false;
    }
    const int test = _TestStopNeuron(child, &run.stop, ctx.m_flags);
    if (test == 2) {
        run.stopped = true;
        return false;
    }
    if (test == 1)
        return false;
    if (!run.axis.org || !run.prepare)
        child->_ChangeMappingGrowthSide(run.prepare, static_cast<uint8_t>(run.side), run.touch);
    return true;
}

// Lays out an open child's sub-branch from the child's start, and takes the child's node
// offset p from where the sub-branch left it.
CPlvMappingTask CPlvFamilyMapping::_LayOutSideBranch(CPlvGrowthMappingCtx& ctx, SideRun& run, CPlvNeuron* child,
                                                     node_type* node, bool callout, CKwzPoint& p)
{
    const Axis& axis = run.axis;
    CKwzPoint* hint = run.hint;
    // The bound of a sub-branch of this family: the side passes run only in layout runs,
    // where a sub-branch of their own family (laid out without a prepare run of its own)
    // never reads it, so the children's rectangle is not measured; the other families
    // start from the child's box.
    CKwzRect childRect(0, 0, 0, 0);
    CKwzPoint start = p;
    axis.Across(start) += run.x0;
    axis.Along(start) += run.dy;
    CKwzPoint out(0, 0);
    const uint32_t t = m_fmt._GetChildGrowthDir(ctx, child);
    const uint32_t family = PlvGrowthFamily(t);
    if (family != axis.Family() && family >= PLVGROWTH_MAP && family <= PLVGROWTH_ORGCHART) {
        childRect = child->_GetRect(0);
        const CKwzPoint at = child->_GetMappingOffset(m_fmt.m_viewIndex);
        childRect.OffsetRect(at.x, at.y);
        if (hint != nullptr) {
            CKwzPoint back(0, 0);
            axis.Across(back) = -axis.Across(*hint);
            childRect.OffsetRect(back.x, back.y);
        }
    }
    co_await m_fmt._MapSubBranch(ctx, child, node, &childRect, &start, &out);
    if (out.x != 0 || out.y != 0)
        m_fmt._MoveNeuron(child, out, node);
    // In the upper and the left half the child was moved to the start offset of the
    // half's own edge and stays there: a branch of the other sideways family grows along
    // this pass's across axis, took that offset as its own start and handed back only its
    // centring.
    const bool startTaken = family != axis.Family() && PlvIsTwoSidedFamily(family) &&
                            (ctx.m_flags & (PLVGROWTH_UPPER_HALF | PLVGROWTH_LEFT_HALF)) != 0;
    axis.Across(p) = axis.Across(start) - (startTaken ? 0 : run.x0);
    if (family == axis.Family()) {
        axis.Along(p) += axis.Along(start);
        if ((axis.org || !callout) && hint != nullptr && run.n == 1) {
            if (run.d != 0 && run.hp < run.hb)
                axis.Along(*hint) = run.d;
            else if (run.d != 0 || run.hp < run.hb)
                axis.Along(*hint) = axis.Along(start);
        }
    }
}

// Moves the child by its node offset, its callouts' room and the centring, with its
// leading callouts; a callout narrower than its owner stays where its owner's start put
// it.
void CPlvFamilyMapping::_MoveSideChild(CPlvGrowthMappingCtx& ctx, SideRun& run, CPlvNeuron* child, node_type* node,
                                       bool callout, CKwzPoint p)
{
    CPlvNeuron* parent = run.parent;
    if (parent->_GetKindNeuron() == PLVNEURON_KIND_FLOATING && callout)
        return;
    if (child->_SomaExist(PLVITEM_KIND_CALLOUT)) {
        const CKwzPoint extra = m_fmt._GetCalloutNodeOffset(child);
        p.Offset(extra.x, extra.y);
    }
    CKwzPoint q = p;
    run.axis.Along(q) += run.dy;
    if ((q.x == 0 && q.y == 0) || (parent->_GetNeuronID() == 0 && callout))
        return;
    if (!run.axis.org && m_fmt._IsCalloutNarrower(ctx, parent, child, node)) {
        q = p;
        const CPlvNeuron* grand = parent->_GetParentNeuron();
        if (run.x0 != 0 && grand != nullptr && grand->_GetHorzLocalOffset() != 0)
            m_fmt._MoveNeuron(child, CKwzPoint(-grand->_GetHorzLocalOffset(), 0), node);
    }
    if (q.x != 0 || q.y != 0) {
        m_fmt._MoveNeuron(child, q, node);
        if (m_fmt._GetFirstCalloutNeuron(node) != nullptr) {
            m_fmt._AlignLeadingCallouts(ctx, node, q, false);
            m_fmt._CalcLeadingCalloutTails(child, node, run.prepare, nullptr);
        }
    }
}
