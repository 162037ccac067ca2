// The passes that stack a topic's children one after another beside it: the class pass
// (the whole class family, and the prepare run of every family) and the tree pass. Both
// keep a running rectangle that starts beside the parent and grows with every placed
// child; before a child's sub-branch is laid out it is reshaped into the area the
// sub-branch starts from.
#include "engine/layout/CPlvFamilyMapping.h"
#include "engine/layout/CPlvGrowthMappingCtx.h"
#include "engine/layout/PlvBranchQueries.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PLVMAPPINGDATANEURON.h"
#include "engine/model/soma/CPlvCalloutConnect.h"

namespace {

using node_type = CPlvFormatter::node_type;

// How far a left-growing tree inside a right-growing class layout stands off: a
// collapsed child in a prepare run, and a child whose sub-branch is laid out.
constexpr int64_t kCollapsedTreeIndent = 1400;
constexpr int64_t kTreeIndent = 1200;
constexpr int64_t kTreeSiblingExtra = 500;

bool IsVertical(uint32_t side)
{
    return side >= PLVSIDE_SPLIT_VERT;
}

bool OnOtherAxis(uint32_t a, uint32_t b)
{
    return (a <= PLVSIDE_RIGHT) != (b <= PLVSIDE_RIGHT);
}

// The side a skipped child of the central topic is recorded on when it lay on the other
// axis than the side being prepared.
void MoveRecordedSide(CPlvNeuron* child, uint32_t side, uint8_t horz, uint8_t vert)
{
    const uint8_t recorded = child->_GetMappingGrowthSide();
    if (recorded != PLVSIDE_NONE && OnOtherAxis(recorded, side))
        child->_SetMappingGrowthSide(side <= PLVSIDE_RIGHT ? horz : vert);
}

void SetOffsets(const CPlvFormatter& fmt, CPlvNeuron* topic, node_type* node, PLVMAPPINGDATANEURON* result,
                const CKwzPoint& at)
{
    if (result == nullptr)
        return;
    result->SetHorzOffset(static_cast<int32_t>(at.x));
    result->SetVertOffset(static_cast<int32_t>(at.y));
    fmt.m_branchRects._Moved(topic, node);
}

bool HasNext(node_type* sequence, std::size_t k)
{
    return k + 1 < sequence->size();
}

// Records which of its children a view shows under the child (the mask), and answers the
// child's state: 1 open, 2 collapsed, 3 showing only its floating and callout topics.
int RecordChildState(CPlvNeuron* child, node_type* node)
{
    uint32_t mask = 0;
    const int state = CPlvNeuron::_GetChildNeuronState(child, node, &mask);
    child->_SetChildNeuronInfo(static_cast<uint8_t>(mask));
    return state;
}

}  // namespace

CPlvFamilyMapping::CalloutFit CPlvFamilyMapping::_TestCalloutOwner(CPlvNeuron* callout, uint32_t side, bool sideMatters,
                                                                   int alsoTaken, bool resetOnOtherSide) const
{
    const auto* link = dynamic_cast<const CPlvCalloutConnect*>(callout->_GetRootCalloutLink());
    CPlvNeuron* owner = link != nullptr ? link->_GetParentNeuron() : nullptr;
    if (owner == nullptr)
        return CalloutFit::Take;
    uint32_t u = PlvGrowthSide(owner->_GetEffectiveGrowthDir(true));
    uint8_t recorded = owner->_GetMappingGrowthSide();
    if (u == PLVSIDE_SPLIT_HORZ || u == PLVSIDE_SPLIT_VERT) {
        if (link->_GetConnectType() == PLVCALLOUT_CONNECT_RELATIONSHIP) {
            u = u <= PLVSIDE_RIGHT ? PLVSIDE_RIGHT : PLVSIDE_DOWN;
            recorded = static_cast<uint8_t>(u);
        }
        if (OnOtherAxis(u, side))
            return CalloutFit::Skip;
        if (sideMatters && recorded != side && static_cast<int>(recorded) != alsoTaken)
            return CalloutFit::Skip;
        return CalloutFit::Take;
    }
    if (u != side)
        return resetOnOtherSide ? CalloutFit::SkipAndReset : CalloutFit::Skip;
    return CalloutFit::Take;
}

