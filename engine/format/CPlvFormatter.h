// The working object of a formatting run: a text run lays lists out through it (its
// bases hold the page, the line being built and the pagination state), and a map layout
// run keeps here what it lays out (the map, the view, the canvas, the sheet's show/hide
// word) and runs its steps as members. The members of the map layout are defined in
// engine/layout, grouped by step; those of text formatting in engine/format.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/format/CPlvPgnCtx.h"
#include "engine/layout/CPlvMappingTask.h"
#include "engine/model/tree/CPlvBranchRectCache.h"
#include "engine/model/tree/CPlvNeuronTree.h"
#include "foundation/CKwzRect.h"

class CKwzLineSegBuf;
class CKwzPara;
class CPlvGrowthMappingCtx;
class CPlvLineSegBuf;
class CPlvPara;
class CPlvShapeObject;
class CPlvShapePlacement;
class CPlvSoma;
class CPlvNerve;
class CPlvNeuron;
struct PLVMAPPINGDATANEURON;
class IPlvViewContainer;
class IPresentContext;
class IPresentCanvas;

// Request flags of a map layout run: lay out the whole map, or only ask whether a layout
// is pending.
inline constexpr uint32_t PLVMAPPING_WHOLE = 0x2;
inline constexpr uint32_t PLVMAPPING_ASK_ONLY = 0x100;

// Flags of the branch-shifting walks.
inline constexpr uint8_t PLVSHIFT_CALLOUTS = 0x02;
inline constexpr uint8_t PLVSHIFT_BOUNDARY = 0x04;
inline constexpr uint8_t PLVSHIFT_SKIP_LEADING_CALLOUT = 0x20;
inline constexpr uint8_t PLVSHIFT_END_FIBER_ONLY = 0x40;
inline constexpr uint8_t PLVSHIFT_PLACE_CALLOUTS = 0x80;

// Bits of the sheet's show/hide word the layout reads.
inline constexpr uint32_t PLVSHOWHIDE_CALLOUTS = 1u << 29;
inline constexpr uint32_t PLVSHOWHIDE_FLOATING = 1u << 30;
inline constexpr uint32_t PLVSHOWHIDE_BOUNDARIES = 1u << 31;

// Whether a paragraph holds nothing but the shape object (and object controls that are
// no content): a paragraph anchoring a floating shape that fills its band then keeps a
// line of width 0 instead of moving below the shape.
bool PlvIsParaShapeOnly(const CPlvList* list, const CPlvPara* para, const CPlvShapeObject* shape);

// What measuring a filled segment finds and what its alignment adds: the range of its
// text without trailing spaces, its widths, its spaces and character gaps (overall and
// after the last tab), the smallest space, the extras and the text offset.
struct PLVSEGMETRICS {
    uint32_t first = 0;
    uint32_t end = 0;
    uint32_t rangeEnd = 0;
    uint32_t rangeBegin = 0;
    int64_t contentWidth = 0;
    int64_t totalWidth = 0;
    int32_t spaces = 0;
    int32_t spacesInRange = 0;
    int32_t gaps = 0;
    int32_t gapsInRange = 0;
    int32_t smallestSpace = 0;
    int32_t spaceExtra = 0;
    int32_t gapExtra = 0;
    int32_t hyphenWidth = 0;
    int64_t textOffset = 0;
};

// Codes passed between the steps of the page loop.
inline constexpr int PLVPAGE_FAILED = -1;
inline constexpr int PLVPAGE_NEXT = 0;
inline constexpr int PLVPAGE_END = 1;
inline constexpr int PLVPAGE_TARGET = 2;
inline constexpr int PLVPAGE_NO_FIT = 3;
inline constexpr int PLVPAGE_RERUN = 130;
inline constexpr int PLVPAGE_NEW_DIVISION = 132;
inline constexpr int PLVPAGE_NEXT_PAGE = 512;

// Break flags of the paragraph after a division's text.
inline constexpr uint32_t PLVBREAK_TEXT_END = 131;
inline constexpr uint32_t PLVBREAK_DIVISION = 0x800;

// Request flags of a text run.
inline constexpr uint32_t PLVREQ_MULTI_PAGE = 0x2;
inline constexpr uint32_t PLVREQ_NO_FIT_STOPS = 0x8;
inline constexpr uint32_t PLVREQ_NOTES_DROP_TARGET = 0x20;
inline constexpr uint32_t PLVREQ_ASK_ONLY = 0x100;

