// The grid settings of a view: whether the grid is shown, how points snap to it (not at
// all, within a capture range of its lines, or to the nearest grid point), its spacing,
// origin and capture ranges, and whether dragged topics align with their siblings. They
// snap the points the pointer moves and ask the host to draw the grid lines when the
// view is painted. Views keep them for their own life; documents do not store them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/styles/IPlvAlignNeuronSite.h"
#include "engine/styles/grid/IPlvGridInfo.h"
#include "foundation/CKwzRect.h"

class CKwzParameterSet;
class IPlvGridView;
class IPresentContext;

// Snapping methods.
inline constexpr uint32_t PLVGRID_SNAP_NONE = 0;
inline constexpr uint32_t PLVGRID_SNAP_RANGE = 1;
inline constexpr uint32_t PLVGRID_SNAP_NEAREST = 2;

// Where a dragged topic falls among its siblings: nowhere to align with, before the
// first of a pair, between the two, after the second.
inline constexpr uint32_t PLVALIGN_NONE = 0;
inline constexpr uint32_t PLVALIGN_BEFORE = 1;
inline constexpr uint32_t PLVALIGN_BETWEEN = 2;
inline constexpr uint32_t PLVALIGN_AFTER = 3;

// Parameter items of the settings.
enum PLVGRIDITEMID : uint32_t {
    PLVGRID_METHOD = 0x4000,
    PLVGRID_HORZ_ALIGN,
    PLVGRID_VERT_ALIGN,
    PLVGRID_TYPE,
    PLVGRID_HORZ_SPAN,
    PLVGRID_VERT_SPAN,
    PLVGRID_HORZ_RANGE,
    PLVGRID_VERT_RANGE,
    PLVGRID_SHOW,
    PLVGRID_ZORDER,
    PLVGRID_VIEW_LINE,
    PLVGRID_NEURON_ALIGN,
};

// What the parameter set exchanges. Flags: bits 0-1 method, 4-5 type, 6-7 z-order, 8
// shown, 9-10 view line, 11 initialised, 12 topic align. Lengths in engine units.
struct PLVGRIDINFOPROPS {
    uint32_t flags = 0;
    int32_t horzAlign = 0;
    int32_t vertAlign = 0;
    int32_t horzSpan = 0;
    int32_t vertSpan = 0;
    int32_t horzRange = 0;
    int32_t vertRange = 0;
};

class CPlvGridInfo : public IPlvGridInfo {
public:
    // The default settings, not yet marked initialised.
    explicit CPlvGridInfo(IPlvGridView* view);
    CPlvGridInfo(const CPlvGridInfo&) = delete;
    CPlvGridInfo& operator=(const CPlvGridInfo&) = delete;
    ~CPlvGridInfo() override = default;

    // Held by its view: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    bool GetParameterSet(IKwzParameterSet* set) override;
    bool SetParameterSet(IKwzParameterSet* set) override;
    bool IsShown() override { return _GetShow() != 0; }

    bool _GetParameterSet(CKwzParameterSet& set);
    bool _SetParameterSet(CKwzParameterSet& set);

    // Snapping to the nearest grid point with spans of 5 mm and capture ranges of 2 mm,
    // the grid hidden, topic alignment on; marks the settings initialised.
    void _SetDefault();

    uint32_t _GetMethod() const { return Bits(0, 2); }
    uint32_t _GetType() const { return Bits(4, 2); }
    uint32_t _GetZOrder() const { return Bits(6, 2); }
    uint32_t _GetShow() const { return Bits(8, 1); }
    uint32_t _GetViewLine() const { return Bits(9, 2); }
    uint32_t _GetInitialized() const { return Bits(11, 1); }
    uint32_t _GetNeuronAlign() const { return Bits(12, 1); }
    int32_t _GetHorzAlign() const { return m_props.horzAlign; }
    int32_t _GetVertAlign() const { return m_props.vertAlign; }
    int32_t _GetHorzSpan() const { return m_props.horzSpan; }
    int32_t _GetVertSpan() const { return m_props.vertSpan; }
    int32_t _GetHorzRange() const { return m_props.horzRange; }
    int32_t _GetVertRange() const { return m_props.vertRange; }

    // The bit-field setters keep the low bits of their argument. A view line of 3 has no
    // meaning and is refused, as are spans of 0 or less: the previous value stays.
    void _SetMethod(uint32_t value) { SetBits(0, 2, value); }
    void _SetType(uint32_t value) { SetBits(4, 2, value); }
    void _SetZOrder(uint32_t value) { SetBits(6, 2, value); }
    void _SetShow(uint32_t value) { SetBits(8, 1, value); }
    void _SetViewLine(uint32_t value);
    void _SetInitialized(uint32_t value) { SetBits(11, 1, value); }
    void _SetNeuronAlign(uint32_t value) { SetBits(12, 1, value); }
    void _SetHorzAlign(int32_t value) { m_props.horzAlign = value; }
    void _SetVertAlign(int32_t value) { m_props.vertAlign = value; }
    void _SetHorzSpan(int32_t value);
    void _SetVertSpan(int32_t value);
    void _SetHorzRange(int32_t value) { m_props.horzRange = value; }
    void _SetVertRange(int32_t value) { m_props.vertRange = value; }

    // Moves a point (an absolute view offset) to the grid by the snapping method; answers
    // true.
    bool _SnapToGrid(IPlvGridView* view, CKwzPoint& point);
    // Asks the host to draw the grid lines of the view scrolled to (x, y) over the page
    // of its map, when the grid is shown and its lines would lie at least 4 device units
    // apart; answers true.
    bool _DrawGridLines(IPresentContext* context, IPlvGridView* view, int32_t x, int32_t y);

    // Aligns a dragged topic with the topics of the view that become its siblings.
    // point is the proposed top-left of the topic; with asChild, topic is the one the
    // dragged topics go under and size (may be null) their extent. Each axis takes the
    // smallest signed correction of at most 1000 units that lines an edge up with a
    // sibling's or repeats the gap between the siblings next to the point. kind (may be
    // null) receives the placement applied; true when the point moved.
    static bool _AlignNeuron(IPlvGridView* view, CPlvNeuron* topic, CKwzPoint& point, bool asChild,
                             const CKwzSize* size, uint32_t* kind);
    // The placement of point among the siblings in list (PLVALIGN_*) and the pair of
    // siblings it falls before, between or after.
    static uint32_t _FindAlignSiblings(IPlvGridView* view, CPlvNeuron* topic, const CKwzPoint& point, bool asChild,
                                       const std::vector<PLVALIGNNEURON>& list,
                                       std::array<const PLVALIGNNEURON*, 2>& pair);

private:
    uint32_t Bits(unsigned pos, unsigned width) const { return (m_props.flags >> pos) & ((1u << width) - 1); }
    void SetBits(unsigned pos, unsigned width, uint32_t value)
    {
        const uint32_t mask = ((1u << width) - 1) << pos;
        m_props.flags = (m_props.flags & ~mask) | ((value << pos) & mask);
    }

    PLVGRIDINFOPROPS m_props;
    IPlvGridView* m_view;
};
