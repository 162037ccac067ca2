// How a topic measures itself from its items: the icon strips, the bound rectangle that
// its figure must take with the internal zone it leaves for the content, the rectangles
// text and layout work with, resizing and catalogue changes, the remembered sizes of
// the note states, and the operations on the local offset and growth side.
#include <algorithm>

#include "drawing/DiagramRecords.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/model/PlvPresentFacade.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/CPlvNervePos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/model/soma/CPlvCalloutConnect.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/tree/PlvBranchRect.h"
#include "engine/select/PlvNervePosValidate.h"
#include "engine/shell/IPlvEngineSite.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/KwzPlatform.h"
#include "foundation/UnionMaxRect.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {
// Slots of the cached rectangles.
enum RectSlot { kStripLeft, kStripRight, kBound, kTextAlign, kInternal, kExternal, kRectCount };

// Gaps of the measuring: between icons, beside a picture, at the end of a strip, below
// the note.
constexpr int64_t kIconGap = 200;
constexpr int64_t kStripLead = 100;
// Reserved between picture and text when the bound is measured; the text rectangle is moved off
// the picture by the smaller gap below.
constexpr int64_t kPictureGap = 400;
constexpr int64_t kTextPictureGap = 200;
constexpr int64_t kNoteGap = 200;
// The width or height the text keeps when the picture leaves it no room.
constexpr int64_t kTextMinimum = 100;
constexpr int64_t kNoteBottomGap = 100;
constexpr int64_t kInternalRightGap = 200;
// The smallest size _ResizeNeuron leaves, and the unrolled width of flag 4.
constexpr int32_t kMinTopicSize = 500;
constexpr int32_t kUnrolledWidth = 18000;
// Picture wraps and vertical alignments.
constexpr uint8_t kWrapLeft = 0;
constexpr uint8_t kWrapRight = 1;
constexpr uint8_t kWrapTop = 2;
constexpr uint8_t kAlignTop = 0;
constexpr uint8_t kAlignBottom = 2;
// Invalid-map flags of the zone's changes.
constexpr uint32_t kInvalidResize = 0x101;
constexpr uint32_t kInvalidZoneOffset = 0x105;
constexpr uint32_t kInvalidZoneSize = 0x107;
// What _ApplyInternalZone changed.
constexpr uint32_t kZoneOffsetChanged = 1;
constexpr uint32_t kZoneSizeChanged = 2;
// Growth sides.
constexpr uint8_t kSideNone = 255;

// The bit of the show/hide word and the kind mask of an item kind.
uint32_t KindBit(uint32_t ctrlID)
{
    // The low byte is a digit character: '3' gives 3 and so the bit 8. The mask keeps the shift
    // below 32, since a wider shift of a 32-bit value is undefined.
    return 1u << (((ctrlID & 0xFF) - '0') & 31u);
}

bool IsFieldStripKind(uint32_t ctrlID)
{
    // Notes share the right strip with these kinds but are tested apart, because a temporary note
    // must not count.
    return ctrlID == PLVCTRLID_LABEL || ctrlID == PLVCTRLID_BOOKMARK || ctrlID == PLVCTRLID_COMMENT ||
           ctrlID == PLVCTRLID_HYPERLINK || ctrlID == PLVCTRLID_ATTACHMENT;
}

CKwzSize SizeOf(const CKwzRect& rect)
{
    return CKwzSize(rect.Width(), rect.Height());
}
}  // namespace

// ---- Sizes ----------------------------------------------------------------------------------------

bool CPlvNeuron::_GetNoteUnrollWithEngineState() const
{
    return _GetNoteUnroll() && PlvIsEngineStateOff(PLVSITE_OPTION_NOTES_ROLLED);
}

// Files the current size under the note's state. A shown note overrides flags with 3 and updates
// both unrolled sizes; a hidden one updates the rolled size with flags 0, or else the parts its
// bits name: flags 6 store 18000 as the unrolled width and the given height.
void CPlvNeuron::_SetSizeByNoteState(int32_t width, int32_t height, uint32_t flags)
{
    const bool shown = _GetNoteUnrollWithEngineState();
    m_width = width;
    m_height = height;
    if (!shown && flags == 0) {
        m_rolledWidth = width;
        m_rolledHeight = height;
        return;
    }
    if (shown)
        flags = 3;
    if ((flags & 0x5) != 0)
        m_unrolledWidth = (flags & 0x4) != 0 ? kUnrolledWidth : width;
    if ((flags & 0x2) != 0)
        m_unrolledHeight = height;
}

void CPlvNeuron::_SetInternalZoneSize(int64_t cx, int64_t cy)
{
    // Margins larger than the given size would make the zone zero or negative, so each side is
    // held at 1 or more.
    m_internalZoneSize = CKwzSize(std::max<int64_t>(cx, 1), std::max<int64_t>(cy, 1));
}

// The stored zone size leaves the inside margins out. With applyMargins the given size includes
// them, so 1200 with a margin of 200 is kept as 1000.
void CPlvNeuron::_SetInnerSizeToInternalZoneSize(int64_t width, int64_t height, bool applyMargins)
{
    if (applyMargins) {
        width -= _CalcHorzInsideMargin();
        height -= _CalcVertInsideMargin();
    }
    _SetInternalZoneSize(width, height);
}