// Every layout kind of shape, for the shapes a column places with its lines.
inline constexpr int PLVSHAPEKIND_ANY = -1;

// The target of a run that has none.
inline constexpr uint32_t PLVTARGET_NONE = 0xFFFFFFFFu;

class CPlvFormatter : public CPlvPgnCtx {
public:
    // Layout reads the tree; only the tree itself edits its nodes.
    using node_type = const CPlvNeuronTreeT::node_type;

    CPlvFormatter() = default;
    explicit CPlvFormatter(CPlvList* list) { m_list = list; }
    explicit CPlvFormatter(CPlvNerve* nerve) { m_nerve = nerve; }
    ~CPlvFormatter() override = default;

    CPlvList* _GetList() const { return m_list; }
    void _SetList(CPlvList* list) { m_list = list; }
    void _SetNerve(CPlvNerve* nerve) { m_nerve = nerve; }

    // ---- Line segments and obstacles (CPlvFormatterSegments.cpp) --------------------------
    // Fills the segment table with the free extents of the line's band (relative to the
    // column's begin), moving the band below obstacles that leave no room; sets the column
    // text height where the line starts and the next obstacle end. False when a shape's
    // wrap test fails.
    bool _CalcLineSegments(CPlvPara* para, uint32_t line, int32_t height);
    // The left and right text edges of a line of para in the current column: the column
    // less the paragraph's margins, never narrower than the narrowest line.
    void _GetTextEdges(const CPlvPara* para, int32_t* left, int32_t* right) const;
    // Moves an already broken line to where it now starts when its extents are unchanged:
    // 1 the line must be broken again, 0 it was moved (or it has no room in this column:
    // line status 2), -1 the extents could not be computed.
    int _RepositionLine(CPlvPara* para, uint32_t line);
    // Whether the stored segments of the line differ from the segment table.
    bool _IsLineSegChanged(const CPlvPara* para, uint32_t line) const;

    // ---- Line breaking (CPlvFormatterLine.cpp) ------------------------------------------------
    // Breaks one line of the paragraph into its segments and gives them their vertical
    // metrics and alignment. keep asks to keep the stored band when the height estimate
    // equals it. False when segments could not be computed or stored.
    bool _FormatLine(CPlvPara* para, uint32_t line, bool keep);
    // The height the line will need, from the characters that can go on it; sets the line
    // end estimate.
    int32_t _EstimateLineHeight();
    // Fills one segment from the text position; onlyChance forces the first character in.
    bool _FormatSegment(CPlvLineSegBuf* seg, bool onlyChance);
    // Takes the next run of characters that are not white space, breaking the line where
    // the run overflows.
    void _FitChars(std::vector<int32_t>& scratch);
    // Takes the white space after a run: spaces, the fixed-width space, tabs, line ends.
    void _FitWhiteSpace();
    // Where to break before the overflowing character a: a word start, a hyphenation
    // point or the start of a non-Latin run, else a itself.
    uint32_t _FindBreakPos(uint32_t a, const std::vector<int32_t>& scratch, int32_t limit);

    // ---- Tabs, alignment and justification (CPlvFormatterAlign.cpp) --------------------------
    // Settles the pending tab's width at the stop of the paragraph's tab definition; when
    // not final only a left tab is settled. False when it stays pending.
    bool _ResolveTab(bool final);
    // Measures a filled segment and writes its advances and positions with letter spacing,
    // alignment and compression; textOffset receives its text offset. False when the
    // segment cannot be measured.
    bool _AlignSegment(CPlvList* list, CPlvPara* para, CPlvLineSegBuf* seg, int32_t* textOffset);
    // The advance of every cell of [first, end); false when a character cannot be
    // measured.
    bool _MeasureSegment(IPresentContext* context, CPlvList* list, CPlvPara* para, uint32_t first, uint32_t end,
                         std::vector<int32_t>& advance);
    // The metrics of the measured segment; position receives each cell's advance with
    // its letter spacing.
    void _CalcSegmentMetrics(CPlvPara* para, uint32_t first, uint32_t end, CPlvLineSegBuf* seg, PLVSEGMETRICS& metrics,
                             const std::vector<int32_t>& advance, std::vector<int32_t>& position);
    // The indentation the segment takes and its heading's width.
    int64_t _GetTextOffset(IPresentContext* context, CPlvList* list, CPlvPara* para, const CPlvLineSegBuf* seg) const;
    // The extras and alignment shift that fit the segment's text to its width.
    void _CalcAlignment(CPlvList* list, CPlvPara* para, const CPlvLineSegBuf* seg, PLVSEGMETRICS& metrics);

