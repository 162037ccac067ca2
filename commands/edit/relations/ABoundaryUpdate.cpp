/*
 * Maps each command id to a boundary kind and line style through one table, which serves both the
 * menu state and the execution. OnExecute writes the pair into the set and then branches on the
 * selection: the caret topic, the selected topics or the selected boundaries. Topics go through
 * _ShapeTopic, which changes an existing boundary or inserts one; selected boundaries are changed
 * directly. Hidden boundaries are shown after the id and the set are checked but before the
 * selection is.
 */
#include "commands/edit/relations/ABoundaryUpdate.h"

#include "commands/core/PlvAxonContext.h"
#include "commands/core/PlvEachTargetTopic.h"
#include "commands/core/PlvShowItems.h"
#include "commands/core/PlvTopicItems.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/edit/CPlvSomaInfoObserver.h"
#include "engine/format/CPlvFormatter.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "params/PlvHostIds.h"
#include "params/axon/CKwzAxonState.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The boundary set and its shape items.
constexpr uint32_t kKind = 0x4000;
constexpr uint32_t kLineStyle = 0x4001;

struct BoundaryShape {
    uint32_t id;
    uint32_t kind;
    uint32_t lineStyle;
};

// Kinds: 1 trumpet, 2 polygon, 3 rectangle, 4 summary. Line styles: 0 straight, 1 zigzag,
// 2 scallops, 3 waves, 4 curved, 5 elbow, 6 sheared elbow, 7 arc, 8 curve.
constexpr BoundaryShape kShapes[] = {
    {34255, 1, 0}, {34256, 1, 1}, {34257, 1, 2}, {34258, 1, 3}, {34259, 1, 4}, {34260, 2, 0}, {34261, 2, 1},
    {34262, 2, 2}, {34263, 2, 3}, {34264, 2, 4}, {34265, 3, 0}, {34266, 3, 1}, {34267, 3, 2}, {34268, 3, 3},
    {34269, 3, 4}, {34226, 4, 5}, {34227, 4, 6}, {34228, 4, 7}, {34229, 4, 8},
};

// Searches the table from the front; an id outside it gives null, which makes OnExecute fail and
// leaves the menu's selected state untouched.
const BoundaryShape* ShapeOf(uint32_t id)
{
    for (const BoundaryShape& shape : kShapes)
        if (shape.id == id)
            return &shape;
    return nullptr;
}

// The line style of the boundary the menu speaks of. The boundary information tells the
// kind only, so the style is read from the first selected boundary, or the caret topic's.
uint32_t LineStyleOf(CPlvMarker* marker, const CKwzParameterSet& current)
{
    // A style in the boundary information is preferred; the boundary itself is asked only without
    // one.
    if (current.ItemExist(kLineStyle))
        return current.GetUInt(kLineStyle);
    CPlvRange* range = marker->_GetRange();
    CPlvCtrl* boundary = PlvGetSelKind(range) == PLV_SELKIND_BOUNDARY
                             ? PlvGetSomaCtrl(range->_GetSelectedSoma(0))
                             : PlvGetTopicSoma(range->_GetNeuron(), PLVCTRLID_BOUNDARY);
    CKwzParameterSet properties(KwzCreateParameterSet(PLVSET_BOUNDARY), false);
    // Without a readable boundary the style counts as 0, the straight line.
    if (boundary == nullptr || properties.IsEmpty() || !marker->_GetCtrlProperty(boundary, properties.GetInterface()))
        return 0;
    return properties.GetUInt(kLineStyle);
}

bool ChangeItem(CPlvMarker* marker, CPlvCtrl* item, CKwzParameterSet& set)
{
    // The call with true must succeed before the call with false is made; a null item is a
    // failure.
    return item != nullptr && marker->_SetCtrlProperty(true, item, set.GetInterface()) &&
           marker->_SetCtrlProperty(false, item, set.GetInterface());
}

}  // namespace