// Must mirror what _SetInnerSizeToInternalZoneSize does: a stored 1000 with a margin of 200 equals
// 1200 when withMargins is set.
bool CPlvNeuron::_CompareInternalZoneSize(int64_t width, int64_t height, bool withMargins) const
{
    int64_t cx = m_internalZoneSize.cx;
    int64_t cy = m_internalZoneSize.cy;
    if (withMargins) {
        cx += _CalcHorzInsideMargin();
        cy += _CalcVertInsideMargin();
    }
    return cx == width && cy == height;
}

// Kinds past the callout are measured as catalogue 1, whatever catalogue they carry.
uint32_t CPlvNeuron::_GetFigureKind() const
{
    return PlvGetCatalogShapeType(_GetKindNeuron() > PLVNEURON_KIND_CALLOUT ? 1 : m_catalog);
}

// Works both ways: with zone set the size is the inner zone and the answer gives the outer figure,
// otherwise the size is the outer figure and the answer gives the zone. Without a designer it
// fails and leaves the answer as it was.
bool CPlvNeuron::_MeasureFigure(uint32_t kind, const CKwzSize& size, bool zone, PresentFigureSize* answer) const
{
    IPresentDesigner* designer = PlvGetPresentDesigner();
    if (designer == nullptr)
        return false;
    DiagramData data;
    data.m_width = static_cast<int32_t>(size.cx);
    data.m_height = static_cast<int32_t>(size.cy);
    PresentFigureRequest request;
    request.m_catalog = kind;
    (zone ? request.m_zone : request.m_figure) = &data;
    return designer->MeasureFigure(&request, answer) != 0;
}

// Returning false need not mean failure: with useShape the result is that of _UpdateInternalZone,
// which is also false when the zone stays the same.
bool CPlvNeuron::_InitSize(int32_t width, int32_t height, bool useShape)
{
    CPlvSomaComponent::_InitSize(static_cast<uint32_t>(std::max(width, 0)), static_cast<uint32_t>(std::max(height, 0)));
    _ClearRenderCache();
    if (useShape)
        return _UpdateInternalZone(width, height);
    _SetInternalZoneOffset(0, 0);
    _SetInnerSizeToInternalZoneSize(width, height, true);
    return true;
}

bool CPlvNeuron::_UpdateInternalZone(int32_t width, int32_t height)
{
    PresentFigureSize answer;
    if (!_MeasureFigure(_GetFigureKind(), CKwzSize(width, height), false, &answer))
        return false;
    return _ApplyInternalZone(answer) != 0;
}

// Writes only what differs and reports it as bits, which lets _ChangeNeuronCatalog raise separate
// invalid flags for a moved and a resized zone.
uint32_t CPlvNeuron::_ApplyInternalZone(const PresentFigureSize& answer)
{
    uint32_t changed = 0;
    if (m_internalZoneOffset != CKwzPoint(answer.m_zoneX, answer.m_zoneY)) {
        _SetInternalZoneOffset(answer.m_zoneX, answer.m_zoneY);
        changed |= kZoneOffsetChanged;
    }
    if (!_CompareInternalZoneSize(answer.m_zoneWidth, answer.m_zoneHeight, true)) {
        _SetInnerSizeToInternalZoneSize(answer.m_zoneWidth, answer.m_zoneHeight, true);
        changed |= kZoneSizeChanged;
    }
    return changed;
}

// ---- Measuring ------------------------------------------------------------------------------------

uint32_t CPlvNeuron::_ResolveShowHide(uint32_t flags) const
{
    // A sheet bit in the argument replaces the whole word by the one from _GetShowHideFlags, so an
    // explicit word must keep those bits clear.
    return (flags & PLVNEURON_SHEET_FLAGS) != 0 ? _GetShowHideFlags() : flags;
}

CKwzSize CPlvNeuron::_GetNoteTextSize(CPlvSoma* note)
{
    // The size the note's text took at its last layout, which is what is drawn.
    auto* shown = dynamic_cast<CPlvSomaNote*>(note);
    return shown != nullptr ? shown->_GetTextListSize() : CKwzSize(0, 0);
}

// Strip 0 holds the icon markers, any other value the field icons and notes that are not
// temporary. Two icons 500 wide make 2 * (500 + 200) = 1400 on the left, where the last gap is
// kept, and 100 + 1400 - 200 = 1300 on the right.
CKwzRect CPlvNeuron::_CalcIconSomaBoundRect(int strip, int mode, uint32_t flags)
{
    flags = _ResolveShowHide(flags);
    CKwzRect box(0, 0, 0, 0);
    bool first = true;
    for (CPlvSomaComponent* item : m_somas) {
        if (item == nullptr)
            continue;
        const uint32_t id = item->_GetCtrlID();
        if ((flags & KindBit(id)) != 0)
            continue;
        bool takesPart = false;
        if (strip == 0) {
            takesPart = id == PLVCTRLID_ICONMARKER;
        } else {
            CPlvSoma* soma = item->_GetSoma();
            takesPart = IsFieldStripKind(id) || (id == PLVCTRLID_NOTE && soma != nullptr && !soma->IsTemporary());
        }
        if (!takesPart)
            continue;
        const CKwzRect icon = item->_GetRect(mode);
        box.right += icon.Width() + kIconGap;
        if (strip != 0 && first)
            box.right += kStripLead;
        first = false;
        box.bottom = std::max(box.bottom, icon.Height());
    }
    if (box.right == 0)
        box.bottom = 0;
    else if (strip != 0)
        box.right -= kIconGap;
    return box;
}

