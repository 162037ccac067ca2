// How a topic looks: its four present shapes (its own figure and branch line, and the
// effective ones that are drawn, which take their line from elsewhere when their own
// line is Auto), the two diagrams of view 0, and the outline numbering of its title.
#include <algorithm>
#include <utility>

#include "drawing/DiagramRecords.h"
#include "drawing/IPresentCanvas.h"
#include "drawing/IPresentShape.h"
#include "drawing/IPresentShapeCtx.h"
#include "drawing/PlvPresentShapes.h"
#include "engine/model/nerve/CPlvNerve.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/neuron/PlvCatalogShapes.h"
#include "engine/styles/IPlvMapMasterManager.h"
#include "params/sets/CKwzParameterSet.h"

namespace {
// The id that tells _SetPresentShape that no record could be had for a shape.
constexpr uint32_t kNoShape = 0xFFFFFFFF;
// Flags of the figure and branch-line diagrams, and the holder flag of a figure being
// typed into without a fill.
constexpr uint32_t kFigureFlags = 0xD03;
constexpr uint32_t kFiberFlags = 0x10101;
constexpr uint32_t kHolderTyping = 16;
// Outline levels a heading numbers.
constexpr int kOutlineLevels = 9;

// What a shape says of its line: its width (0 when it draws none) and whether it is Auto.
std::pair<int32_t, bool> LineOf(IPresentShape* shape)
{
    // A missing shape, line or fill reads as width 0 and not Auto. An Auto line keeps its own
    // width, so {2, true} is a possible answer, while a fill of type none gives 0 whatever width
    // is set.
    IPresentLine* line = shape != nullptr ? shape->GetLine() : nullptr;
    IPresentFill* fill = line != nullptr ? line->GetFill() : nullptr;
    if (fill == nullptr)
        return {0, false};
    const uint8_t type = fill->GetFillType();
    return {type != PRESENT_FILL_NONE ? line->GetWidth() : 0, type == PRESENT_FILL_AUTO};
}

bool HasAutoLine(IPresentShape* shape)
{
    return LineOf(shape).second;
}

// A null on either side counts as a difference, even when both are null, so callers then set the
// shape afresh.
bool Differ(IPresentShape* a, IPresentShape* b)
{
    return a == nullptr || b == nullptr || !a->IsEqual(b);
}
}  // namespace

// ---- Present shapes -------------------------------------------------------------------------------

void CPlvNeuron::_SetPresentShapeID(int presentType, uint32_t id, bool invalidate)
{
    // The mask folds the type into the four slots. Slots own references to shape ids, so a change
    // must go through PlvMoveShapeRef and not through plain assignment.
    uint32_t& slot = m_presentShapeIDs[presentType & 3];
    if (slot == id)
        return;
    PlvMoveShapeRef(slot, id);
    // The effective shapes are derived, so replacing one does not invalidate the map, even if the
    // caller passes true.
    if (invalidate && (presentType & 3) <= PLVNEURON_SHAPE_FIBER)
        _SetInvalidFlags(PLVNEURON_INVALID_MAP, false);
}

IPresentShape* CPlvNeuron::_GetPresentShape(int presentType) const
{
    return PlvGetShape(_GetPresentShapeID(presentType));
}

int32_t CPlvNeuron::_GetPresentLineWidth(int presentType) const
{
    // Widths of the topic's own two shapes come from the kept facts; those of the effective shapes
    // are read from the shape each time.
    if ((presentType & 3) <= PLVNEURON_SHAPE_FIBER)
        return _GetLineFacts(presentType).width;
    return LineOf(_GetPresentShape(presentType)).first;
}

CPlvNeuron::LineFacts CPlvNeuron::_GetLineFacts(int presentType) const
{
    // One record is kept for each of the two own shapes, with the shape id as its key. A slot that
    // gets another id therefore makes the record stale by itself, and no setter has to clear it.
    LineFacts& kept = m_lineFacts[presentType & 1];
    const uint32_t id = _GetPresentShapeID(presentType);
    if (id == kept.shapeID)
        return kept;
    IPresentShape* shape = PlvGetShape(id);
    const auto [width, autoLine] = LineOf(shape);
    const LineFacts read{id, width, autoLine};
    // Only a record the table answered is kept: a table not filled yet answers nothing.
    if (shape != nullptr)
        kept = read;
    return read;
}

bool CPlvNeuron::_IsPresentFillTypeNone(int presentType) const
{
    // Without a shape or a fill the answer is false, so only a fill that really says none counts.
    IPresentShape* shape = _GetPresentShape(presentType);
    IPresentFill* fill = shape != nullptr ? shape->GetFill() : nullptr;
    return fill != nullptr && fill->GetFillType() == PRESENT_FILL_NONE;
}