    // ---- Page loop (CPlvFormatterPage.cpp) ---------------------------------------------------
    // Whether the bound list is due and where its run starts: 1 nothing to do, 0 run the
    // page loop, -1 the start failed.
    int _PrepareFormatting();
    // Drops the list's pages from the page on and binds the run to start there.
    bool _StartFormatting(uint32_t page);
    // Takes up the text where the page before the current one ended.
    bool _ResumeAtPage();
    // Queues, as carried shapes, the next placement of every shape of the list that was
    // anchored on an earlier page and is not yet placed in full; false when a placement
    // cannot be made or queued.
    bool _QueueContinuedShapes();
    // The column whose carried list takes a shape's placement: the column of the cell a
    // local shape of a grid is anchored in, else 0.
    int32_t _GetShapeColumn(CPlvShapeObject* shape) const;
    // The column definition of the paragraph's division and lists sized to its columns.
    bool _InitDivision(CKwzPara* para);
    // The division of the paragraph starts: its columns take their first text.
    bool _InitTextLists(CKwzPara* para, int kind);
    // Lays out pages until the text ends, the target is reached or a step fails; the
    // list records which pages are valid. The codes are those of PLVPAGE_*.
    int _Paginate(bool fromCache);
    // The page a run stopped on before finishing it is dropped: its placed shapes and
    // those waiting in the working lists are no longer anchored from it.
    void _DropUnfinishedPage();
    int _FormatPage(bool rerun);
    bool _BeginPage(bool rerun);
    void _ResetPageLayout();
    bool _NextPage();
    bool _IsTargetReached() const;
    // The target test of a new page that starts in grid columns: every column stands in
    // its own cell.
    bool _IsGridTargetReached() const;

    // ---- Notes at the foot of the page (CPlvFormatterNotes.cpp) -----------------------------
    // Collects the notes of the list's map in map order; the first becomes current.
    void _CollectNotes();
    // Collects the notes of the node's children; a collapsed level stops at its first
    // ordinary topic. False when memory runs out.
    bool _CollectNotesOfTree(node_type* node, int childState);
    // Fills the current page's note area with what fits of the pending notes; false when
    // a note's text could not be laid out.
    bool _PlaceNotes();
    // 1 the note is complete, 0 the page is full (or the note goes on), -1 failure.
    int _PlaceNote(uint32_t column);

    // ---- Shapes anchored in lines (CPlvFormatterShapes.cpp) ---------------------------------
    // Places the shapes of the layout kind (PLVSHAPEKIND_ANY: every kind) anchored in the
    // line, those of kinds 0 and 1 only while not yet anchored to a page: 0 all placed,
    // -1 failure, or PLVPAGE_RERUN / PLVPAGE_NEXT_PAGE from a floating shape.
    int _PlaceLineShapes(CPlvPara* para, uint32_t line, int kind);
    // The pen position before the character of the line on the page, across the column,
    // and the line's segment that holds it (null for a line without segments).
    const CKwzLineSegBuf* _GetInlineHorzPos(const CPlvPara* para, uint32_t line, uint32_t index, int64_t* x) const;
    // On the line's baseline at the character's pen position.
    bool _PlaceInlineShape(CPlvShapePlacement* placement, CPlvPara* para, uint32_t line, uint32_t index);
    // 0, -1, PLVPAGE_RERUN or PLVPAGE_NEXT_PAGE (then waiting in the working lists).
    int _PlaceFloatingShape(CPlvShapePlacement* placement, CPlvPara* para, uint32_t line, bool resume);
    // 0 placed, PLVPAGE_NEXT_PAGE when it does not fit this page.
    int _CalcShapePos(CPlvShapePlacement* placement, bool resume);
    int32_t _GetShapeHorzRoom(const CPlvShapePlacement* placement) const;
    // Moves a shape that flows with its paragraph below the earlier-anchored shapes it
    // collides with; PLVPAGE_NEXT_PAGE when it then leaves the page.
    int _AvoidShapeCollision(CPlvShapePlacement* placement);
    // 0 place here, PLVPAGE_RERUN lay the page out again, PLVPAGE_NEXT_PAGE wait.
    int _CheckShapeBehindText(CPlvShapePlacement* placement, bool keep);
    void _WithdrawLineShapes(CPlvPara* para, uint32_t line);
    void _WithdrawShape(CPlvShapeObject* shape);
    // The local and unwrapped shapes anchored from the position on (all without one).
    void _WithdrawShapesFrom(const CKwzParaPos* pos);
    bool _PlaceDeferredShapes(bool page);
    // Measures the line's shapes treated as characters again; true when a width changed.
    bool _RefreshInlineShapes(CPlvPara* para, uint32_t line);

