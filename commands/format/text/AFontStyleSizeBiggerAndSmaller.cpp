/*
 * Steps the font height by a fixed amount, run by run or once for the caret. For topics, or for
 * text with a selection, the handler's scan calls OnRun, which forwards to _OnCharShape with
 * atCaret false. Text editing without a selection calls _OnCharShape directly with the shape found
 * at the caret. Both routes share the same stepping and write nothing when the height does not
 * change.
 */
#include "commands/format/text/AFontStyleSizeBiggerAndSmaller.h"

#include <algorithm>

#include "commands/core/PlvAxonContext.h"
#include "engine/edit/CPlvCharShapeHandler.h"
#include "engine/edit/CPlvMarker.h"
#include "engine/select/IPlvTextPosInfo.h"
#include "engine/select/range/CPlvRange.h"
#include "engine/text/char/CPlvCharShape.h"
#include "engine/text/char/CPlvCharShapeCtx.h"
#include "engine/text/char/IKwzCharShape.h"
#include "params/PlvHostIds.h"
#include "params/axon/PlvAxonIDs.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Heights count hundredths of a point, so the step and the floor are 1 point and the ceiling is
// 4020 points.
constexpr int64_t kStep = 100;
constexpr int64_t kHighest = 402000;
constexpr int64_t kLowest = 100;

// For example, 1000 becomes 1100 or 900, 401950 made bigger is cut to 402000, and 150 made smaller
// lands on 100.
int64_t Stepped(int64_t height, bool bigger)
{
    // A height already at or above the ceiling stays: bigger never makes it smaller.
    if (bigger)
        return height < kHighest ? std::min(height + kStep, kHighest) : height;
    // Below the floor a smaller step lands on the floor, never under it.
    return std::max(height - kStep, kLowest);
}

// The scan's callback: the data is the command id.
signed char OnRun(IKwzCharShape* shape, IPlvCharShapeHandler* handler, int64_t id)
{
    return AFontStyleSizeBiggerAndSmaller::_OnCharShape(shape, handler, false, static_cast<uint32_t>(id)) ? 1 : 0;
}

}  // namespace

bool AFontStyleSizeBiggerAndSmaller::_OnCharShape(IKwzCharShape* shape, IPlvCharShapeHandler* handler, bool atCaret,
                                                  uint32_t id)
{
    if (shape == nullptr || handler == nullptr)
        return false;
    // At the caret the set starts from the handler's current properties and the height is changed
    // among them. For a run it starts as a new set, to which only the height is added.
    CKwzParameterSet set = atCaret ? CKwzParameterSet(handler->_GetProperties(false), true)
                                   : CKwzParameterSet(KwzCreateParameterSet(PLVSET_CHAR_SHAPE), false);
    if (set.IsEmpty())
        return false;
    // A height in the set comes first; the shape's own height is used where the set has none.
    const int64_t height = set.ItemExist(PLV_CSP_HEIGHT) ? set.GetInt(PLV_CSP_HEIGHT) : int64_t{shape->_GetHeight()};
    const int64_t stepped = Stepped(height, id == PLVAXON_FONT_SIZE_BIGGER);
    if (stepped == height)
        return true;
    set.SetInt(PLV_CSP_HEIGHT, KWZ_PARAM_INT32, static_cast<int32_t>(stepped));
    return atCaret ? handler->_SetProperties(set.GetInterface()) : handler->_ChangeShapeSet(set.GetInterface());
}

bool AFontStyleSizeBiggerAndSmaller::OnExecute(CKwzParameterSet&)
{
    CPlvMarker* marker = PlvGetController(_GetMarker());
    IPlvCharShapeHandler* handler = marker != nullptr ? marker->_GetCharShapeHandler() : nullptr;
    if (handler == nullptr)
        return false;
    CPlvRange* range = marker->_GetRange();
    const uint32_t mode = range->_GetEditMode();
    // Topic mode is scanned whatever the range's selection mode, while text mode needs a
    // selection; a bare text caret goes on to the single step below.
    const bool scan = mode == PLV_EDITMODE_TOPIC || (mode == PLV_EDITMODE_TEXT && range->_GetSelectionMode() != 0);
    if (scan)
        return handler->_DoScan(&OnRun, GetID(), true);
    if (mode != PLV_EDITMODE_TEXT)
        return false;
    PLVTEXTSHAPES shapes;
    if (!range->_GetTextPosInfo()->_GetShapes(&shapes))
        return false;
    // A null character shape is possible input here: _OnCharShape checks for it and answers false.
    return _OnCharShape(shapes.m_charShape, handler, true, GetID());
}