bool CPlvNeuron::_SetPresentShape(int presentType, IPresentShape* shape)
{
    const uint32_t id = PlvFindShape(shape);
    if (id == kNoShape)
        return false;
    _SetPresentShapeID(presentType, id, true);
    // The reference that came with the lookup is given back only after the slot has taken its own;
    // the other order could drop the last reference in between.
    PlvReleaseShape(id);
    return true;
}

bool CPlvNeuron::_SetPresentShapeProperty(CKwzParameterSet& set, int presentType)
{
    if (!_IsValidatePresentType(presentType))
        return false;
    CPlvShapeCtxHolder ctx(_GetPresentShape(presentType));
    // Starts as true, so the shape is replaced only if the context reports a change. A set that
    // alters nothing therefore returns false, just as a failure does.
    bool unchanged = true;
    if (!ctx || !ctx->SetParameterSet(set.GetInterface(), &unchanged) || unchanged)
        return false;
    return _SetPresentShape(presentType, ctx->GetPresentShape());
}

bool CPlvNeuron::_GetPresentShapeProperty(CKwzParameterSet& set, int presentType, bool effective)
{
    if (!_IsValidatePresentType(presentType))
        return false;
    // The caller names one of the two own shapes; effective redirects the read to the matching
    // drawn one.
    if (effective)
        presentType =
            presentType == PLVNEURON_SHAPE_TOPIC ? PLVNEURON_SHAPE_EFFECTIVE_TOPIC : PLVNEURON_SHAPE_EFFECTIVE_FIBER;
    CPlvShapeCtxHolder ctx(_GetPresentShape(presentType));
    return ctx && ctx->GetParameterSet(set.GetInterface());
}

// Gives the shape in the slot the line fill of source and leaves its other settings to the shape
// already there. A source that is null or itself Auto has no line to give, which returns false.
bool CPlvNeuron::_InheritPresentLine(int presentType, IPresentShape* source)
{
    if (source == nullptr || HasAutoLine(source))
        return false;
    IPresentShape* current = _GetPresentShape(presentType);
    IPresentLine* currentLine = current != nullptr ? current->GetLine() : nullptr;
    // Fills are compared by address. If the slot already shares the fill of the source, no new
    // shape is made.
    if (currentLine != nullptr && currentLine->GetFill() == source->GetLine()->GetFill())
        return true;
    CPlvShapeCtxHolder ctx(current);
    if (!ctx)
        return false;
    ctx->AssignLineFill(source);
    _SetPresentShape(presentType, ctx->GetPresentShape());
    return true;
}

// Picks the shape from which an Auto branch line takes its line. An ordinary topic with a parent
// uses the parent's effective line; the rest ask the map master for their kind. True may come with
// a null source, which the inheriting step then refuses; false means an unknown kind.
bool CPlvNeuron::_GetFiberLineSource(IPresentShape** source)
{
    const uint32_t kind = _GetKindNeuron();
    IPresentShape* parentFiber =
        m_parentNeuron != nullptr ? m_parentNeuron->_GetPresentShape(PLVNEURON_SHAPE_EFFECTIVE_FIBER) : nullptr;
    if (m_parentNeuron != nullptr && kind == PLVNEURON_KIND_TOPIC) {
        *source = parentFiber;
        return true;
    }
    uint32_t masterType = 0;
    switch (kind) {
        case PLVNEURON_KIND_TOPIC: masterType = PLVMASTER_TOPIC; break;
        case PLVNEURON_KIND_FLOATING: masterType = PLVMASTER_FLOATING; break;
        case PLVNEURON_KIND_CALLOUT: masterType = PLVMASTER_CALLOUT; break;
        default: return false;
    }
    IPlvSheetMap* sheet = m_parentNerve != nullptr ? m_parentNerve->_GetSheet() : nullptr;
    IPlvMapMasterManager* masters = sheet != nullptr ? sheet->_GetMapMasterManager() : nullptr;
    *source = masters != nullptr ? masters->_GetMasterFiberShape(masterType) : nullptr;
    // A callout falls back to its parent's line when the master has none or only an Auto one.
    if (kind == PLVNEURON_KIND_CALLOUT && (*source == nullptr || HasAutoLine(*source)))
        *source = parentFiber;
    return true;
}