bool CPlvFamilyMapping::_IsPrepare(const CPlvGrowthMappingCtx& ctx) const
{
    return ctx._IsPrepareMapType();
}

CPlvFamilyMapping::SequenceRun::SequenceRun(CPlvGrowthMappingCtx& ctx, bool prepareRun, bool touchRun)
    : side(ctx._GrowthDirectionSide()),
      parent(ctx._GetSequenceNeuron()),
      sequence(ctx.m_sequence),
      stop(ctx.m_stopNeuron),
      prepare(prepareRun),
      touch(touchRun),
      parentState(parent->_GetCollapse() ? CPlvNeuron::_GetChildNeuronState(parent, sequence, nullptr) : 1)
{
}

// What a class or tree pass carries besides: the running rectangle and the bound.
struct CPlvFamilyMapping::StackRun : SequenceRun {
    StackRun(CPlvGrowthMappingCtx& ctx, bool classPass, bool prepareRun, bool touchRun)
        : SequenceRun(ctx, prepareRun, touchRun),
          classForm(classPass),
          central(parent->_GetNeuronID() == 0),
          bound(ctx.m_rect != nullptr ? *ctx.m_rect : ownBound),
          rect(bound),
          saved(bound),
          savedRect(bound)
    {
    }

    const bool classForm;
    const bool central;
    CKwzRect ownBound{0, 0, 0, 0};
    CKwzRect& bound;
    CKwzRect rect;
    // What a callout of the central topic (placed at the centre's origin) disturbed is
    // put back for the next child: the rectangles as they stood before it.
    CKwzRect saved;
    CKwzRect savedRect;
    bool restore = false;
    // 1 before the first child, 2 after a first callout (the rectangle starts again at
    // the first topic), 0 once a topic has started it.
    int firstState = 1;
};

CPlvMappingTask CPlvFamilyMapping::_ClassMapping(CPlvGrowthMappingCtx& ctx)
{
    co_await _StackMapping(ctx, true);
}

CPlvMappingTask CPlvFamilyMapping::_TreeMapping(CPlvGrowthMappingCtx& ctx)
{
    co_await _StackMapping(ctx, false);
}

CPlvMappingTask CPlvFamilyMapping::_StackMapping(CPlvGrowthMappingCtx& ctx, bool classForm)
{
    if (ctx._GetSequenceNeuron() == nullptr)
        co_return;
    StackRun run(ctx, classForm, _IsPrepare(ctx), m_fmt.m_touchMapping != 0);
    for (std::size_t k = 0; k < run.sequence->size() && !run.stopped; ++k)
        co_await _StackChild(ctx, run, k);
}