CKwzRect CPlvNeuron::_GetIconSomaBoundRect(int strip, int recompute)
{
    if (recompute == 0)
        return m_rects[strip == 0 ? kStripLeft : kStripRight];
    return _CalcIconSomaBoundRect(strip, recompute, PLVNEURON_SHEET_FLAGS);
}

CKwzRect CPlvNeuron::_GetSomaRect(uint32_t ctrlID, int mode)
{
    CPlvSomaComponent* item = _SomaExist((ctrlID & 0xFF) - '0') ? _GetSoma(ctrlID) : nullptr;
    return item != nullptr ? item->_GetRect(mode) : CKwzRect(0, 0, 0, 0);
}

// Stacks text, picture, left icons, line and note into one size, adds the margins and asks the
// figure for the outer size. This is no pure query: it also stores the internal zone's size and
// offset, in any mode. A text of 3000 by 600 with a picture of 1000 by 1500 beside it becomes 3000
// + 1000 + 400 = 4400 by 1500 before icons, line and margins.
CKwzRect CPlvNeuron::_CalcNeuronBoundRect(int mode, uint32_t flags)
{
    flags = _ResolveShowHide(flags);
    CKwzRect text = m_mainSoma != nullptr ? m_mainSoma->_GetRect(mode) : CKwzRect(0, 0, 0, 0);
    // What picture, icons and line need without the text; it is the lower limit of a user-set zone
    // further down.
    CKwzSize content(0, 0);
    if ((flags & PLVSHEET_HIDE_PICTURES) == 0 && _SomaExist(2)) {
        const CKwzRect picture = _GetSomaRect(PLVCTRLID_PICTURE, 1);
        content.cx += picture.Width();
        content.cy += picture.Height();
        if (m_pictureWrap == kWrapLeft || m_pictureWrap == kWrapRight) {
            text.right += picture.Width() + kPictureGap;
            if (picture.Height() > text.Height())
                text.bottom = text.top + picture.Height();
        } else {
            text.bottom += picture.Height() + kPictureGap;
            if (picture.Width() > text.Width())
                text.right = text.left + picture.Width();
        }
    }
    // Mode 0 reads the cached strip, so _CalcBoundRects has to fill it first.
    const CKwzRect icons = mode == 0 ? m_rects[kStripLeft] : _CalcIconSomaBoundRect(0, mode, flags);
    if (icons.Width() != 0) {
        text.right += icons.Width();
        text.bottom = std::max(text.bottom, icons.Height());
        content.cx += icons.Width();
        content.cy = std::max(content.cy, icons.Height());
    }
    CKwzRect bound(std::min<int64_t>(0, text.left), std::min<int64_t>(0, text.top), std::max<int64_t>(0, text.right),
                   std::max<int64_t>(0, text.bottom));
    const int32_t line = _GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC);
    if (line != 0) {
        bound.right += line;
        bound.bottom += line;
        content.cx += line;
        content.cy += line;
    }
    CKwzSize size = bound.Size();
    CKwzSize zone = m_internalZoneSize;
    // The note lies below the content: its height and gap are added every time, while its width
    // counts only where it is wider than the content with its margin.
    if (CPlvSoma* note = _GetSomaNote(true)) {
        CKwzSize noteSize = _GetNoteTextSize(note);
        noteSize.cx += line;
        if (size.cx + _CalcHorzInsideMargin() < noteSize.cx)
            size.cx = noteSize.cx;
        size.cy += noteSize.cy + kNoteGap;
    }
    zone.cx = std::max(zone.cx, content.cx);
    zone.cy = std::max(zone.cy, content.cy);
    // With a user-set layout the width is taken anew from text and zone, so a wide note does not
    // stretch the topic, while the height can only grow.
    if ((zone.cx != size.cx || zone.cy != size.cy) && _GetUserDefinedLayout()) {
        size.cx = std::max(text.Width(), zone.cx);
        size.cy = std::max(size.cy, zone.cy);
    }
    size.cx += _CalcHorzInsideMargin();
    size.cy += _CalcVertInsideMargin();
    CKwzSize outer = _CalcOuterSize(size.cx, size.cy, true);
    if (!_CompareInternalZoneSize(size.cx, size.cy, true))
        _SetInnerSizeToInternalZoneSize(size.cx, size.cy, true);
    // A user-set size is a lower limit: the figure may outgrow m_width and m_height but does not
    // fall below them.
    if (_GetUserDefinedLayout()) {
        outer.cx = std::max<int64_t>(outer.cx, m_width);
        outer.cy = std::max<int64_t>(outer.cy, m_height);
    }
    return CKwzRect(0, 0, outer.cx, outer.cy);
}

