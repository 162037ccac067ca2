#include "engine/styles/grid/CPlvGridInfo.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "drawing/IPresentContext.h"
#include "engine/shell/FrameApiDrawGridLines.h"
#include "engine/view/IPlvGridView.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/KwzParamExchange.h"

namespace {

using PROPS = PLVGRIDINFOPROPS;
constexpr int64_t N = KWZ_PF_NONE;

// 5 mm and 2 mm.
constexpr int32_t kDefaultSpan = 1417;
constexpr int32_t kDefaultRange = 567;
// Major grid lines lie 20 mm apart; at most 20 minor steps fit between two of them.
constexpr int32_t kMajorInterval = 5669;
constexpr int32_t kMaxSteps = 20;
// Lines closer than this in device units are not drawn.
constexpr int32_t kMinDeviceSpan = 4;
constexpr uint32_t kFlagInitialized = 1u << 11;
constexpr uint32_t kFlagNeuronAlign = 1u << 12;
constexpr uint32_t kViewLineYOnly = 1;
constexpr uint32_t kViewLineXOnly = 2;

// A bit field of the flags with its accepted values.
constexpr KWZPARAMFIELD Flag(uint32_t id, uint8_t pos, uint8_t width, int64_t max)
{
    return {id, 0, offsetof(PROPS, flags), max, KWZ_PF_UINT32, pos, width, nullptr, nullptr};
}
// A length of any value.
constexpr KWZPARAMFIELD Length(uint32_t id, uint64_t offset)
{
    return {id, N, offset, N, KWZ_PF_LONG, KWZ_PF_NOBIT, 0, nullptr, nullptr};
}
// A span: snapping divides by it, so it must be positive.
constexpr KWZPARAMFIELD Span(uint32_t id, uint64_t offset)
{
    return {id, 1, offset, std::numeric_limits<int32_t>::max(), KWZ_PF_LONG, KWZ_PF_NOBIT, 0, nullptr, nullptr};
}

const KWZPARAMFIELD kGridTable[] = {
    Flag(PLVGRID_METHOD, 0, 2, 2),
    Flag(PLVGRID_TYPE, 4, 2, 1),
    Flag(PLVGRID_ZORDER, 6, 2, 1),
    Flag(PLVGRID_SHOW, 8, 1, 1),
    Flag(PLVGRID_VIEW_LINE, 9, 2, 2),
    Flag(PLVGRID_NEURON_ALIGN, 12, 1, 1),
    Length(PLVGRID_HORZ_ALIGN, offsetof(PROPS, horzAlign)),
    Length(PLVGRID_VERT_ALIGN, offsetof(PROPS, vertAlign)),
    Span(PLVGRID_HORZ_SPAN, offsetof(PROPS, horzSpan)),
    Span(PLVGRID_VERT_SPAN, offsetof(PROPS, vertSpan)),
    Length(PLVGRID_HORZ_RANGE, offsetof(PROPS, horzRange)),
    Length(PLVGRID_VERT_RANGE, offsetof(PROPS, vertRange)),
    {0, N, 0, N, KWZ_PF_END, KWZ_PF_NOBIT, 0, nullptr, nullptr},
};

// The distance of value above the grid line below it: 0 <= r < span.
int64_t Remainder(int64_t value, int64_t span)
{
    const int64_t r = value % span;
    return r < 0 ? r + span : r;
}

// Snapping by capture range, from the grid line below (r under it): the next line
// when the point is within range of it, back to where it was when it is out of range
// of both, else the lower line.
int64_t RangeStep(int64_t span, int64_t range, int64_t r)
{
    if (span <= range)
        return r > span / 2 ? span : 0;
    if (r > span - range)
        return span;
    return r > range ? r : 0;
}

}  // namespace

CPlvGridInfo::CPlvGridInfo(IPlvGridView* view) : m_view(view)
{
    _SetDefault();
    _SetInitialized(0);
}

PRESULT CPlvGridInfo::QueryInterface(const _GUID&, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return KWZ_E_NOINTERFACE;
}

bool CPlvGridInfo::GetParameterSet(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    return _GetParameterSet(wrapper);
}

bool CPlvGridInfo::SetParameterSet(IKwzParameterSet* set)
{
    CKwzParameterSet wrapper(set, true);
    return _SetParameterSet(wrapper);
}

bool CPlvGridInfo::_GetParameterSet(CKwzParameterSet& set)
{
    return KwzParamExchange(set, &m_props, kGridTable, true);
}

bool CPlvGridInfo::_SetParameterSet(CKwzParameterSet& set)
{
    const bool applied = KwzParamExchange(set, &m_props, kGridTable, false);
    _SetInitialized(1);
    if (m_view != nullptr)
        m_view->InvalidateRect(nullptr, true);
    return applied;
}

