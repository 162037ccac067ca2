// What a topic looks like on a map: the area it draws and the sketches it hands the
// canvas of a view (figure, branch line, collapse button, title and shown note, callout
// tail, move-zone point clear of the signs), culled against the part of the map the
// view shows, with the selection marks of a topic selection.
#include <algorithm>
#include <array>
#include <cstdint>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/PresentUtilView.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/CPlvSketchViewScope.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaMini.h"
#include "engine/model/soma/CPlvSomaNote.h"
#include "engine/model/soma/CPlvSomaTextBox.h"
#include "engine/text/char/IKwzCharShape.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/view/IPlvDrawView.h"
#include "foundation/KwzPlatform.h"
#include "foundation/UnionMaxRect.h"

namespace {

// The collapse button reaches 3 mm beyond its points.
const int64_t kCollapseMargin = _IntMulDiv(3, 283465, 1000);
// The selection kind of a topic selection, in the low four bits of the mode.
constexpr uint32_t kSelectionKindMask = 0xF;
constexpr uint32_t kTopicSelection = 6;
// The gap between a shown note and the collapse button.
constexpr int64_t kNoteShiftGap = 200;

// The direction code of the sketch by effective growth side: 1 down, 2 up, 3 right,
// 4 left, 0 for a side outside the table.
uint8_t DirectionCode(uint32_t side)
{
    // Indexed by side: the split sides 0 and 3 share the codes of right (2) and down (5), and an
    // unset side of 255 gives 0.
    static constexpr std::array<uint8_t, 6> kCodes{3, 4, 3, 1, 2, 1};
    return side < kCodes.size() ? kCodes[side] : 0;
}

// The move-zone point moved out past the topic's small icons (the note sign, the
// attachment sign and the like) on the edge it lies on: the canvas draws the zone beside
// the point, towards the parent, so a sign between the frame and the branch line would
// lie under it.
CKwzPoint ClearOfSigns(CPlvNeuron& topic, CKwzPoint zone, int32_t view)
{
    const CKwzPoint origin = topic._GetOffset(view);
    // The rectangle starts as the bare point in map coordinates, so a topic without signs gets its
    // point back unchanged.
    CKwzRect signs(origin.x + zone.x, origin.y + zone.y, origin.x + zone.x, origin.y + zone.y);
    for (int32_t i = 0; i < topic._GetSomaCount(0); ++i) {
        CPlvSomaComponent* item = topic._GetSomaAt(i);
        if (auto* sign = dynamic_cast<CPlvSomaMini*>(item != nullptr ? item->_GetSoma() : nullptr))
            sign->_UnionDrawRect(signs, view);
    }
    const uint32_t side = topic._GetEffectiveGrowthSide();
    // The zone lies on the edge opposite the growth, so growth to the left pushes it right and the
    // other horizontal sides push it left. With side 2, the topic at x 1000, the point at 0 and a
    // sign reaching back to 700, the result is -300.
    if (side <= 2)
        zone.x = side == 1 ? std::max(zone.x, signs.right - origin.x) : std::min(zone.x, signs.left - origin.x);
    else
        zone.y = side == 4 ? std::max(zone.y, signs.bottom - origin.y) : std::min(zone.y, signs.top - origin.y);
    return zone;
}

}  // namespace

bool CPlvNeuron::_IsValidateMappingData(int32_t view) const
{
    return static_cast<uint32_t>(view) != 0xFFFFFFFFu && view < _GetMappingDataCount();
}

// A direction set on the topic wins over the side the layout gave, and its low byte is the side,
// so 0x0102 gives 2.
uint32_t CPlvNeuron::_GetEffectiveGrowthSide() const
{
    return m_growthDir != 0 ? (m_growthDir & 0xFF) : m_mappingGrowthSide;
}

// How far the collapse button is lifted while a note is shown on a topic growing sideways; a note
// text 1000 high with a margin of 50 gives 1000 + 200 - 50 = 1150. _UnionDrawRect and
// _UpdateDiagram must both subtract it, or the measured area and the drawn button part.
int64_t CPlvNeuron::_GetNoteShift()
{
    auto* note = dynamic_cast<CPlvSomaNote*>(_GetSomaNote(true));
    if (note == nullptr || _GetEffectiveGrowthSide() > 2)
        return 0;
    return note->_GetTextListSize().cy + kNoteShiftGap - note->_GetNoteList()._GetMargin(2);
}