// The branch line comes first because an Auto figure takes its line from the effective branch line
// settled here. The parent's effective line is read as it stands, so a parent has to be resolved
// before its children for a new colour to reach them in one pass. The changed flag is only ever
// raised, and the caller must clear it.
bool CPlvNeuron::_ResolvePresentShapes(bool& changed)
{
    const uint32_t entryFiber = m_presentShapeIDs[PLVNEURON_SHAPE_EFFECTIVE_FIBER];
    const uint32_t entryTopic = m_presentShapeIDs[PLVNEURON_SHAPE_EFFECTIVE_TOPIC];

    // The branch line.
    const uint32_t ownFiber = m_presentShapeIDs[PLVNEURON_SHAPE_FIBER];
    if (!_GetLineFacts(PLVNEURON_SHAPE_FIBER).autoLine) {
        if (ownFiber != entryFiber) {
            _SetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_FIBER, ownFiber, true);
            changed = true;
        }
    } else {
        IPresentShape* fiber = _GetPresentShape(PLVNEURON_SHAPE_FIBER);
        IPresentShape* source = nullptr;
        if (!_GetFiberLineSource(&source))
            return false;
        // Goes back to the topic's own shape before inheriting, so that settings other than the
        // line fill follow the own shape and not an older effective one.
        if (Differ(fiber, _GetPresentShape(PLVNEURON_SHAPE_EFFECTIVE_TOPIC)) &&
            Differ(_GetPresentShape(PLVNEURON_SHAPE_EFFECTIVE_FIBER), fiber))
            _SetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_FIBER, ownFiber, true);
        if (!_InheritPresentLine(PLVNEURON_SHAPE_EFFECTIVE_FIBER, source))
            return false;
        // Compared with the id on entry, because going back to the own shape and inheriting again
        // can end at the same id, which is no change.
        if (m_presentShapeIDs[PLVNEURON_SHAPE_EFFECTIVE_FIBER] != entryFiber)
            changed = true;
    }

    // The figure.
    const uint32_t ownTopic = m_presentShapeIDs[PLVNEURON_SHAPE_TOPIC];
    // A figure with a line of its own is drawn as it is, and the branch line plays no part.
    if (!_GetLineFacts(PLVNEURON_SHAPE_TOPIC).autoLine) {
        if (ownTopic != entryTopic) {
            _SetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_TOPIC, ownTopic, true);
            changed = true;
        }
        return true;
    }
    IPresentShape* topic = _GetPresentShape(PLVNEURON_SHAPE_TOPIC);
    IPresentShape* effectiveFiber = _GetPresentShape(PLVNEURON_SHAPE_EFFECTIVE_FIBER);
    if (Differ(topic, effectiveFiber)) {
        _SetPresentShapeID(PLVNEURON_SHAPE_EFFECTIVE_TOPIC, ownTopic, true);
        changed = true;
    }
    if (!_InheritPresentLine(PLVNEURON_SHAPE_EFFECTIVE_TOPIC, effectiveFiber))
        return false;
    if (m_presentShapeIDs[PLVNEURON_SHAPE_EFFECTIVE_TOPIC] != entryTopic)
        changed = true;
    return true;
}

// ---- Diagrams -------------------------------------------------------------------------------------

void CPlvNeuron::_CreateDiagram(IPresentCanvas* canvas, int view)
{
    // Brings the figure and branch line of view 0 up to date on the canvas. Shapes are resolved
    // first, since the outcome both decides whether work is needed and supplies the ids handed to
    // the canvas.
    if (view != 0 || canvas == nullptr)
        return;
    bool changed = false;
    _ResolvePresentShapes(changed);
    // Existing diagrams are left alone only if the resolved shapes held still and the map is
    // valid.
    if (m_diagrams._GetDiagram(PLVNEURON_DIAGRAM_FIGURE) != nullptr && !changed && !_HasInvalidMap())
        return;

    const CKwzRect bound = _GetNeuronBoundRect_Lock(0);
    DiagramData data;
    data.m_width = static_cast<int32_t>(bound.Width());
    data.m_height = static_cast<int32_t>(bound.Height());
    // Declared outside the callout branch because data keeps its address until the canvas has been
    // updated.
    tagPOINT tail{0, 0};
    if (_GetKindNeuron() == PLVNEURON_KIND_CALLOUT) {
        if (_GetMappingDataCount() > 0) {
            const CKwzPoint offset = _GetOffset(0);
            const CKwzPoint& point = _GetMappingData(0)->GetCalloutTailPt();
            // The tail is stored in map coordinates and drawn relative to the topic: point (340,
            // 200) with offset (300, 150) gives (40, 50). Without mapping data it stays at (0, 0).
            tail = tagPOINT{point.x - offset.x, point.y - offset.y};
        }
        data.m_points = &tail;
        data.m_count = 1;
    }
    DiagramDesc figure;
    // The current diagram goes in, and whatever the canvas leaves in this field is stored again
    // after a successful update.
    figure.m_diagram = m_diagrams._GetDiagram(PLVNEURON_DIAGRAM_FIGURE);
    figure.m_catalog = _GetFigureKind();
    figure.m_shapeID = m_presentShapeIDs[PLVNEURON_SHAPE_EFFECTIVE_TOPIC];
    figure.m_zOrder = 0;
    figure.m_signType = kFigureFlags;
    figure.m_owner = _GetCtrlSerial();
    figure.m_data = &data;
    m_diagrams._SetFlag(_GetInputIME() && _IsPresentFillTypeNone(PLVNEURON_SHAPE_EFFECTIVE_TOPIC) ? kHolderTyping : 0);
    if (canvas->UpdateDiagram(&figure))
        m_diagrams._SetDiagram(figure.m_diagram, PLVNEURON_DIAGRAM_FIGURE);

    DiagramDesc fiber;
    fiber.m_diagram = m_diagrams._GetDiagram(PLVNEURON_DIAGRAM_FIBER);
    // The form of the line follows the parent's setting, so siblings share one; a topic without a
    // parent uses its own.
    fiber.m_catalog =
        PlvGetFiberCatalogShapeType(m_parentNeuron != nullptr ? m_parentNeuron->_GetFiberCatalog() : m_fiberCatalog);
    fiber.m_shapeID = m_presentShapeIDs[PLVNEURON_SHAPE_EFFECTIVE_FIBER];
    fiber.m_zOrder = 1;
    fiber.m_signType = kFiberFlags;
    fiber.m_owner = _GetCtrlSerial();
    if (canvas->UpdateDiagram(&fiber))
        m_diagrams._SetDiagram(fiber.m_diagram, PLVNEURON_DIAGRAM_FIBER);

    m_diagrams._ReleaseDiagramAt(1, 2);
    m_diagrams._ReleaseDiagramAt(1, 3);
}