CPlvMappingTask CPlvFamilyMapping::_StackChild(CPlvGrowthMappingCtx& ctx, StackRun& run, std::size_t k)
{
    if (run.restore) {
        run.bound = run.saved;
        run.rect = run.savedRect;
        run.restore = false;
    }
    node_type* node = run.sequence->child_at(k);
    CPlvNeuron* child = PlvNodeNeuron(node);
    if (child == nullptr)
        co_return;
    PLVMAPPINGDATANEURON* result = m_fmt._GetResult(child);
    const uint32_t kind = child->_GetKindNeuron();
    const uint32_t own = child->_GetGrowthDir();
    const uint8_t ownOrSide = static_cast<uint8_t>(own != 0 ? PlvGrowthSide(own) : run.side);
    if (!run.classForm)
        child->_ChangeMappingGrowthSide(run.prepare, ownOrSide, run.touch);
    if (kind == PLVNEURON_KIND_FLOATING) {
        co_await _StackFloatingChild(ctx, run, child, node, ownOrSide);
        co_return;
    }
    const bool callout = kind == PLVNEURON_KIND_CALLOUT;
    // A callout after topic children stands where its owner stood and moves the owner down:
    // the children before it go down with the owner, or it would lie on them, and those
    // after it go on from where these ended. A two-sided family's layout run places the
    // children again along the stacking axis from its own centring; a sideways one keeps
    // the column this run gives them, so there the children after the callout stay in
    // the column of those before it, not beside the callout.
    const bool trailing = callout && run.firstState == 0 && !run.central;
    const bool twoSided = PlvIsTwoSidedFamily(PlvGrowthFamily(ctx.m_direction));
    const bool takeAlong = trailing && !twoSided;
    const bool keepColumn = trailing && twoSided && !IsVertical(run.side);
    const CKwzRect kept = run.rect;
    const CKwzPoint ownerAt = takeAlong ? run.parent->_GetMappingOffset(m_fmt.m_viewIndex) : CKwzPoint(0, 0);
    const bool admitted = callout ? _AdmitStackedCallout(ctx, run, child, node, result, own == 0, ownOrSide)
                                  : _AdmitStackedTopic(ctx, run, child, ownOrSide);
    if (!admitted)
        co_return;
    CKwzPoint ownerMove(0, 0);
    if (takeAlong) {
        const CKwzPoint now = run.parent->_GetMappingOffset(m_fmt.m_viewIndex);
        ownerMove = CKwzPoint(now.x - ownerAt.x, now.y - ownerAt.y);
        for (std::size_t i = 0; i < k; ++i) {
            node_type* before = run.sequence->child_at(i);
            const CPlvNeuron* topic = PlvNodeNeuron(before);
            if (topic != nullptr && PlvIsOrdinaryTopic(topic))
                m_fmt._ShiftNeuronBranch(ownerMove, before, 0x07);
        }
    }
    const CKwzRect box = _EnterStackedChild(ctx, run, child, callout, own);
    const CKwzPoint at = run.classForm ? _PlaceClassChild(child, run.side, run.rect, box)
                                       : _PlaceTreeChild(child, run.side, run.rect, box);
    SetOffsets(m_fmt, child, node, result, at);
    const int state = RecordChildState(child, node);
    if (run.classForm)
        co_await _LayOutClassBranch(ctx, run, child, node, own, box, at, state);
    else
        co_await _LayOutTreeBranch(ctx, run, child, node, box, at, state);
    // A class prepare run leaves the collapsed branches shown: the layout run hides them.
    if (state >= 2 && !(run.classForm && run.prepare))
        _HideNeuronBranch(child, node, state, 3);
    if (run.classForm)
        _GrowClassBound(run, child, callout, HasNext(run.sequence, k));
    else
        _GrowTreeBound(ctx, run, child, callout, HasNext(run.sequence, k));
    _FinishStackedChild(ctx, child, run.parent, node, run.rect, run.side, run.classForm);
    if (keepColumn) {
        run.rect.left = kept.left;
        run.rect.right = kept.right;
    } else if (takeAlong) {
        run.rect = kept;
        run.rect.OffsetRect(ownerMove.x, ownerMove.y);
    }
}

// A floating topic keeps its own place: the layout run lays out its branch where it
// stands, and a class prepare run leaves it alone.
CPlvMappingTask CPlvFamilyMapping::_StackFloatingChild(CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child,
                                                       node_type* node, uint8_t ownOrSide)
{
    _ShowNeuron(child);
    if (!run.classForm || !run.prepare) {
        if (run.classForm)
            child->_ChangeMappingGrowthSide(false, ownOrSide, run.touch);
        co_await _MapFloatingNeuron(ctx, child, node);
    }
    RecordChildState(child, node);
}

// Whether a callout child is placed in this pass; placing it beside its owner when it is.
bool CPlvFamilyMapping::_AdmitStackedCallout(CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child,
                                             node_type* node, PLVMAPPINGDATANEURON* result, bool noOwnDirection,
                                             uint8_t ownOrSide)
{
    if (run.classForm && !run.prepare)
        child->_ChangeMappingGrowthSide(false, ownOrSide, run.touch);
    if (m_fmt._IsCalloutsHidden()) {
        _HideNeuronBranch(child, node, 2, 0);
        return false;
    }
    // A callout of the centre goes with its owner's side; a tree never splits, so its
    // owner's recorded side always matters there.
    if (run.prepare && run.central && child->_GetRootCalloutLink() != nullptr && noOwnDirection) {
        const bool sideMatters = !run.classForm || run.stop != nullptr;
        const CalloutFit fit = _TestCalloutOwner(child, run.side, sideMatters, -1, run.classForm);
        if (fit == CalloutFit::SkipAndReset)
            SetOffsets(m_fmt, child, node, result, CKwzPoint(0, 0));
        if (fit != CalloutFit::Take)
            return false;
    }
    if (run.central) {
        run.restore = true;
        run.saved = run.bound;
        run.savedRect = run.rect;
    }
    m_fmt._PlaceCalloutNeuron(ctx, run.parent, run.side, child, nullptr);
    return true;
}