    // ---- Columns (CPlvFormatterColumn.cpp) --------------------------------------------------
    // Lays the lines of the current column out from its text position until one no longer
    // fits, the division or the text ends, or the stop paragraph is reached.
    int _FormatColumn(CKwzPara* stop);
    // Whether the paragraph starts a cell of the grid being laid out (a column break),
    // where the column before it ends.
    bool _IsCellStart(const CKwzPara* para) const;

    // ---- Divisions, end of page, balancing (CPlvFormatterDivision.cpp) ----------------------
    bool _BeginDivision();
    using CPlvValidateCtx::_SetColumn;
    // Makes column i of the current division current, with its edges on the page.
    bool _SetColumn(uint32_t column);
    // What follows the columns of a division: PLVPAGE_NEXT, PLVPAGE_END, PLVPAGE_RERUN,
    // PLVPAGE_NEW_DIVISION or PLVPAGE_FAILED.
    int _EndPage();
    // PLVBREAK_TEXT_END for the head paragraph, PLVBREAK_DIVISION for a division break
    // in a list that may hold columns, else 0.
    uint32_t _GetParaBreakFlags(const CKwzPara* para) const;
    bool _CanBalanceColumns() const;
    bool _ColumnsOverflowPage() const;
    // Lays the division's columns out again under a height limit that starts at their
    // average height and grows by 1000 until the text fits.
    bool _BalanceColumns();
    // Whether the next division may start on the page: not past the page's last
    // division; then, without another page, always; not while shapes wait for a column;
    // else when the division's columns end on the page.
    bool _DivisionFits() const;
    bool _NextDivision();
    bool _StartDivisionAt(CKwzPara* para) { return _InitTextLists(para, 1); }
    // The tallest column of the current division.
    int32_t _GetDivisionHeight() const;

    // ---- Layout driver (PlvMapFormatting.cpp) ------------------------------------------
    // Lays the bound map out in every view: 1 done, 2 or 3 when measuring asks for another
    // run, -1 on failure; the invalid-map mark follows the answer.
    int _MapFormattingViews();
    // The layout of the current view, then its update.
    void _MapFormattingView();
    // The growth mapping of the whole map for the current view.
    void _GrowthMappingView();
    // 1 when neither the map nor the start topic needs layout, else 0.
    int _IsMappingUpToDate();
    // Sizes every changed topic before the views are laid out; 1 when the views may run,
    // -1 when an item could not be laid out (its topic and the map stay invalid).
    int _MeasureNeurons(int resume);
    // The central topic at the map's origin, styled by no master.
    void _ResetHeadNeuron(CPlvNeuron* head);
    // The steps after the growth mapping of a view, and the view's update.
    void _ResolveTouchMapping();
    void _ResolveTouchSnapping();
    void _FinishMapping();
    void _UpdateView();

    // ---- Topic box measurement (CPlvFormatterMeasure.cpp) ---------------------------------
    // Binds the run to the start topic's map: its page, its sheet's show/hide word; with
    // skip nothing is done.
    bool _InitMeasure(bool skip);
    bool _BeginMeasure(bool resume) { return _InitMeasure(resume); }
    // Notes a touch-mapped topic (unless keep) and counts the current topic's items.
    bool _SetMeasureNeuron(bool keep);
    bool _BeginNeuron(bool keep) { return _SetMeasureNeuron(keep); }
    bool _SetMeasureSoma(int32_t index);
    bool _SetCurrentSoma(int32_t index) { return _SetMeasureSoma(index); }
    // Lays the current item out for view 0 at the default width limit and moves its
    // placement to (0, 0); false when the item could not be laid out.
    bool _FormatCurrentSoma();
    int _ResetSomaPlacement(CPlvSoma* soma);
    // Brings the current topic's rectangles and drawn size up to date and places its
    // items in every map view; 1.
    int _MeasureNeuron();
    // Places the current topic's items around its box for the current view; 1.
    int _PlaceNeuronSomas();
    // What a measuring of the whole map is taken for: the map, the show/hide word and the
    // canvases of the map views in order. The measurements the map keeps serve a run
    // only for what they were taken for.
    struct MeasureBasis {
        const CPlvNerve* nerve = nullptr;
        uint32_t showHide = 0;
        std::vector<IPresentCanvas*> canvases;