// Without an answer from the designer the inner size stands in for the outer one and the zone
// offset stays as it was.
CKwzSize CPlvNeuron::_CalcOuterSize(int64_t width, int64_t height, bool updateOffset)
{
    PresentFigureSize answer;
    if (!_MeasureFigure(_GetFigureKind(), CKwzSize(width, height), true, &answer))
        return CKwzSize(width, height);
    if (updateOffset && m_internalZoneOffset != CKwzPoint(answer.m_zoneX, answer.m_zoneY))
        _SetInternalZoneOffset(answer.m_zoneX, answer.m_zoneY);
    return CKwzSize(answer.m_width, answer.m_height);
}

// Cuts from the internal zone, in turn, the line, the note, the left icons and the picture; what
// remains is for the text. The zone size must therefore be up to date, which _CalcNeuronBoundRect
// sees to.
CKwzRect CPlvNeuron::_CalcTextAlignBoundRect(int mode, bool recomputeIcons, uint32_t flags)
{
    flags = _ResolveShowHide(flags);
    CKwzSize zone = m_internalZoneSize;
    const int32_t line = _GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC);
    zone.cx -= line;
    zone.cy -= line;
    if (CPlvSoma* note = _GetSomaNote(true))
        zone.cy -= _GetNoteTextSize(note).cy + kNoteGap;
    CKwzRect align(0, 0, zone.cx, zone.cy);
    if ((flags & PLVSHEET_HIDE_ICONMARKERS) == 0 && _SomaExist(3)) {
        const CKwzRect icons =
            (recomputeIcons ? _CalcIconSomaBoundRect(0, mode, flags) : m_rects[kStripLeft]) + m_internalZoneOffset;
        // Both edges move by the zone's x offset, so only the strip's width is lost: a zone 5000
        // wide at offset 300 with a strip of 700 runs from 1000 to 5300.
        align.left += icons.right;
        align.right += icons.left;
    }
    if ((flags & PLVSHEET_HIDE_PICTURES) == 0 && _SomaExist(2)) {
        const CKwzRect text = m_mainSoma != nullptr ? m_mainSoma->_GetRect(0) : CKwzRect(0, 0, 0, 0);
        const CKwzRect picture = _GetSomaRect(PLVCTRLID_PICTURE, 1);
        if (m_pictureWrap == kWrapLeft || m_pictureWrap == kWrapRight) {
            if (m_pictureWrap == kWrapLeft)
                align.left += picture.Width() + kTextPictureGap;
            else
                align.right -= picture.Width() + kTextPictureGap;
            if (align.left > align.right)
                align.right = align.left + kTextMinimum;
            // A text shorter than the picture beside it gets a rectangle of its own height at the
            // top or bottom: in a zone 1500 high, a text of 600 aligned to the bottom runs from
            // 900 to 1500. Other alignments keep the full height.
            if (text.Height() < picture.Height()) {
                if (m_pictureVertAlign == kAlignTop)
                    align.bottom = align.top + text.Height();
                else if (m_pictureVertAlign == kAlignBottom)
                    align.top = align.bottom - text.Height();
            }
        } else {
            if (m_pictureWrap == kWrapTop)
                align.top += picture.Height() + kTextPictureGap;
            else
                align.bottom -= picture.Height() + kTextPictureGap;
            if (align.top > align.bottom)
                align.bottom = align.top + kTextMinimum;
        }
    }
    return align;
}

// Extends the bound downwards by the text markers and resources, which stack below it, and widens
// it to the widest of them before the fixed gap on the right.
CKwzRect CPlvNeuron::_CalcInternalBoundRect(int mode, uint32_t flags)
{
    flags = _ResolveShowHide(flags);
    CKwzRect bound = mode == 0 ? m_rects[kBound] : _CalcNeuronBoundRect(mode, flags);
    const std::pair<uint32_t, uint32_t> markers[] = {{PLVCTRLID_TEXTMARKER, PLVSHEET_HIDE_TEXTMARKERS},
                                                     {PLVCTRLID_RESOURCE, PLVSHEET_HIDE_RESOURCES}};
    for (const auto& [id, hidden] : markers) {
        if ((flags & hidden) != 0 || !_SomaExist((id & 0xFF) - '0'))
            continue;
        const CKwzRect marker = _GetSomaRect(id, mode);
        if (marker.Width() > bound.Width())
            bound.right = bound.left + marker.Width();
        bound.bottom += marker.Height();
    }
    bound.right += kInternalRightGap;
    return bound;
}

// Only the width takes in the right strip; a strip taller than the topic does not raise the
// height.
CKwzRect CPlvNeuron::_CalcExternalBoundRect(int mode, uint32_t flags)
{
    CKwzRect bound = mode == 0 ? m_rects[kBound] : _CalcNeuronBoundRect(mode, flags);
    const CKwzRect icons = mode == 0 ? m_rects[kStripRight] : _CalcIconSomaBoundRect(1, mode, flags);
    bound.right += icons.Width();
    return bound;
}