void CPlvGridInfo::_SetDefault()
{
    m_props = PLVGRIDINFOPROPS();
    m_props.flags = PLVGRID_SNAP_NEAREST | kFlagInitialized | kFlagNeuronAlign;
    m_props.horzSpan = kDefaultSpan;
    m_props.vertSpan = kDefaultSpan;
    m_props.horzRange = kDefaultRange;
    m_props.vertRange = kDefaultRange;
}

void CPlvGridInfo::_SetViewLine(uint32_t value)
{
    if ((value & 3) != 3)
        SetBits(9, 2, value);
}

void CPlvGridInfo::_SetHorzSpan(int32_t value)
{
    if (value > 0)
        m_props.horzSpan = value;
}

void CPlvGridInfo::_SetVertSpan(int32_t value)
{
    if (value > 0)
        m_props.vertSpan = value;
}

bool CPlvGridInfo::_SnapToGrid(IPlvGridView* view, CKwzPoint& point)
{
    const uint32_t method = _GetMethod();
    if (method == PLVGRID_SNAP_NONE || view == nullptr)
        return true;
    CKwzPoint p = point;
    int32_t band = 0;
    view->_AbsViewOffsetToViewOffset(p.x, p.y);
    if (!view->_FindViewLayout(band, p.x, p.y))
        return true;
    CKwzPoint origin(_GetHorzAlign(), _GetVertAlign());
    view->_ViewPosToAbsViewPos(origin.x, origin.y, true);
    const int64_t hs = _GetHorzSpan();
    const int64_t vs = _GetVertSpan();
    const int64_t rx = Remainder(p.x - origin.x, hs);
    const int64_t ry = Remainder(p.y - origin.y, vs);

    // With the grid shown as type 1, the view line restricts snapping to one direction.
    const bool oneWay = _GetShow() != 0 && _GetType() == 1;
    const bool xActive = !(oneWay && _GetViewLine() == kViewLineYOnly);
    const bool yActive = !(oneWay && _GetViewLine() == kViewLineXOnly);
    if (xActive)
        p.x -= rx;
    if (yActive)
        p.y -= ry;

    if (method == PLVGRID_SNAP_RANGE) {
        const int64_t hr = _GetHorzRange();
        const int64_t vr = _GetVertRange();
        // Out of range of every line: the point stays where it was given.
        if (hr < rx && rx < hs - hr && vr < ry && ry < vs - vr)
            return true;
        if (xActive)
            p.x += RangeStep(hs, hr, rx);
        if (yActive)
            p.y += RangeStep(vs, vr, ry);
    } else {
        if (xActive && rx > hs / 2)
            p.x += hs;
        if (yActive && ry > vs / 2)
            p.y += vs;
    }
    if (view->_PagePosToViewPos(band, p))
        point = p;
    return true;
}

bool CPlvGridInfo::_DrawGridLines(IPresentContext* context, IPlvGridView* view, int32_t x, int32_t y)
{
    if (_GetShow() == 0 || context == nullptr || view == nullptr)
        return true;
    int32_t spanX = _GetHorzSpan();
    int32_t spanY = _GetVertSpan();
    context->LogicalToDevice(&spanX, &spanY);
    if (spanX < kMinDeviceSpan || spanY < kMinDeviceSpan)
        return true;

    const int32_t steps = std::clamp(kMajorInterval / std::min(_GetHorzSpan(), _GetVertSpan()), 1, kMaxSteps);
    const int32_t step = kMajorInterval / steps;
    int32_t stepX = step;
    int32_t stepY = step;
    context->LogicalToDevice(&stepX, &stepY);
    const int64_t major = int64_t{stepX} * steps;
    // A major interval too small to draw (or beyond the device range) draws nothing.
    if (major <= 0 || major > std::numeric_limits<int32_t>::max())
        return true;

    int32_t width = 0;
    int32_t height = 0;
    view->_GetMapPageSize(width, height);
    int32_t originX = static_cast<int32_t>(int64_t{x} + _GetHorzAlign());
    int32_t originY = static_cast<int32_t>(int64_t{y} + _GetVertAlign());
    context->LogicalToDevice(&originX, &originY);
    context->LogicalToDevice(&width, &height);
    const CKwzRect client = view->GetClientRect();
    width = static_cast<int32_t>(std::min<int64_t>(width, client.right));
    height = static_cast<int32_t>(std::min<int64_t>(height, client.bottom));
    FrameApiDrawGridLines(context->GetNativeContext(), static_cast<int32_t>(Remainder(originX, major)),
                          static_cast<int32_t>(Remainder(originY, major)), width, height, stepX, stepY,
                          static_cast<int32_t>(major));
    return true;
}