        bool operator==(const MeasureBasis&) const = default;
    };
    MeasureBasis _GetMeasureBasis() const;
    // Ends what a measuring of the whole map began with a sketch pending: once every view
    // has made its sketch in the same run, the topics lose the marks the measuring left
    // them and the map keeps its measurements, as after a run without a pending sketch.
    void _KeepMeasuresOnceSketched();

    // ---- Directions and dispatch (CPlvFormatterGrowth.cpp) -------------------------------
    // The direction a child takes inside the context: its own, or the context's, with a
    // split side resolved by the half being laid out.
    uint32_t _GetChildGrowthDir(const CPlvGrowthMappingCtx& ctx, const CPlvNeuron* child) const;
    // Runs the pass of the context's direction; an unknown direction runs none. The
    // passes and the steps between them are awaited by the pass that encloses them, or
    // run with _Run where a run starts.
    CPlvMappingTask _GrowthMapping(CPlvGrowthMappingCtx& ctx);
    // Ties a sub-branch of another direction to its topic: the quadrant and anchor point
    // it must keep to; false (quadrant 0) when none applies.
    bool _GetBranchShift(CPlvGrowthMappingCtx& sub, uint32_t outerDirection, uint32_t outerSide, CPlvNeuron* child,
                         const CKwzRect& rect, bool addLocalOffsets);
    // The passes of the four families; the layout of each family overrides nothing here
    // yet, so a pass places nothing.
    virtual CPlvMappingTask _MapSplitMapping(CPlvGrowthMappingCtx& ctx);
    virtual CPlvMappingTask _MapSideMapping(CPlvGrowthMappingCtx& ctx);
    virtual CPlvMappingTask _TreeMapping(CPlvGrowthMappingCtx& ctx);
    virtual CPlvMappingTask _ClassMapping(CPlvGrowthMappingCtx& ctx);
    virtual CPlvMappingTask _OrgChartSplitMapping(CPlvGrowthMappingCtx& ctx);
    virtual CPlvMappingTask _OrgChartMapping(CPlvGrowthMappingCtx& ctx);
    // Places the callouts attached to a topic's items (mode 6 after a move by shift).
    virtual void _MapNeuronCallouts(CPlvNeuron* topic, int mode, const CKwzPoint* shift);

    // ---- Branch shifting and extents (CPlvFormatterShift.cpp) ----------------------------
    // Moves the children of the node and their branches (see PLVSHIFT_*); a stop topic
    // filters the topic children, a rect grows with every moved topic along the side.
    void _ShiftChildNeurons(const CKwzPoint& shift, node_type* node, CPlvNeuron* stop, uint32_t stopFlags,
                            uint8_t flags, CKwzRect* rect, uint32_t side);
    // Moves the node's topic (with non-zero flags) and then its children.
    void _ShiftNeuronBranch(const CKwzPoint& shift, node_type* node, uint8_t flags);
    // Moves the topic children of the node with their branches, not the floating or
    // callout children.
    void _ShiftNeuronChildren(const CKwzPoint& shift, node_type* node, CKwzRect* rect, uint32_t side);
    // Moves each leading callout child of the node with its branch.
    void _ShiftLeadingCallouts(const CKwzPoint& shift, node_type* node, uint8_t flags);
    // Moves a callout's branch together with the callouts it comments on, up to the
    // first topic that is no callout (never the central topic).
    void _ShiftCalloutChain(const CKwzPoint& shift, node_type* node, bool withSubtree);
    // which: bit 1 the parent's end points (0 and 1), bit 2 the topic's end (2 and 3).
    void _ShiftFiberPts(CPlvNeuron* topic, int64_t dx, int64_t dy, int which);
    void _ShiftChildFiberPts(node_type* node, int64_t dx, int64_t dy, int which);
    void _ShiftCollapsePts(node_type* node, int64_t dx, int64_t dy);
    void _ShiftCalloutTailPt(CPlvNeuron* topic, const CKwzPoint& shift);
    void _ShiftBoundaryPts(const CKwzPoint& shift, CPlvNeuron* topic);
    // Grows the rect's bottom (sides below 3) or right edge to the topic's outer box.
    void _ExtendBranchRect(CPlvNeuron* topic, CKwzRect* rect, uint32_t side);
    // Grows the rect by the topic's boundary callout and its branch.
    void _ExtendByBoundaryCallout(CPlvNeuron* topic, uint32_t side, CKwzRect* rect);
    // The topic children of the node that the stop filter lets through.
    uint32_t _GetNodeCount(node_type* node, CPlvNeuron* stop, uint32_t stopFlags);
    // The first child of the node when it is a callout (its topic, or its node).
    CPlvNeuron* _GetFirstCalloutNeuron(node_type* node);
    node_type* _GetFirstCalloutNode(node_type* node);
    // The largest node offset, per axis, of the callouts of the topic's boundaries.
    CKwzPoint _GetCalloutNodeOffset(CPlvNeuron* topic);