// Takes the colour of the last character of the last paragraph, and the scheme's default colour
// when the list, paragraph or shape is missing.
uint64_t CPlvNeuron::_GetTitleTextColor() const
{
    CPlvList* list = _GetMainTextList();
    CKwzPara* para = list != nullptr ? list->_GetLastPara() : nullptr;
    IKwzCharShape* shape = para != nullptr ? para->_GetCharShape(para->_GetCharCount() - 1) : nullptr;
    return shape != nullptr ? shape->_GetTextColor() : PRESENT_SCHEME_COLOR_DEFAULT;
}

// Moves only the right and bottom edges, so the origin stays put, and returns the vertical margin
// whichever way the rectangle went.
int32_t CPlvNeuron::_AssignInsideMargins(CKwzRect& rect, bool grow) const
{
    const int32_t sign = grow ? 1 : -1;
    rect.right += sign * _CalcHorzInsideMargin();
    rect.bottom += sign * _CalcVertInsideMargin();
    return _CalcVertInsideMargin();
}

// ---- Drawn area ------------------------------------------------------------------------------

void CPlvNeuron::_UnionDrawRect(CKwzRect& rect, int view)
{
    if (!_IsValidateMappingData(view))
        return;
    const PLVMAPPINGDATANEURON* result = _GetMappingData(view);
    if (result->IsFlag(PLVMAPPING_DRAGGED))
        return;
    CKwzRect bound = _GetNeuronBoundRect_Lock(0) + _GetOffset(view);
    if (const int32_t line = _GetPresentLineWidth(PLVNEURON_SHAPE_TOPIC); line > 0)
        bound.InflateRect(line / 2, line / 2);
    UnionMaxRect(rect, bound);
    if (_GetKindNeuron() == PLVNEURON_KIND_CALLOUT)
        UnionMaxRect(rect, result->GetCalloutTailPt());
    if (_IsCentralNeuron() || !_GetCollapse() || _IsEmptyChildNeuron(true))
        return;
    // The button sits where the drawing puts it: above the collapse points by the note
    // shift.
    const int64_t shift = _GetNoteShift();
    CKwzRect button(result->GetCollapsePt(0).x, result->GetCollapsePt(0).y - shift, result->GetCollapsePt(1).x,
                    result->GetCollapsePt(1).y - shift);
    button.InflateRect(kCollapseMargin, kCollapseMargin);
    UnionMaxRect(rect, button);
}

// ---- Drawing ---------------------------------------------------------------------------------

namespace {

// What one call of _UpdateDiagram hands the canvas; the canvas keeps none of it.
struct TopicSketch {
    // This part holds pointers to the others, so all of them must live in one object until
    // SketchDiagram returns.
    SketchInfo sketch;
    DiagramData data;
    SketchGeometry title;
    TextData note;
    tagPOINT tail{0, 0};
};

}  // namespace