// The order matters: the bound reads the left strip and stores the zone size that the text
// rectangle starts from, and the internal and external rectangles read the bound. Swapping them
// would make a later one read a zeroed rectangle or an old zone.
void CPlvNeuron::_CalcBoundRects(uint32_t flags)
{
    for (CKwzRect& rect : m_rects)
        rect = CKwzRect(0, 0, 0, 0);
    m_rects[kStripLeft] = _CalcIconSomaBoundRect(0, 0, flags);
    m_rects[kStripRight] = _CalcIconSomaBoundRect(1, 0, flags);
    m_rects[kBound] = _CalcNeuronBoundRect(0, flags);
    m_rects[kTextAlign] = _CalcTextAlignBoundRect(0, false, flags);
    m_rects[kInternal] = _CalcInternalBoundRect(0, flags);
    m_rects[kExternal] = _CalcExternalBoundRect(0, flags);
}

// Text and line, stretched only across the picture's direction: a text of 3000 by 600 with a line
// of 30 and a picture of 1000 by 1500 beside it gives 3030 by 1530. The picture's width is not
// added there.
CKwzSize CPlvNeuron::_CalcMainSomaExtent(uint32_t flags)
{
    flags = _ResolveShowHide(flags);
    const CKwzRect text = m_mainSoma != nullptr ? m_mainSoma->_GetRect(0) : CKwzRect(0, 0, 0, 0);
    const int32_t line = _GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC);
    CKwzSize extent(text.Width() + line, text.Height() + line);
    if ((flags & PLVSHEET_HIDE_PICTURES) == 0 && _SomaExist(2)) {
        const CKwzRect picture = _GetSomaRect(PLVCTRLID_PICTURE, 1);
        if (m_pictureWrap == kWrapLeft || m_pictureWrap == kWrapRight) {
            if (text.Height() < picture.Height())
                extent.cy += picture.Height() - text.Height();
        } else if (text.Width() < picture.Width()) {
            extent.cx += picture.Width() - text.Width();
        }
    }
    return extent;
}

// ---- The cached rectangles --------------------------------------------------------------------

void CPlvNeuron::_GetNeuronBoundRect(CKwzRect* rect, int mode)
{
    *rect = mode == 0 ? m_rects[kBound] : _CalcNeuronBoundRect(mode, PLVNEURON_SHEET_FLAGS);
}

CKwzRect CPlvNeuron::_GetNeuronBoundRect_Lock(int mode)
{
    CKwzRect rect;
    _GetNeuronBoundRect(&rect, mode);
    return rect;
}

void CPlvNeuron::_GetTextAlignBoundRect(CKwzRect* rect, int mode, bool allowRecompute)
{
    // While the main text is flagged invalid the cached rectangle may be out of date, so a caller
    // that allows it gets a fresh one.
    const bool stale = allowRecompute && (m_invalidFlags & PLVNEURON_INVALID_MAIN_TEXT) != 0;
    if (mode == 0 && !stale)
        *rect = m_rects[kTextAlign];
    else
        *rect = _CalcTextAlignBoundRect(mode, true, PLVNEURON_SHEET_FLAGS);
}

void CPlvNeuron::_GetInternalBoundRect(CKwzRect* rect, int mode)
{
    *rect = mode == 0 ? m_rects[kInternal] : _CalcInternalBoundRect(mode, PLVNEURON_SHEET_FLAGS);
}

void CPlvNeuron::_GetExternalBoundRect(CKwzRect* rect, int mode)
{
    *rect = mode == 0 ? m_rects[kExternal] : _CalcExternalBoundRect(mode, PLVNEURON_SHEET_FLAGS);
}

// The whole area of the topic: the markers below come from the internal rectangle, the right strip
// from the wanted width. The line adds its width rounded down to an even number, so 5 adds 4, on
// the right and bottom only.
CKwzRect CPlvNeuron::_GetRect(int mode)
{
    CKwzRect rect;
    _GetInternalBoundRect(&rect, mode);
    const int64_t wanted = _GetNeuronBoundRect_Lock(mode).Width() + _GetIconSomaBoundRect(1, mode).Width();
    if (rect.Width() < wanted)
        rect.right = rect.left + wanted;
    const int64_t grow = (_GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC) / 2) * 2;
    rect.right += grow;
    rect.bottom += grow;
    return rect;
}

bool CPlvNeuron::_GetPlacedRect(IPlvMarkerCore* marker, CKwzRect* rect, bool, bool validate)
{
    if (validate) {
        CPlvNervePos position(m_parentNerve, this, -1);
        if (PlvNervePosValidate(position, marker) == nullptr)
            return false;
    }
    const CKwzRect own = _GetRect(0);
    const CKwzPoint origin = _GetOffset(0);
    rect->SetRect(origin, CKwzPoint(origin.x + own.Width(), origin.y + own.Height()));
    return true;
}