// Whether a topic child is placed in this pass. A collapsed parent ends the sequence at
// its first topic; a class pass also skips the topics of the other half of a split and
// ends at the split topic below the centre.
bool CPlvFamilyMapping::_AdmitStackedTopic(const CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child,
                                           uint8_t ownOrSide)
{
    if (run.parentState != 1) {
        run.stopped = true;
        return false;
    }
    if (!run.classForm)
        return true;
    const int test = _TestStopNeuron(child, &run.stop, ctx.m_flags);
    if (test == 1) {
        if (run.central)
            MoveRecordedSide(child, run.side, PLVSIDE_RIGHT, PLVSIDE_DOWN);
        return false;
    }
    if (test == 2) {
        if (!run.central) {
            run.stopped = true;
            return false;
        }
        // The other half places the split topic and what follows it; the ones after it
        // pass the test from here on.
        MoveRecordedSide(child, run.side, PLVSIDE_LEFT, PLVSIDE_UP);
        run.stop = nullptr;
        return false;
    }
    if (!run.prepare)
        child->_ChangeMappingGrowthSide(false, ownOrSide, run.touch);
    return true;
}

// Shows the child with its callouts, gives it its level and master, and starts the
// running rectangle at the first child. Answers the child's box.
CKwzRect CPlvFamilyMapping::_EnterStackedChild(const CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child,
                                               bool callout, uint32_t own)
{
    _ShowNeuron(child);
    m_fmt._MapNeuronCallouts(child, 1, nullptr);
    const uint16_t masterType = callout                                      ? uint16_t{1}
                                : PlvGrowthFamily(own) == PLVGROWTH_ORGCHART ? uint16_t{4}
                                                                             : ctx.m_masterType;
    child->_SetLevelAndMaster(ctx.m_level, callout ? uint16_t{1} : ctx.m_nodeLevel, masterType);
    const CKwzRect box = child->_GetRect(0);
    if (run.firstState != 0) {
        if (!run.restore && run.firstState == 2) {
            if (run.classForm)
                _ResetClassRect(ctx, run.side, run.parent, run.rect);
            else
                _ResetTreeRect(ctx, run.side, run.parent, run.rect);
        }
        run.firstState = callout ? 2 : 0;
        if (run.classForm)
            _StartClassRect(ctx, run.side, run.parent, child, run.rect, box);
        else
            _StartTreeRect(ctx, run.side, run.parent, child, run.rect, box);
    }
    return box;
}

// The branch of a placed class child: a collapsed one (state 2) takes its own offsets,
// an open one (states 1 and 3) is laid out from the area beside the child.
CPlvMappingTask CPlvFamilyMapping::_LayOutClassBranch(CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child,
                                                      node_type* node, uint32_t own, const CKwzRect& box,
                                                      const CKwzPoint& at, int state)
{
    const uint32_t t = m_fmt._GetChildGrowthDir(ctx, child);
    if (state == 2)
        _CloseClassBranch(ctx, run, child, node, t, box);
    else if (state == 1 || state == 3)
        co_await _OpenClassBranch(ctx, run, child, node, own, t, box, at);
}

