// The passes of the four growth families over one child sequence, the running-rectangle
// placement the tree and class passes share, and the layout of floating topics with the
// hiding of what a view does not show. A pass works on the formatter of its run: it is
// made for one pass call and keeps nothing between calls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/format/CPlvFormatter.h"
#include "engine/layout/CPlvMappingTask.h"
#include "foundation/CKwzRect.h"

class CPlvGrowthMappingCtx;
class CPlvNeuron;

// Item kinds of a topic's kind mask (CPlvNeuron::_SomaExist).
inline constexpr uint32_t PLVITEM_KIND_RELATIONSHIP = 13;
inline constexpr uint32_t PLVITEM_KIND_CALLOUT = 14;
inline constexpr uint32_t PLVITEM_KIND_BOUNDARY = 15;
// Hiding modes of _HideNeuronBranch and _HideSomaDiagrams: every item of the topic with
// the branches of its callout topics; every item, but of the callout topics only those
// of relationship callouts; the boundaries only (with the callout topics of all but
// relationships); the relationships only (with their callout topics).
inline constexpr int PLVHIDE_ALL_ITEMS = 0;
inline constexpr int PLVHIDE_OWN_ITEMS = 1;
inline constexpr int PLVHIDE_BOUNDARIES = 0x10;
inline constexpr int PLVHIDE_RELATIONSHIPS = 0x21;
// The sheet's show/hide bit for relationships.
inline constexpr uint32_t PLVSHOWHIDE_RELATIONSHIPS = 1u << 13;

class CPlvFamilyMapping {
public:
    using node_type = CPlvFormatter::node_type;

    explicit CPlvFamilyMapping(CPlvFormatter& formatter) : m_fmt(formatter) {}

    // ---- Map and org-chart passes (CPlvFamilyMappingSide.cpp) ------------------------------
    // The balanced pass: a prepare run chooses the split topic and prepares both halves,
    // a layout run lays the halves out and evens their centring. The org-chart twins
    // exchange the axes.
    // The passes are steps that await the passes of their sub-branches; the pass object
    // must outlive the step it returns.
    CPlvMappingTask _MapSplitMapping(CPlvGrowthMappingCtx& ctx) { return _SplitMapping(ctx, false); }
    CPlvMappingTask _OrgChartSplitMapping(CPlvGrowthMappingCtx& ctx) { return _SplitMapping(ctx, true); }
    // One side: the prepared children centred on their topic, their sub-branches laid out.
    CPlvMappingTask _MapSideMapping(CPlvGrowthMappingCtx& ctx) { return _SideMapping(ctx, false); }
    CPlvMappingTask _OrgChartMapping(CPlvGrowthMappingCtx& ctx) { return _SideMapping(ctx, true); }

    // ---- Class and tree passes (CPlvFamilyMappingStack.cpp) --------------------------------
    CPlvMappingTask _ClassMapping(CPlvGrowthMappingCtx& ctx);
    CPlvMappingTask _TreeMapping(CPlvGrowthMappingCtx& ctx);

    // ---- Running-rectangle placement (CPlvFamilyMappingPlace.cpp) --------------------------
    void _ResetTreeRect(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* parent, CKwzRect& rect);
    void _ResetClassRect(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* parent, CKwzRect& rect);
    void _StartTreeRect(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* parent, CPlvNeuron* child,
                        CKwzRect& rect, const CKwzRect& box);
    void _StartClassRect(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* parent, CPlvNeuron* child,
                         CKwzRect& rect, const CKwzRect& box);
    void _ApplyBranchOffset(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic, CKwzRect& rect, bool localOffsets);
    void _ApplyClassOffset(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic, CKwzRect& rect, bool localOffsets);
    // Give the child's place in the running rectangle, which grows by the child.
    CKwzPoint _PlaceTreeChild(CPlvNeuron* child, uint32_t side, CKwzRect& rect, const CKwzRect& box);
    CKwzPoint _PlaceClassChild(CPlvNeuron* child, uint32_t side, CKwzRect& rect, const CKwzRect& box);
    // Reshape the running rectangle into the area the child's sub-branch starts from.
    void _SetTreeSubRect(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, uint32_t side, CKwzRect& rect,
                         const CKwzRect& box, const CKwzPoint& at);
    void _SetClassSubRect(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, uint32_t side, CKwzRect& rect,
                          const CKwzRect& box, const CKwzPoint& at);
    // Boundary margin, boundary, callouts, branch line, collapse points and tail of a
    // placed child.
    void _FinishTreeChild(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, CPlvNeuron* parent, node_type* node,
                          CKwzRect& rect, uint32_t side)
    {
        _FinishStackedChild(ctx, child, parent, node, rect, side, false);
    }
    void _FinishClassChild(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, CPlvNeuron* parent, node_type* node,
                           CKwzRect& rect, uint32_t side)
    {
        _FinishStackedChild(ctx, child, parent, node, rect, side, true);
    }

    // ---- Floating topics and hiding (CPlvFamilyMappingHide.cpp) ----------------------------
    // Lays out a floating topic's branch in a context of its own, rooted at its local
    // offsets; nothing for a topic that is not floating.
    CPlvMappingTask _MapFloatingNeuron(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic, node_type* node);
    // Hides the topic (modes 0 and 1) and, unless the mode has bit 4, its descendants
    // (only the topic children for child state 3), with their items by mode.
    void _HideNeuronBranch(CPlvNeuron* topic, node_type* node, int state, int mode);
    // Hides the items of one topic by mode, with the callout branches that comment on them.
    void _HideSomaDiagrams(CPlvNeuron* topic, int mode);
    // Level, node level and master type from the parent topic.
    void _ModifyTopicMasterNeuron(CPlvNeuron* topic);
    void _ModifyTopicMasterBranch(node_type* node);

private:
    // What a pass carries from one child of its sequence to the next.
    struct SequenceRun {
        SequenceRun(CPlvGrowthMappingCtx& ctx, bool prepareRun, bool touchRun);