// ---- Outline --------------------------------------------------------------------------------------

CPlvNumberingShape* CPlvNeuron::_GetOutlineShape() const
{
    return m_outlineShapeID != 0 ? m_outlineShapeID._Get() : nullptr;
}

bool CPlvNeuron::_SetOutlineShape(const CPlvNumberingShape* shape)
{
    // Null removes the numbering and counts as success; otherwise the result tells whether the
    // copy could be registered.
    if (shape == nullptr) {
        m_outlineShapeID = 0;
        return true;
    }
    return m_outlineShapeID._New(*shape);
}

CPlvNumberingShape* CPlvNeuron::_GetOutlineHeadingShape() const
{
    const CPlvNeuron* root = _GetOutlineRootNeuron();
    return root != nullptr ? root->_GetOutlineShape() : nullptr;
}

// Fills the slots from the deepest level to the top, where slot 0 is the highest. A topic on level
// 3 with number 4, linked to number 2 on level 2, which is linked to number 5 on level 1, gives 5,
// 2, 4 and then six ones.
void CPlvNeuron::_GetOutlineNumbers(uint16_t numbers[9]) const
{
    const CPlvNeuron* topic = this;
    // The cast comes before the subtraction so that level 0 becomes -1 instead of wrapping; each
    // slot then lies above it and gets 1.
    int level = static_cast<int>(m_outlineLevel) - 1;
    uint32_t start = 1;
    for (int i = kOutlineLevels - 1; i >= 0;) {
        if (topic == nullptr) {
            // The chain has ended. Level 2 with number 3, no previous link and a start of 7 gives
            // 7, 3 and then ones.
            numbers[i] = static_cast<uint16_t>(i == 0 ? start : 1);
        } else if (i > level) {
            numbers[i] = 1;
        } else if (i == level) {
            numbers[i] = static_cast<uint16_t>(topic->_GetLevNumber());
        } else {
            // A link leads to the topic numbered one level up; it always lies at a lower
            // level, which keeps the walk finite.
            const PLVLEVLINK link = topic->_GetLevLink();
            const auto* up = link._HasLevPrev() ? dynamic_cast<const CPlvNeuron*>(link.m_pItem) : nullptr;
            const int upLevel = up != nullptr ? static_cast<int>(up->m_outlineLevel) - 1 : -1;
            if (up != nullptr && upLevel < level) {
                topic = upLevel > i ? nullptr : up;
                level = upLevel;
            } else {
                if (!link._HasLevPrev())
                    start = link.m_nStart;
                topic = nullptr;
            }
            // Skips the decrement so that the same slot is looked at again with the topic just
            // reached. Levels the link jumped over are then filled with 1.
            continue;
        }
        --i;
    }
}

// Climbs from the topic itself to the first one that is not ordinary, so an ordinary topic below a
// floating one counts as floating.
uint32_t CPlvNeuron::_GetEffectiveKindNeuron() const
{
    for (const CPlvNeuron* topic = this; topic != nullptr; topic = topic->m_parentNeuron) {
        if (topic->_GetKindNeuron() != PLVNEURON_KIND_TOPIC)
            return topic->_GetKindNeuron();
    }
    return PLVNEURON_KIND_TOPIC;
}