    // ---- Sub-branches and quadrants (CPlvFormatterSubBranch.cpp) -------------------------
    // Lays out the children of one child topic in their own direction; may write the
    // shift the caller adds to the topic itself.
    CPlvMappingTask _MapSubBranch(CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic, node_type* node, CKwzRect* rect,
                                  CKwzPoint* shiftPt, CKwzPoint* outShift);
    CPlvMappingTask _PrepareGrowthMapping(CPlvGrowthMappingCtx& ctx);
    CKwzPoint _GetQuadrantShift(CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* topic, node_type* node);
    bool _SetCalloutColumnQuadrant(CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* callout, node_type* owner);
    bool _SetCalloutQuadrant(CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* owner, CPlvNeuron* callout);
    CKwzPoint _GetBranchOverlap(CPlvGrowthMappingCtx& ctx, node_type* node);
    CKwzPoint _GetNeuronOverlap(CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic);
    CKwzPoint _GetNeuronOverlapHorz(CPlvGrowthMappingCtx& ctx, CPlvNeuron* topic);
    void _ArrangeLeadingCallouts(CPlvGrowthMappingCtx& ctx, CPlvNeuron* callout, node_type* owner, uint32_t side,
                                 CPlvNeuron* ownerTopic, CKwzRect* rect, CKwzPoint* outShift);
    void _ArrangeFloatingCallout(CPlvGrowthMappingCtx& ctx, CPlvNeuron* callout, node_type* node, uint32_t side,
                                 CKwzPoint* outShift);

    // ---- Branch lines and collapse buttons (CPlvFormatterFiber.cpp) ----------------------
    // The four branch-line points of a child (stored, or copied to out); false in a
    // prepare run, for floating and callout children, and without a parent.
    bool _CalcFiberPts(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, CPlvNeuron* parent, CKwzPoint* out,
                       int side);
    void _CalcCollapsePts(const CPlvGrowthMappingCtx& ctx, node_type* node);
    void _CalcChildFiberPts(const CPlvGrowthMappingCtx& ctx, node_type* node);
    void _SpreadFiberStarts(const CPlvGrowthMappingCtx& ctx, node_type* node);
    void _FinishSideNeuron(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, CPlvNeuron* parent, node_type* node,
                           uint32_t side);
    void _FinishOrgChartNeuron(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* child, CPlvNeuron* parent, node_type* node,
                               uint32_t side);
    void _GetSplitSideOffset(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* topic, const CKwzRect& rect,
                             int32_t* value);
    void _GetSplitSideOffsetVert(const CPlvGrowthMappingCtx& ctx, uint32_t side, CPlvNeuron* topic,
                                 const CKwzRect& rect, int32_t* value);