        const uint32_t side;
        CPlvNeuron* const parent;
        node_type* const sequence;
        // The split topic the half being laid out ends at, cleared once it is passed.
        CPlvNeuron* stop;
        const bool prepare;
        const bool touch;
        // 1 when the parent shows its topic children; a collapsed one ends the sequence.
        const int parentState;
        // No later child of the sequence is laid out.
        bool stopped = false;
    };

    // ---- The steps of the class and tree passes (CPlvFamilyMappingStack.cpp) --------------
    struct StackRun;
    CPlvMappingTask _StackMapping(CPlvGrowthMappingCtx& ctx, bool classForm);
    // One child of the sequence: admitted or skipped, placed in the running rectangle, its
    // branch laid out, the bound grown by it and the child finished.
    CPlvMappingTask _StackChild(CPlvGrowthMappingCtx& ctx, StackRun& run, std::size_t k);
    CPlvMappingTask _StackFloatingChild(CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, node_type* node,
                                        uint8_t ownOrSide);
    bool _AdmitStackedCallout(CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, node_type* node,
                              PLVMAPPINGDATANEURON* result, bool noOwnDirection, uint8_t ownOrSide);
    bool _AdmitStackedTopic(const CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, uint8_t ownOrSide);
    CKwzRect _EnterStackedChild(const CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, bool callout,
                                uint32_t own);
    CPlvMappingTask _LayOutClassBranch(CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, node_type* node,
                                       uint32_t own, const CKwzRect& box, const CKwzPoint& at, int state);
    void _CloseClassBranch(const CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, node_type* node,
                           uint32_t t, const CKwzRect& box);
    CPlvMappingTask _OpenClassBranch(CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, node_type* node,
                                     uint32_t own, uint32_t t, const CKwzRect& box, const CKwzPoint& at);
    void _ShiftClassChild(StackRun& run, CPlvNeuron* child, node_type* node, uint32_t t, const CKwzRect& box,
                          const CKwzPoint& shift, CKwzRect& copy);
    void _GrowClassBound(StackRun& run, CPlvNeuron* child, bool callout, bool hasNext);
    CPlvMappingTask _LayOutTreeBranch(CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, node_type* node,
                                      const CKwzRect& box, const CKwzPoint& at, int state);
    void _ShiftTreeChild(const CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, node_type* node,
                         const CKwzRect& box, const CKwzPoint& shift);
    void _GrowTreeBound(const CPlvGrowthMappingCtx& ctx, StackRun& run, CPlvNeuron* child, bool callout, bool hasNext);

    CPlvMappingTask _SplitMapping(CPlvGrowthMappingCtx& ctx, bool org);
    CPlvMappingTask _PrepareSplit(CPlvGrowthMappingCtx& ctx, bool org);
    CPlvMappingTask _LayOutSplit(CPlvGrowthMappingCtx& ctx, bool org);
    void _EvenSplitHalves(CPlvGrowthMappingCtx& ctx, bool org, CPlvNeuron* split, const CKwzPoint& nearHint);
    CPlvMappingTask _SideMapping(CPlvGrowthMappingCtx& ctx, bool org);
    // ---- The steps of the side passes (CPlvFamilyMappingSide.cpp) -------------------------
    struct SideRun;
    void _MeasureSideRun(CPlvGrowthMappingCtx& ctx, SideRun& run);
    void _CentreSideRun(SideRun& run);
    CPlvMappingTask _SideChild(CPlvGrowthMappingCtx& ctx, SideRun& run, std::size_t k);
    CPlvMappingTask _SideFloatingChild(CPlvGrowthMappingCtx& ctx, SideRun& run, CPlvNeuron* child, node_type* node);
    bool _AdmitSideCallout(SideRun& run, CPlvNeuron* child, node_type* node);
    bool _AdmitSideTopic(const CPlvGrowthMappingCtx& ctx, SideRun& run, CPlvNeuron* child);
    CPlvMappingTask _LayOutSideBranch(CPlvGrowthMappingCtx& ctx, SideRun& run, CPlvNeuron* child, node_type* node,
                                      bool callout, CKwzPoint& p);
    void _MoveSideChild(CPlvGrowthMappingCtx& ctx, SideRun& run, CPlvNeuron* child, node_type* node, bool callout,
                        CKwzPoint p);
    void _FinishStackedChild(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, CPlvNeuron* parent, node_type* node,
                             CKwzRect& rect, uint32_t side, bool classForm);
    // Whether a callout of the central topic belongs to the side being laid out. An
    // owner growing to both sides takes the callout on the side its recorded side names
    // (or on the split side alsoTaken, -1 for none) while sideMatters holds.
    enum class CalloutFit { Take, Skip, SkipAndReset };
    CalloutFit _TestCalloutOwner(CPlvNeuron* callout, uint32_t side, bool sideMatters, int alsoTaken,
                                 bool resetOnOtherSide) const;
    void _ShowNeuron(CPlvNeuron* topic);
    bool _IsPrepare(const CPlvGrowthMappingCtx& ctx) const;

    CPlvFormatter& m_fmt;
    // The split pass ran the near half of the sequence, which laid out its floating
    // topics; the far half leaves them.
    bool m_nearHalfRan = false;
    // How deep hiding has followed callout items into the branches of their callout
    // topics: a damaged map whose callouts name each other ends.
    int m_hideDepth = 0;
};