void CPlvFamilyMapping::_CloseClassBranch(const CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child,
                                          node_type* node, uint32_t t, const CKwzRect& box)
{
    CKwzRect& rect = run.rect;
    _ApplyClassOffset(ctx, child, rect, true);
    const CKwzPoint now = child->_GetMappingOffset(m_fmt.m_viewIndex);
    if (run.prepare) {
        if (t == PLVGROWTH_DIR_TREE_LEFT && run.side != PLVSIDE_LEFT) {
            rect.left += kCollapsedTreeIndent;
            rect.right += kCollapsedTreeIndent;
            m_fmt._MoveNeuron(child, CKwzPoint(kCollapsedTreeIndent, 0), node);
        }
    } else if (run.side == PLVSIDE_LEFT) {
        rect.right = now.x + box.Width();
        rect.bottom = now.y + box.Height();
    } else if (run.side == PLVSIDE_SPLIT_VERT || run.side == PLVSIDE_DOWN) {
        rect.top = now.y;
    } else if (run.side == PLVSIDE_UP) {
        rect.top = now.y + box.Height();
    } else {
        rect.left = now.x;
        rect.bottom = now.y + box.Height();
    }
}

CPlvMappingTask CPlvFamilyMapping::_OpenClassBranch(CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child,
                                                    node_type* node, uint32_t own, uint32_t t, const CKwzRect& box,
                                                    const CKwzPoint& at)
{
    const uint32_t side = run.side;
    CKwzRect& rect = run.rect;
    CKwzRect copy = rect;
    CKwzPoint shift(0, 0);
    CKwzPoint hint(0, 0);
    _SetClassSubRect(ctx, child, side, rect, box, at);
    if (t == PLVGROWTH_DIR_TREE_LEFT && side != PLVSIDE_LEFT) {
        rect.left += kTreeIndent;
        m_fmt._MoveNeuron(child, CKwzPoint(kTreeIndent, 0), node);
    }
    const bool hinted = PlvIsTwoSidedFamily(PlvGrowthFamily(own));
    co_await m_fmt._MapSubBranch(ctx, child, node, &rect, hinted ? &hint : nullptr, &shift);
    if (t == PLVGROWTH_DIR_TREE_RIGHT && (side == PLVSIDE_LEFT || IsVertical(side)) && rect.right < copy.right)
        rect.right = copy.right;
    if (hint.x != 0 || hint.y != 0) {
        shift.Offset(hint.x, hint.y);
        m_fmt._ShiftChildFiberPts(node, hint.x, hint.y, 1);
    }
    if (shift.x != 0 || shift.y != 0)
        _ShiftClassChild(run, child, node, t, box, shift, copy);
    if (PlvGrowthFamily(t) == PLVGROWTH_TREE) {
        if (side == PLVSIDE_SPLIT_HORZ || side == PLVSIDE_RIGHT)
            rect.left = copy.left;
        else if (side == PLVSIDE_LEFT)
            rect.right = copy.right;
    }
}

// Moves a class child by the shift its sub-branch asked for, and the running rectangle
// (and its copy from before the sub-branch) with it along the sub-branch's axis.
void CPlvFamilyMapping::_ShiftClassChild(StackRun& run, CPlvNeuron* child, node_type* node, uint32_t t,
                                         const CKwzRect& box, const CKwzPoint& shift, CKwzRect& copy)
{
    const uint32_t side = run.side;
    CKwzRect& rect = run.rect;
    m_fmt._MoveNeuron(child, shift, node);
    const uint32_t ts = PlvGrowthSide(t);
    if (IsVertical(ts)) {
        if (ts == PLVSIDE_UP && IsVertical(side))
            rect.top += shift.y;
        else
            rect.bottom += shift.y;
        if (!IsVertical(side))
            rect.right = rect.left + box.Width();
    } else {
        rect.right += shift.x;
        copy.right += shift.x;
        if (t == PLVGROWTH_DIR_TREE_RIGHT && side == PLVSIDE_LEFT) {
            rect.left += shift.x;
            copy.left += shift.x;
        }
        if (IsVertical(side))
            rect.bottom = rect.top + box.Height();
    }
}