    // ---- Callouts beside their owner (CPlvFormatterCallout.cpp) --------------------------
    void _PlaceCalloutNeuron(CPlvGrowthMappingCtx& ctx, CPlvNeuron* owner, uint32_t side, CPlvNeuron* callout,
                             CKwzPoint* outShift);
    // Stores the callout's tail point, and gives it to the callouts before it in the
    // sequence.
    void _CalcCalloutTailPt(CPlvNeuron* callout, CPlvNeuron* owner, node_type* sequence, bool prepare,
                            const CKwzPoint* ownerShift);
    void _CalcLeadingCalloutTails(CPlvNeuron* owner, node_type* sequence, bool prepare, const CKwzPoint* ownerShift);
    void _AlignLeadingCallouts(const CPlvGrowthMappingCtx& ctx, node_type* node, const CKwzPoint& shift, bool keepAll);
    bool _IsCalloutNarrower(const CPlvGrowthMappingCtx& ctx, CPlvNeuron* owner, CPlvNeuron* callout,
                            node_type* calloutNode);

    // ---- Boundaries and summaries (CPlvFormatterBoundary.cpp) ----------------------------
    // Lays out the topic's boundary for the current view.
    void _MapBoundary(CPlvNeuron* topic, node_type* node, uint32_t side);
    // Appends the points a boundary encloses of the node's children and their branches.
    void _CollectBoundaryPoints(std::vector<CKwzPoint>& points, node_type* node, uint32_t flags, int64_t extra);
    CKwzRect _GetChildrenRect(CKwzRect* out, node_type* node, uint32_t flags);
    // The rectangle of the topic's boundary callout and its branch; false without one.
    bool _GetBoundaryCalloutRect(CPlvNeuron* topic, CKwzRect* out);

    // ---- Helpers of the steps -------------------------------------------------------------
    // The node of a topic in the bound map; null when absent.
    node_type* _FindNode(const CPlvNeuron* topic) const;
    // The topic's layout result for the current view; null when it has none.
    PLVMAPPINGDATANEURON* _GetResult(CPlvNeuron* topic) const;
    // Adds the shift to the topic's layout offsets.
    void _MoveNeuron(CPlvNeuron* topic, const CKwzPoint& shift, node_type* node = nullptr) const;
    bool _IsCalloutsHidden() const { return (m_showHide & PLVSHOWHIDE_CALLOUTS) != 0; }

    // ---- Helpers of text formatting ---------------------------------------------------------
    // Aims the width cache at a position of the current paragraph.
    void _ResetWidthCache(uint32_t index);
    // The widest the current segment's text may run from its start.
    int32_t _GetFitLimit() const;
    // The letter spacing of a character of the width at the index.
    int32_t _GetLetterSpacing(uint32_t index, int32_t width) const;
    // The list's line wrap setting.
    uint32_t _GetListWrapMode() const;

    // The text run came from the formatter cache (not a sheet's own formatter).
    bool m_fromCache = false;
    // The pen positions of the run being fitted, kept for the whole run of the formatter.
    std::vector<int32_t> m_scratch;

    // ---- State of a layout run (the map being laid out is m_nerve) -------------------------
    CPlvNeuron* m_startNeuron = nullptr;
    // The topic being measured, its item count, the current item and its index.
    CPlvNeuron* m_curNeuron = nullptr;
    int32_t m_somaCount = 0;
    int32_t m_somaIndex = 0;
    CPlvSoma* m_curSoma = nullptr;
    // The caller's count, kept for the text-formatting steps.
    int32_t m_count = 0;
    // The topics that changed, or null.
    void* m_idArray = nullptr;
    IPlvViewContainer* m_viewContainer = nullptr;
    // The view being laid out; -1 outside a run.
    int32_t m_viewIndex = -1;
    IPresentCanvas* m_canvas = nullptr;
    // The children of the central topic; null when it has none.
    node_type* m_mainBranches = nullptr;
    // A topic asked for touch mapping while measuring; consumed by view 0.
    uint8_t m_touchMapping = 0;
    uint32_t m_showHide = 0;
    // What the last measuring of the whole map was taken for.
    MeasureBasis m_measuredFor;
    // The topics a measuring of the whole map left marked because a sketch was pending,
    // each with its marks then; empty outside such a run.
    std::vector<std::pair<CPlvNeuron*, uint32_t>> m_marksBeforeSketch;
    // The page the text-formatting steps validate.
    int32_t m_curPage = 0;
    // A run is in progress.
    bool m_running = false;
    // The branch rectangles measured while the growth passes of one view run; every
    // change of a layout offset is told to it (mutable: moving a topic is a const step).
    mutable CPlvBranchRectCache m_branchRects;
};