bool ABoundaryUpdate::_UpdateState(IKwzAxonManager*, const tagAxonCtx* ctx, CKwzAxonState* state)
{
    CPlvMarker* marker = PlvGetAxonController(ctx);
    if (marker == nullptr)
        return true;
    CPlvRange* range = marker->_GetRange();
    // Two or more selected objects enable the command even when the caret is on the head topic.
    if (state->IsFlag(AXON_QUERY_ENABLE))
        state->SetEnable(range->_GetSelCount() < 2 && range->_GetNeuron() == marker->_GetHeadNeuron() ? 0 : 1);
    const BoundaryShape* shape = ShapeOf(ctx->uID);
    auto* observer = marker->_GetBoundaryInfoObserver();
    const CKwzParameterSet current(observer != nullptr ? observer->_GetProperties() : nullptr, true);
    // Without boundary information the selected state is left untouched. Id 34258, for example, is
    // selected for kind 1 with line style 3; the style is looked up only once the kind matches.
    if (state->IsFlag(AXON_QUERY_SELECT) && shape != nullptr && !current.IsEmpty())
        state->SetSelect(current.ItemExist(kKind) && current.GetUInt(kKind) == shape->kind &&
                                 LineStyleOf(marker, current) == shape->lineStyle
                             ? 1
                             : 0);
    return true;
}

uint32_t ABoundaryUpdate::OnGetSetID()
{
    return PLVSET_BOUNDARY;
}

bool ABoundaryUpdate::OnExecute(CKwzParameterSet& set)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    const BoundaryShape* shape = ShapeOf(GetID());
    if (marker == nullptr || shape == nullptr || set.IsEmpty())
        return false;
    // Values the caller gave for these two items are overwritten, so the id alone decides the
    // shape.
    set.SetUInt(kKind, KWZ_PARAM_UINT8, shape->kind);
    set.SetUInt(kLineStyle, KWZ_PARAM_UINT8, shape->lineStyle);
    PlvShowHiddenItems(_GetSheet(), PLVSHOWHIDE_BOUNDARIES);
    CPlvRange* range = marker->_GetRange();
    switch (PlvGetSelKind(range)) {
        case PLV_SELKIND_NONE: return range->_GetNeuron() != nullptr && _ShapeTopic(marker, range->_GetNeuron(), set);
        case PLV_SELKIND_TOPIC: return _ShapeSelectedTopics(marker, set);
        case PLV_SELKIND_BOUNDARY: return _ShapeSelectedBoundaries(marker, set);
        default: return false;
    }
}

bool ABoundaryUpdate::_ShapeTopic(CPlvMarker* marker, CPlvNeuron* topic, CKwzParameterSet& set)
{
    if (CPlvCtrl* boundary = PlvGetTopicSoma(topic, PLVCTRLID_BOUNDARY))
        return ChangeItem(marker, boundary, set);
    // _InsertSoma takes no topic, so the marker's range must already be at this one: the caret
    // case has it there, and _ShapeSelectedTopics selects it beforehand.
    return marker->_InsertSoma(1, PLVCTRLID_BOUNDARY, set.GetInterface(), 1) &&
           marker->_InsertSoma(0, PLVCTRLID_BOUNDARY, set.GetInterface(), 1);
}

bool ABoundaryUpdate::_ShapeSelectedTopics(CPlvMarker* marker, CKwzParameterSet& set)
{
    return PlvEachTargetTopic(marker, PlvTopicFocus::Selection, [&](CPlvMarker* child, CPlvNeuron* topic) {
        // Returning true passes over the central topic without ending the run for the others.
        if (PlvIsCentralTopic(topic))
            return true;
        child->_GetRange()->_CancelSelection();
        return child->_GetRange()->_SelectNeuron(false, topic) && _ShapeTopic(child, topic, set);
    });
}

bool ABoundaryUpdate::_ShapeSelectedBoundaries(CPlvMarker* marker, CKwzParameterSet& set)
{
    // Undo and redo put the caret in the boundary's topic: the step keeps the selected
    // boundaries to give them back.
    if (!marker->_RecordSelection())
        return false;
    CPlvRange* range = marker->_GetRange();
    // An entry without a control fails in ChangeItem and ends the loop, with the boundaries before
    // it already changed.
    for (int32_t i = 0, count = range->_GetSelCount(); i < count; ++i)
        if (!ChangeItem(marker, PlvGetSomaCtrl(range->_GetSelectedSoma(i)), set))
            return false;
    return true;
}
