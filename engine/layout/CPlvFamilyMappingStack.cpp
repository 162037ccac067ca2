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

CPlvMappingTask CPlvFamilyMapping::_ClassMapping(CPlvGrowthMappingCtx& ctx)
{
    const uint32_t side = ctx._GrowthDirectionSide();
    CPlvNeuron* stop = ctx.m_stopNeuron;
    CPlvNeuron* parent = ctx._GetSequenceNeuron();
    node_type* sequence = ctx.m_sequence;
    if (parent == nullptr)
        co_return;
    const bool prepare = _IsPrepare(ctx);
    const bool touch = m_fmt.m_touchMapping != 0;
    const bool central = parent->_GetNeuronID() == 0;
    CKwzRect ownBound(0, 0, 0, 0);
    CKwzRect& bound = ctx.m_rect != nullptr ? *ctx.m_rect : ownBound;
    CKwzRect rect = bound;
    // What a callout of the central topic (placed at the centre's origin) disturbed is
    // put back for the next child: the rectangles as they stood before it.
    CKwzRect saved = bound;
    CKwzRect savedRect = bound;
    int firstState = 1;
    bool restore = false;
    const int parentState = parent->_GetCollapse() ? CPlvNeuron::_GetChildNeuronState(parent, sequence, nullptr) : 1;
    for (std::size_t k = 0; k < sequence->size(); ++k) {
        if (restore) {
            bound = saved;
            rect = savedRect;
            restore = false;
        }
        node_type* node = sequence->child_at(k);
        CPlvNeuron* child = PlvNodeNeuron(node);
        if (child == nullptr)
            continue;
        PLVMAPPINGDATANEURON* result = m_fmt._GetResult(child);
        const uint32_t kind = child->_GetKindNeuron();
        const uint32_t own = child->_GetGrowthDir();
        const uint8_t ownOrSide = static_cast<uint8_t>(own != 0 ? PlvGrowthSide(own) : side);
        if (kind == PLVNEURON_KIND_FLOATING) {
            _ShowNeuron(child);
            if (!prepare) {
                child->_ChangeMappingGrowthSide(false, ownOrSide, touch);
                co_await _MapFloatingNeuron(ctx, child, node);
            }
            uint32_t mask = 0;
            CPlvNeuron::_GetChildNeuronState(child, node, &mask);
            child->_SetChildNeuronInfo(static_cast<uint8_t>(mask));
            continue;
        }
        const bool callout = kind == PLVNEURON_KIND_CALLOUT;
        if (callout) {
            if (!prepare)
                child->_ChangeMappingGrowthSide(false, ownOrSide, touch);
            if (m_fmt._IsCalloutsHidden()) {
                _HideNeuronBranch(child, node, 2, 0);
                continue;
            }
            if (prepare && central && child->_GetRootCalloutLink() != nullptr && own == 0) {
                const CalloutFit fit = _TestCalloutOwner(child, side, stop != nullptr, -1, true);
                if (fit == CalloutFit::SkipAndReset)
                    SetOffsets(m_fmt, child, node, result, CKwzPoint(0, 0));
                if (fit != CalloutFit::Take)
                    continue;
            }
            if (central) {
                restore = true;
                saved = bound;
                savedRect = rect;
            }
            m_fmt._PlaceCalloutNeuron(ctx, parent, side, child, nullptr);
        } else {
            if (parentState != 1)
                break;
            const int test = _TestStopNeuron(child, &stop, ctx.m_flags);
            if (test == 1) {
                if (central)
                    MoveRecordedSide(child, side, PLVSIDE_RIGHT, PLVSIDE_DOWN);
                continue;
            }
            if (test == 2) {
                if (!central)
                    break;
                // The other half places the split topic and what follows it; the ones
                // after it pass the test from here on.
                MoveRecordedSide(child, side, PLVSIDE_LEFT, PLVSIDE_UP);
                stop = nullptr;
                continue;
            }
            if (!prepare)
                child->_ChangeMappingGrowthSide(false, ownOrSide, touch);
        }
        _ShowNeuron(child);
        m_fmt._MapNeuronCallouts(child, 1, nullptr);
        const uint16_t masterType = callout                                      ? uint16_t{1}
                                    : PlvGrowthFamily(own) == PLVGROWTH_ORGCHART ? uint16_t{4}
                                                                                 : ctx.m_masterType;
        child->_SetLevelAndMaster(ctx.m_level, callout ? uint16_t{1} : ctx.m_nodeLevel, masterType);
        const CKwzRect box = child->_GetRect(0);
        if (firstState != 0) {
            if (!restore && firstState == 2)
                _ResetClassRect(ctx, side, parent, rect);
            firstState = callout ? 2 : 0;
            _StartClassRect(ctx, side, parent, child, rect, box);
        }
        const CKwzPoint at = _PlaceClassChild(child, side, rect, box);
        SetOffsets(m_fmt, child, node, result, at);
        uint32_t mask = 0;
        const int state = CPlvNeuron::_GetChildNeuronState(child, node, &mask);
        child->_SetChildNeuronInfo(static_cast<uint8_t>(mask));
        const uint32_t t = m_fmt._GetChildGrowthDir(ctx, child);
        if (state == 2) {
            _ApplyClassOffset(ctx, child, rect, true);
            const CKwzPoint now = child->_GetMappingOffset(m_fmt.m_viewIndex);
            if (prepare) {
                if (t == PLVGROWTH_DIR_TREE_LEFT && side != PLVSIDE_LEFT) {
                    rect.left += kCollapsedTreeIndent;
                    rect.right += kCollapsedTreeIndent;
                    m_fmt._MoveNeuron(child, CKwzPoint(kCollapsedTreeIndent, 0), node);
                }
            } else if (side == PLVSIDE_LEFT) {
                rect.right = now.x + box.Width();
                rect.bottom = now.y + box.Height();
            } else if (side == PLVSIDE_SPLIT_VERT || side == PLVSIDE_DOWN) {
                rect.top = now.y;
            } else if (side == PLVSIDE_UP) {
                rect.top = now.y + box.Height();
            } else {
                rect.left = now.x;
                rect.bottom = now.y + box.Height();
            }
        } else if (state == 1 || state == 3) {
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
            if (shift.x != 0 || shift.y != 0) {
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
            if (PlvGrowthFamily(t) == PLVGROWTH_TREE) {
                if (side == PLVSIDE_SPLIT_HORZ || side == PLVSIDE_RIGHT)
                    rect.left = copy.left;
                else if (side == PLVSIDE_LEFT)
                    rect.right = copy.right;
            }
        }
        if (!prepare && state >= 2)
            _HideNeuronBranch(child, node, state, 3);
        if (!callout && HasNext(sequence, k)) {
            if (IsVertical(side))
                rect.right += parent->_GetSpacingBetweenSiblings();
            else
                rect.bottom += parent->_GetSpacingBetweenSiblings();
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
        _FinishClassChild(ctx, child, parent, node, rect, side);
    }
}

CPlvMappingTask CPlvFamilyMapping::_TreeMapping(CPlvGrowthMappingCtx& ctx)
{
    const uint32_t side = ctx._GrowthDirectionSide();
    CPlvNeuron* parent = ctx._GetSequenceNeuron();
    node_type* sequence = ctx.m_sequence;
    if (parent == nullptr)
        co_return;
    const bool prepare = _IsPrepare(ctx);
    const bool touch = m_fmt.m_touchMapping != 0;
    const bool central = parent->_GetNeuronID() == 0;
    CKwzRect ownBound(0, 0, 0, 0);
    CKwzRect& bound = ctx.m_rect != nullptr ? *ctx.m_rect : ownBound;
    CKwzRect rect = bound;
    // What a callout of the central topic (placed at the centre's origin) disturbed is
    // put back for the next child: the rectangles as they stood before it.
    CKwzRect saved = bound;
    CKwzRect savedRect = bound;
    int firstState = 1;
    bool restore = false;
    const int parentState = parent->_GetCollapse() ? CPlvNeuron::_GetChildNeuronState(parent, sequence, nullptr) : 1;
    const int64_t gap = parent->_GetSpacingBetweenSiblings() + kTreeSiblingExtra;
    for (std::size_t k = 0; k < sequence->size(); ++k) {
        if (restore) {
            bound = saved;
            rect = savedRect;
            restore = false;
        }
        node_type* node = sequence->child_at(k);
        CPlvNeuron* child = PlvNodeNeuron(node);
        if (child == nullptr)
            continue;
        PLVMAPPINGDATANEURON* result = m_fmt._GetResult(child);
        const uint32_t kind = child->_GetKindNeuron();
        const uint32_t own = child->_GetGrowthDir();
        child->_ChangeMappingGrowthSide(prepare, static_cast<uint8_t>(own != 0 ? PlvGrowthSide(own) : side), touch);
        if (kind == PLVNEURON_KIND_FLOATING) {
            _ShowNeuron(child);
            co_await _MapFloatingNeuron(ctx, child, node);
            uint32_t mask = 0;
            CPlvNeuron::_GetChildNeuronState(child, node, &mask);
            child->_SetChildNeuronInfo(static_cast<uint8_t>(mask));
            continue;
        }
        const bool callout = kind == PLVNEURON_KIND_CALLOUT;
        if (callout) {
            if (m_fmt._IsCalloutsHidden()) {
                _HideNeuronBranch(child, node, 2, 0);
                continue;
            }
            // A tree never splits: a callout of the centre goes with its owner's
            // recorded side.
            if (prepare && central && child->_GetRootCalloutLink() != nullptr && own == 0 &&
                _TestCalloutOwner(child, side, true, -1, false) != CalloutFit::Take)
                continue;
            if (central) {
                restore = true;
                saved = bound;
                savedRect = rect;
            }
            m_fmt._PlaceCalloutNeuron(ctx, parent, side, child, nullptr);
        } else if (parentState != 1) {
            break;
        }
        _ShowNeuron(child);
        m_fmt._MapNeuronCallouts(child, 1, nullptr);
        const uint16_t masterType = callout                                      ? uint16_t{1}
                                    : PlvGrowthFamily(own) == PLVGROWTH_ORGCHART ? uint16_t{4}
                                                                                 : ctx.m_masterType;
        child->_SetLevelAndMaster(ctx.m_level, callout ? uint16_t{1} : ctx.m_nodeLevel, masterType);
        const CKwzRect box = child->_GetRect(0);
        if (firstState != 0) {
            if (!restore && firstState == 2)
                _ResetTreeRect(ctx, side, parent, rect);
            firstState = callout ? 2 : 0;
            _StartTreeRect(ctx, side, parent, child, rect, box);
        }
        const CKwzPoint at = _PlaceTreeChild(child, side, rect, box);
        SetOffsets(m_fmt, child, node, result, at);
        uint32_t mask = 0;
        const int state = CPlvNeuron::_GetChildNeuronState(child, node, &mask);
        child->_SetChildNeuronInfo(static_cast<uint8_t>(mask));
        if (state == 2) {
            _ApplyBranchOffset(ctx, child, rect, true);
            if (!prepare) {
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
            if (shift.x != 0 || shift.y != 0) {
                m_fmt._MoveNeuron(child, shift, node);
                const uint32_t t = m_fmt._GetChildGrowthDir(ctx, child);
                const uint32_t ts = PlvGrowthSide(t);
                if (IsVertical(ts)) {
                    if (ts == PLVSIDE_UP && IsVertical(side))
                        rect.top += shift.y;
                    else
                        rect.bottom += shift.y;
                    rect.right = rect.left + box.Width();
                } else if (t == PLVGROWTH_DIR_TREE_RIGHT && side == PLVSIDE_LEFT) {
                    rect.left += shift.x;
                } else {
                    rect.right += shift.x;
                }
            }
        }
        if (state >= 2)
            _HideNeuronBranch(child, node, state, 3);
        if (!callout) {
            if (HasNext(sequence, k))
                rect.bottom += gap;
            bound.bottom = std::max(bound.bottom, rect.bottom);
        }
        m_fmt._ExtendByBoundaryCallout(child, side, &rect);
        if (ctx.m_outerSide == PLVSIDE_LEFT) {
            if (rect.left > bound.left)
                bound.left = rect.left;
        } else if (ctx.m_outerSide <= PLVSIDE_DOWN) {
            bound.right = std::max(bound.right, rect.right);
        }
        _FinishTreeChild(ctx, child, parent, node, rect, side);
    }
}