// The spacing after a class child, its boundary callout, and the bound it grows: the
// far edge along the growth axis, the larger edge across it.
void CPlvFamilyMapping::_GrowClassBound(StackRun& run, CPlvNeuron* child, bool callout, bool hasNext)
{
    const uint32_t side = run.side;
    CKwzRect& rect = run.rect;
    CKwzRect& bound = run.bound;
    if (!callout && hasNext) {
        if (IsVertical(side))
            rect.right += run.parent->_GetSpacingBetweenSiblings();
        else
            rect.bottom += run.parent->_GetSpacingBetweenSiblings();
    }
    m_fmt._ExtendByBoundaryCallout(child, side, &rect);
    if (side == PLVSIDE_LEFT) {
        // The bound keeps the larger left edge, as it keeps the larger right edge on
        // the other sides.
        if (!callout && rect.left > bound.left)
            bound.left = rect.left;
        bound.bottom = std::max(bound.bottom, rect.bottom);
    } else if (side == PLVSIDE_SPLIT_VERT || side == PLVSIDE_DOWN) {
        bound.right = std::max(bound.right, rect.right);
        if (!callout)
            bound.bottom = std::max(bound.bottom, rect.bottom);
    } else if (side == PLVSIDE_UP) {
        bound.right = std::max(bound.right, rect.right);
        if (!callout)
            bound.top = std::min(bound.top, rect.top);
    } else {
        if (!callout)
            bound.right = std::max(bound.right, rect.right);
        bound.bottom = std::max(bound.bottom, rect.bottom);
    }
}

// The branch of a placed tree child: a collapsed one (state 2) takes its own offsets, an
// open one (states 1 and 3) is laid out below the child.
CPlvMappingTask CPlvFamilyMapping::_LayOutTreeBranch(CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child,
                                                     node_type* node, const CKwzRect& box, const CKwzPoint& at,
                                                     int state)
{
    const uint32_t side = run.side;
    CKwzRect& rect = run.rect;
    if (state == 2) {
        _ApplyBranchOffset(ctx, child, rect, true);
        if (!run.prepare) {
            const CKwzPoint now = child->_GetMappingOffset(m_fmt.m_viewIndex);
            if (side == PLVSIDE_RIGHT)
                rect.left = now.x;
            else
                rect.right = now.x + box.Width();
            rect.bottom = now.y + box.Height();
        }
    } else if (state == 1 || state == 3) {
        CKwzPoint shift(0, 0);
        _SetTreeSubRect(ctx, child, side, rect, box, at);
        co_await m_fmt._MapSubBranch(ctx, child, node, &rect, nullptr, &shift);
        if (shift.x != 0 || shift.y != 0)
            _ShiftTreeChild(ctx, run, child, node, box, shift);
    }
}

void CPlvFamilyMapping::_ShiftTreeChild(const CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child,
                                        node_type* node, const CKwzRect& box, const CKwzPoint& shift)
{
    CKwzRect& rect = run.rect;
    m_fmt._MoveNeuron(child, shift, node);
    const uint32_t t = m_fmt._GetChildGrowthDir(ctx, child);
    const uint32_t ts = PlvGrowthSide(t);
    if (IsVertical(ts)) {
        if (ts == PLVSIDE_UP && IsVertical(run.side))
            rect.top += shift.y;
        else
            rect.bottom += shift.y;
        rect.right = rect.left + box.Width();
    } else if (t == PLVGROWTH_DIR_TREE_RIGHT && run.side == PLVSIDE_LEFT) {
        rect.left += shift.x;
    } else {
        rect.right += shift.x;
    }
}

// The gap after a tree child, its boundary callout, and the bound it grows: the bottom,
// and the outer edge of the side the tree grows to.
void CPlvFamilyMapping::_GrowTreeBound(const CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, bool callout,
                                       bool hasNext)
{
    CKwzRect& rect = run.rect;
    CKwzRect& bound = run.bound;
    if (!callout) {
        if (hasNext)
            rect.bottom += run.parent->_GetSpacingBetweenSiblings() + kTreeSiblingExtra;
        bound.bottom = std::max(bound.bottom, rect.bottom);
    }
    m_fmt._ExtendByBoundaryCallout(child, run.side, &rect);
    if (ctx.m_outerSide == PLVSIDE_LEFT) {
        if (rect.left > bound.left)
            bound.left = rect.left;
    } else if (ctx.m_outerSide <= PLVSIDE_DOWN) {
        bound.right = std::max(bound.right, rect.right);
    }
}