// ---- Resizing ------------------------------------------------------------------------------------

bool CPlvNeuron::_ResizeNeuron(int32_t width, int32_t height)
{
    width = width < kMinTopicSize + 1 ? kMinTopicSize : width;
    height = height < kMinTopicSize + 1 ? kMinTopicSize : height;
    const CKwzRect& bound = m_rects[kBound];
    const int64_t dw = width - bound.Width();
    const int64_t dh = height - bound.Height();
    if (dw == 0 && dh == 0)
        return true;
    PresentFigureSize answer;
    if (_MeasureFigure(_GetFigureKind(), CKwzSize(width, height), false, &answer) && _ApplyInternalZone(answer) != 0)
        _SetInvalidFlags(kInvalidResize, false);
    if (_GetRenderInfo()._GetCount() == 0)
        return false;
    _ResizeBy(static_cast<int32_t>(dw), static_cast<int32_t>(dh));
    _SyncSizeFromScale();
    return true;
}

// Measures twice: the outer size is turned into a zone, then the zone into the outer size of the
// new figure. An automatic topic uses its present figure for the first step and so keeps its room
// for content; a user-set one uses the new figure for both and so starts from the outer size it
// has. Nothing is changed until both measures succeed.
bool CPlvNeuron::_ChangeNeuronCatalog(uint32_t catalog, const CKwzRect* bound)
{
    const CKwzRect& cached = m_rects[kBound];
    const CKwzSize outer = SizeOf(bound != nullptr ? *bound : cached);
    const uint32_t kind = PlvGetCatalogShapeType(catalog);
    PresentFigureSize first;
    if (!_MeasureFigure(_GetUserDefinedLayout() ? kind : _GetFigureKind(), outer, false, &first))
        return false;
    PresentFigureSize answer;
    if (!_MeasureFigure(kind, CKwzSize(first.m_zoneWidth, first.m_zoneHeight), true, &answer))
        return false;
    if (answer.m_width != cached.Width() || answer.m_height != cached.Height()) {
        if (_GetRenderInfo()._GetCount() == 0)
            return false;
        _ResizeBy(static_cast<int32_t>(answer.m_width - cached.Width()),
                  static_cast<int32_t>(answer.m_height - cached.Height()));
        _SyncSizeFromScale();
    }
    const uint32_t changed = _ApplyInternalZone(answer);
    if ((changed & kZoneOffsetChanged) != 0)
        _SetInvalidFlags(kInvalidZoneOffset, false);
    if ((changed & kZoneSizeChanged) != 0)
        _SetInvalidFlags(kInvalidZoneSize, false);
    return true;
}

// Scales by the ratio of wanted to current size: 2000 to 3000 gives 1.5, and a current size of 0
// gives 1.0 to avoid dividing by it. The root context is not used.
bool CPlvNeuron::_FitRenderMatrixToSize(CPlvRootNerveCtx*, const CKwzSize& size)
{
    if (_GetRenderInfo()._GetCount() == 0)
        return false;
    int32_t cx = 0;
    int32_t cy = 0;
    _GetCurrentSize(&cx, &cy);
    if (size.cx == cx && size.cy == cy)
        return true;
    const double sx = cx != 0 ? static_cast<double>(size.cx) / cx : 1.0;
    const double sy = cy != 0 ? static_cast<double>(size.cy) / cy : 1.0;
    _ScaleHeadBy(sx, sy);
    // Read back, because the size the scaling really reached is the one to remember.
    _GetCurrentSize(&cx, &cy);
    _SetSizeByNoteState(cx, cy, 0);
    return true;
}

void CPlvNeuron::_SyncSizeFromScale()
{
    CPlvSomaComponent::_SyncSizeFromScale();
}

// Places the note's text up from the bottom of the zone. With a zone offset of 50, a zone 2000
// high, a margin of 200 and a text of 600, y is 50 + 2000 + 200 - 600 - 100 = 1550. Without a note
// both values become 0 and the result is false.
bool CPlvNeuron::_GetNoteOffset(int32_t* x, int32_t* y, CPlvSoma* note)
{
    if (note == nullptr)
        note = _GetSomaNote(true);
    if (note == nullptr) {
        *x = 0;
        *y = 0;
        return false;
    }
    *x = static_cast<int32_t>(m_internalZoneOffset.x);
    *y = static_cast<int32_t>(m_internalZoneOffset.y + m_internalZoneSize.cy + _CalcVertInsideMargin() -
                              _GetNoteTextSize(note).cy - kNoteBottomGap);
    return true;
}

// ---- Local offset and growth side -------------------------------------------------------------

void CPlvNeuron::_ResetLocalOffset(bool centralOnly)
{
    if (m_horzLocalOffset == 0 && m_vertLocalOffset == 0)
        return;
    if (centralOnly) {
        CPlvRootNerve* root = m_parentNerve != nullptr ? m_parentNerve->_GetRootNerve() : nullptr;
        if (root == nullptr || root->_GetHeadNeuron() != this)
            return;
    }
    m_horzLocalOffset = 0;
    m_vertLocalOffset = 0;
}