// Sketches the branch line from its four laid-out points and tells whether it did, which
// _CalcMoveZonePoint relies on. The caller must have checked that there is a parent topic, since
// the snapshot case reads it directly.
bool CPlvNeuron::_DrawFiber(IPresentCanvas* canvas, IPlvDrawView* view, int32_t viewIndex,
                            const PLVMAPPINGDATANEURON& result)
{
    if (_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
        return false;
    tagPOINT points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = result.GetFiberPt(i);
    if (view != nullptr) {
        // A snapshot is not culled against the visible part; there the line is dropped only when
        // the parent is being dragged.
        if (result.IsFlag(PLVMAPPING_SNAPSHOT)) {
            CPlvNeuron* parent = m_parentNeuron;
            if (parent->_IsValidateMappingData(viewIndex) &&
                parent->_GetMappingData(viewIndex)->IsFlag(PLVMAPPING_DRAGGED))
                return false;
        } else if (!view->_IsRectVisible(CKwzRect(points, 4))) {
            return false;
        }
    }
    DiagramData data;
    data.m_points = points;
    data.m_count = 4;
    SketchInfo sketch;
    sketch.m_diagram = m_diagrams._GetDiagram(PLVNEURON_DIAGRAM_FIBER);
    sketch.m_data = &data;
    canvas->SketchDiagram(&sketch);
    return true;
}

// Finds the point relative to the topic's top left corner, first by asking the canvas for the
// branch line's anchor, then, failing that, from the edge of the bound that faces away from the
// growth.
CKwzPoint CPlvNeuron::_CalcMoveZonePoint(IPresentCanvas* canvas, bool fiberDrawn, const SketchInfo& sketch)
{
    const CKwzRect bound = _GetNeuronBoundRect_Lock(0);
    const bool figure = m_catalog != 0;
    IPresentObject* fiber = m_diagrams._GetDiagram(PLVNEURON_DIAGRAM_FIBER);
    // fiberDrawn comes first because it is true only with a parent topic, which a later test
    // reads.
    if (fiberDrawn && fiber != nullptr && m_parentNeuron->_GetFiberAnchor() != 0 && figure) {
        PresentFiberAnchorRequest request;
        request.m_x = sketch.m_x;
        request.m_y = sketch.m_y;
        request.m_data = sketch.m_data;
        request.m_fiber = fiber;
        // The anchor comes back in map coordinates; widening it before the subtraction keeps the
        // difference from overflowing 32 bits.
        if (canvas->GetFiberAnchorPoint(&request))
            return CKwzPoint(int64_t{request.m_anchorX} - sketch.m_x, int64_t{request.m_anchorY} - sketch.m_y);
    }
    const uint32_t side = _GetEffectiveGrowthSide();
    // A bound of 2000 by 800 growing to the right gives (0, 400) with a figure, and (0, 800) with
    // catalogue 0, whose point sits on the bottom edge instead of the middle.
    if (side <= 2)
        return CKwzPoint(side == 1 ? bound.right : bound.left, figure ? bound.Height() / 2 : bound.bottom);
    return CKwzPoint(figure ? bound.Width() / 2 : bound.left, side == 4 ? bound.bottom : bound.top);
}

// Stores pointers to title and note in the sketch, so the caller must keep both alive until the
// sketch is drawn. Each pointer is set only when its text is found, which otherwise leaves the
// sketch without that part.
void CPlvNeuron::_FillSketchText(int32_t view, SketchInfo& sketch, SketchGeometry& title, TextData& note)
{
    CPlvSoma* main = m_mainSoma != nullptr ? m_mainSoma->_GetSoma() : nullptr;
    if (main != nullptr) {
        main->SetDrawState(7);
        const PLVMAPPINGDATA* placed = main->_IsValidateMappingData(view) ? main->_GetMappingData(view) : nullptr;
        if (auto* box = dynamic_cast<CPlvSomaTextBox*>(main); box != nullptr && placed != nullptr) {
            // The figure's title travels as the sketch's geometry part: the title's list
            // and where its text starts.
            TextData text;
            box->_GetTextData(text, placed->GetHorzOffset(), placed->GetVertOffset());
            title.m_value = static_cast<int64_t>(reinterpret_cast<intptr_t>(text.m_list));
            title.m_x = text.m_x;
            title.m_y = text.m_y;
            sketch.m_geometry = &title;
        }
    }
    auto* shown = dynamic_cast<CPlvSomaNote*>(_GetSomaNote(true));
    int32_t x = 0;
    int32_t y = 0;
    if (shown == nullptr || !_GetNoteOffset(&x, &y, shown))
        return;
    note.m_noteX = x;
    note.m_noteY = y;
    // The stored zone size excludes the inside margins, so the horizontal one is added back to get
    // the full zone width.
    note.m_noteWidth = static_cast<int32_t>(m_internalZoneSize.cx + _CalcHorzInsideMargin());
    note.m_color = _GetTitleTextColor();
    shown->_GetTextData(note, x, y);
    sketch.m_text = &note;
}

// Returns false only for a view the topic has no mapping data for; a hidden, dragged or culled
// topic still counts as handled.
bool CPlvNeuron::_UpdateDiagram(IPresentCanvas* canvas, int viewIndex)
{
    if (!_IsValidateMappingData(viewIndex))
        return false;
    PLVMAPPINGDATANEURON* result = _GetMappingData(viewIndex);
    if (result->IsFlag(PLVMAPPING_DRAGGED))
        return true;
    if (!result->IsShow() || canvas == nullptr) {
        result->ClearFlag(PLVMAPPING_SKETCH);
        return true;
    }
    const CKwzRect bound = _GetNeuronBoundRect_Lock(0);
    IPlvDrawView* view = CPlvSketchViewScope::_DrawViewOf(canvas->GetPresentView());
    const CKwzPoint offset = _GetOffset(viewIndex);
    const bool callout = _GetKindNeuron() == PLVNEURON_KIND_CALLOUT;
    const bool central = _IsCentralNeuron();

    TopicSketch parts;
    SketchInfo& sketch = parts.sketch;
    sketch.m_diagram = m_diagrams._GetDiagram(PLVNEURON_DIAGRAM_FIGURE);
    sketch.m_x = static_cast<int32_t>(offset.x);
    sketch.m_y = static_cast<int32_t>(offset.y);
    parts.data.m_width = static_cast<int32_t>(bound.Width());
    parts.data.m_height = static_cast<int32_t>(bound.Height());
    sketch.m_data = &parts.data;
    // Built from the narrowed 32-bit position handed to the canvas, so that the relative points
    // below match it exactly.
    const CKwzPoint origin(sketch.m_x, sketch.m_y);

    bool visible = true;
    if (view != nullptr && !result->IsFlag(PLVMAPPING_SNAPSHOT)) {
        CKwzRect area(origin.x, origin.y, origin.x + parts.data.m_width, origin.y + parts.data.m_height);
        // The tail may reach outside the figure, so a callout whose tail alone is in view must
        // still be drawn.
        if (callout)
            UnionMaxRect(area, result->GetCalloutTailPt());
        visible = view->_IsRectVisible(area);
    }

    bool fiberDrawn = false;
    if (m_parentNeuron != nullptr) {
        // Sketched apart from the figure's own culling, since the line can cross the visible part
        // while the topic lies outside it.
        fiberDrawn = _DrawFiber(canvas, view, viewIndex, *result);
        if (visible && !central && !_IsEmptyChildNeuron(true)) {
            const int64_t shift = _GetNoteShift();
            sketch.m_collapseState = _GetCollapse() ? 2 : 1;
            sketch.m_beginX = result->GetCollapsePt(0).x - origin.x;
            sketch.m_beginY = result->GetCollapsePt(0).y - origin.y - shift;
            sketch.m_endX = result->GetCollapsePt(1).x - origin.x;
            sketch.m_endY = result->GetCollapsePt(1).y - origin.y - shift;
        }
    }
    if (visible)
        _FillSketchText(viewIndex, sketch, parts.title, parts.note);
    // The canvas gets the tail relative to the figure: a tail at x 1500 for a topic at 1000
    // becomes 500.
    if (callout) {
        parts.tail = tagPOINT{result->GetCalloutTailPt().x - origin.x, result->GetCalloutTailPt().y - origin.y};
        parts.data.m_points = &parts.tail;
        parts.data.m_count = 1;
    }

    CKwzPoint moveZone(0, 0);
    if (!central) {
        // Computed for a culled topic too, because the result is stored in the mapping data; the
        // central topic stores (0, 0).
        moveZone = ClearOfSigns(*this, _CalcMoveZonePoint(canvas, fiberDrawn, sketch), viewIndex);
        sketch.m_flag = DirectionCode(_GetEffectiveGrowthSide());
    }
    sketch.m_length1 = moveZone.x;
    sketch.m_length2 = moveZone.y;
    result->SetMoveZonePt(moveZone);

    if (visible)
        canvas->SketchDiagram(&sketch);
    // Puts the selection marks back on a topic the canvas does not show as selected: a topic found
    // in the view's selection is selected, and the one at index 0 also takes the focus. This runs
    // for a culled topic as well.
    if (view != nullptr && (view->_GetSelectionMode() & kSelectionKindMask) == kTopicSelection &&
        !canvas->IsSelected(sketch.m_diagram)) {
        const int32_t index = view->_FindSelectedNeuron(this);
        if (index != -1)
            canvas->SetSelected(sketch.m_diagram, true);
        if (index == 0)
            canvas->SetFocused(sketch.m_diagram, true);
    }
    if (visible)
        result->ModifyFlag(PLVMAPPING_SKETCH);
    else
        result->ClearFlag(PLVMAPPING_SKETCH);
    return true;
}

// ---- Preview -------------------------------------------------------------------------------------

bool DrawTopicPreviewSketch(IPresentCanvas* canvas, CPlvDiagrams* diagrams, uint32_t kind, const CKwzPoint& origin,
                            const CKwzPoint* tail, const CKwzRect& rect)
{
    // Far off the map: the preview shows the figure, not a placed topic.
    constexpr int32_t kNowhere = 0x7FFFFFFF;
    DiagramData data;
    data.m_width = static_cast<int32_t>(rect.Width());
    data.m_height = static_cast<int32_t>(rect.Height());
    // Without a tail the end falls on the origin, so a callout gets the point (0, 0).
    const CKwzPoint end = tail != nullptr ? *tail : origin;
    tagPOINT point{end.x - origin.x, end.y - origin.y};
    if (kind == PLVNEURON_KIND_CALLOUT) {
        data.m_points = &point;
        data.m_count = 1;
    }
    SketchInfo sketch;
    sketch.m_diagram = diagrams != nullptr ? diagrams->_GetDiagram(PLVNEURON_DIAGRAM_FIGURE) : nullptr;
    sketch.m_x = kNowhere;
    sketch.m_y = kNowhere;
    sketch.m_data = &data;
    canvas->SketchDiagram(&sketch);
    return true;
}

void ReleaseTopicPreviewSketch(CPlvDiagrams* diagrams)
{
    if (diagrams != nullptr)
        diagrams->_ReleaseDiagram(PLVNEURON_DIAGRAMS_RELEASE);
}