// Takes a movement in offset and turns it into the new total: a local offset of 300 moved by 200
// becomes 500. The caller finds that total in offset afterwards, even when the marker refuses it.
// The members are not written here; the change goes through the marker.
bool CPlvNeuron::_MoveByParameterSet(CKwzParameterSet& set, IPlvMarkerCore* marker, CKwzPoint& offset)
{
    if (set.IsEmpty() || marker == nullptr)
        return false;
    offset.Offset(m_horzLocalOffset, m_vertLocalOffset);
    set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(offset.x));
    set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(offset.y));
    if (!marker->_SetCtrlProperty(false, static_cast<CPlvSomaComponent*>(this), set.GetInterface()))
        return false;
    _SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
    return true;
}

// The factors are in thousandths, so a width of 4000 with 1250 becomes 5000. The user layout is
// switched on with it, since only then does _CalcNeuronBoundRect take m_width and m_height as
// lower limits.
bool CPlvNeuron::_ScaleByParameterSet(CKwzParameterSet& set, IPlvMarkerCore* marker, int32_t factorX, int32_t factorY,
                                      const CKwzRect* bound)
{
    if (set.IsEmpty() || marker == nullptr)
        return false;
    const CKwzRect& rect = bound != nullptr ? *bound : m_rects[kBound];
    set.SetInt(PLVTOPIC_ITEM_USER_LAYOUT, KWZ_PARAM_INT8, 1);
    set.SetInt(PLVTOPIC_ITEM_WIDTH, KWZ_PARAM_INT32, _IntMulDiv(static_cast<int32_t>(rect.Width()), factorX, 1000));
    set.SetInt(PLVTOPIC_ITEM_HEIGHT, KWZ_PARAM_INT32, _IntMulDiv(static_cast<int32_t>(rect.Height()), factorY, 1000));
    if (!marker->_SetCtrlProperty(false, static_cast<CPlvSomaComponent*>(this), set.GetInterface()))
        return false;
    _SetInvalidFlags(kInvalidZoneOffset, false);
    return true;
}

void CPlvNeuron::_SwapLayoutPlacement(CPlvNeuron* other)
{
    std::swap(m_horzLocalOffset, other->m_horzLocalOffset);
    std::swap(m_vertLocalOffset, other->m_vertLocalOffset);
    std::swap(m_mappingGrowthSide, other->m_mappingGrowthSide);
    const bool split = _GetMappingGrowthSplit();
    _SetMappingGrowthSplit(other->_GetMappingGrowthSplit());
    other->_SetMappingGrowthSplit(split);
}

// Flips the offset when the growth turns round on its axis: 300 becomes -300 from side 2 to 1, and
// 300 again on the way back. The split sides 0 and 3 count as right and down, so 0 to 2 changes
// nothing, nor does a change from one axis to the other.
void CPlvNeuron::_MirrorLocalOffset(uint8_t oldSide, uint8_t newSide)
{
    // The request to skip holds for one call and is used up here.
    if (_GetSkipRedirectionGrowthSide()) {
        _SetSkipRedirectionGrowthSide(false);
        return;
    }
    // Sides: 0 split horizontally, 1 left, 2 right, 3 split vertically, 4 up, 5 down.
    const bool toLeft = (oldSide == 0 || oldSide == 2) && newSide == 1;
    const bool fromLeft = oldSide == 1 && (newSide == 0 || newSide == 2);
    const bool toUp = (oldSide == 3 || oldSide == 5) && newSide == 4;
    const bool fromUp = oldSide == 4 && (newSide == 3 || newSide == 5);
    if (toLeft || fromLeft)
        m_horzLocalOffset = -m_horzLocalOffset;
    if (toUp || fromUp)
        m_vertLocalOffset = -m_vertLocalOffset;
}

void CPlvNeuron::_ChangeMappingGrowthSide(bool keepSide, uint8_t side, bool touch)
{
    // The flip has to come before the new side is stored, as it needs both. Floating topics keep
    // their offset, and 255 on either end is no turn. With keepSide the offset may flip while the
    // stored side stays.
    if ((!touch || !_GetTouchMapping() || !keepSide) && _GetKindNeuron() != PLVNEURON_KIND_FLOATING &&
        m_mappingGrowthSide != kSideNone && side != m_mappingGrowthSide && side != kSideNone)
        _MirrorLocalOffset(m_mappingGrowthSide, side);
    if (!keepSide)
        m_mappingGrowthSide = side;
}

// ---- Rectangles the layout anchors lines and buttons to ----------------------------------------

void AlignToRectSide(CKwzPoint& point, const CKwzRect& rect, int side, int position)
{
    // The side fixes one coordinate and the position the other; a position that does not fit the
    // side leaves that coordinate alone. For a rectangle 1000 by 600 at 0, side 1 and position 4
    // give (1000, 300).
    if (side == 0 || side == 1) {
        point.x = side == 0 ? rect.left : rect.right;
        if (position == 2)
            point.y = rect.top;
        else if (position == 3)
            point.y = rect.bottom;
        else if (position == 4)
            point.y = rect.top + rect.Height() / 2;
    } else if (side == 2 || side == 3) {
        point.y = side == 2 ? rect.top : rect.bottom;
        if (position == 0)
            point.x = rect.left;
        else if (position == 1)
            point.x = rect.right;
        else if (position == 4)
            point.x = rect.left + rect.Width() / 2;
    }
}

bool _HasNonRectShape(const CPlvNeuron* topic)
{
    if (topic == nullptr)
        return true;
    const uint32_t catalog = topic->_GetNeuronCatalog();
    return catalog != 0 && catalog != 1 && catalog != 7;
}

void CPlvNeuron::_GetShapeOutsetSize(int64_t* width, int64_t* height)
{
    // Both rectangles grow alike by half the line on every side, which leaves the
    // differences as they are.
    const CKwzRect box = _GetNeuronBoundRect_Lock(0);
    // The external rectangle adds only the right strip, so in the cached rectangles the width
    // difference is the strip's and the height difference is 0.
    CKwzRect external;
    _GetExternalBoundRect(&external, 0);
    *width = external.Width() - box.Width();
    *height = external.Height() - box.Height();
}

void CPlvNeuron::_GetShapeOutset(int64_t* width, int64_t* height, uint32_t side)
{
    _GetShapeOutsetSize(width, height);
    if (side == 1)
        *width = 0;
    else if (side == 4)
        *height = 0;
}

// With margins of 50, a line of 20, a zone offset of 40 and a bound 2000 high, top is 100, room is
// 1800 and the depth 1800 + 100 - 1400 = 500. At a height of 800 the room is 600, and content no
// taller than that gives 100 + 50 = 150.
int64_t CPlvNeuron::_GetCollapseDepth(uint32_t showHide)
{
    // The depth below which the content counts as tall.
    constexpr int64_t kTall = 1400;
    const CKwzRect text = m_mainSoma != nullptr ? m_mainSoma->_GetRect(0) : CKwzRect(0, 0, 0, 0);
    int64_t width = text.Width();
    int64_t height = text.Height();
    const int64_t zoneY = m_internalZoneOffset.y;
    const int64_t halfLine = _GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC) / 2;
    const int64_t top = m_insideMargins[2] + halfLine + zoneY;
    const int64_t room =
        _GetNeuronBoundRect_Lock(0).Height() - m_insideMargins[3] - (2 * zoneY + 2 * halfLine + m_insideMargins[2]);
    if ((showHide & PLVSHEET_HIDE_PICTURES) == 0 && _GetSoma(PLVCTRLID_PICTURE) != nullptr) {
        const CKwzRect picture = _GetSomaRect(PLVCTRLID_PICTURE, 0);
        if (m_pictureWrap < kWrapTop) {
            height = std::max(height, picture.Height());
            width += picture.Width();
        } else {
            width = std::max(width, picture.Width());
            height += picture.Height();
        }
    }
    const int64_t content = std::max(height, room);
    return content > kTall ? content + top - kTall : top + 50;
}

PRESULT CPlvNeuron::GetBranchRect(tagRECT* rect, int32_t view)
{
    CKwzRect branch = _GetRect(0);
    branch.OffsetRect(_GetOffset(view));
    const CPlvNeuronTreeT::node_type* node =
        m_parentNerve != nullptr ? m_parentNerve->_GetTree()._FindNode(this) : nullptr;
    CKwzRect below;
    // A topic outside the tree or without children leaves the branch at its own rectangle.
    if (node != nullptr && !node->empty() &&
        _GetBranchBoundRect(view, _GetShowHideFlags(), &below, 0, node, PLVBRANCH_COLLAPSE, 0, nullptr, 0))
        UnionMaxRect(branch, below);
    _InflateByBoundary(this, branch, 0);
    *rect = branch;
    return KWZ_S_OK;
}

CKwzPoint CPlvNeuron::_GetCenterPoint(int32_t view)
{
    CKwzRect box = _GetNeuronBoundRect_Lock(0);
    box.OffsetRect(_GetOffset(view));
    return CKwzPoint(box.left + box.Width() / 2, box.top + box.Height() / 2);
}

// The item must be a callout held by a callout topic, whose owner has ID 0 and whose root link is
// a relationship; a gap anywhere in this chain gives false.
bool CPlvNeuron::_IsRelationshipCalloutOfMainBranch(const CPlvSoma* item)
{
    if (item == nullptr || item->_GetCtrlID() != PLVCTRLID_CALLOUT)
        return false;
    const CPlvNeuron* callout = item->_GetParentNeuron();
    if (callout == nullptr || callout->_GetKindNeuron() != PLVNEURON_KIND_CALLOUT)
        return false;
    const CPlvNeuron* owner = callout->_GetParentNeuron();
    const auto* link = dynamic_cast<const CPlvCalloutConnect*>(callout->_GetRootCalloutLink());
    return owner != nullptr && owner->_GetNeuronID() == 0 && link != nullptr &&
           link->_GetConnectType() == PLVCALLOUT_CONNECT_RELATIONSHIP;
}
