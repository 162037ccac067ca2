// The editing controller's numbered commands on the selected shape objects: z-order,
// text wrap, locking and unlocking, alignment and moves, with their undo items; and the
// property sets that keep a drawing in place.
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/edit/CPlvMarker.h"
#include "engine/model/nerve/CPlvCaretPos.h"
#include "engine/model/nerve/CPlvMapPos.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/model/shape/CPlvGenShapeObject.h"
#include "engine/model/shape/CPlvShapeComponent.h"
#include "engine/model/shape/CPlvShapeObject.h"
#include "engine/model/shape/CPlvShapeObjectList.h"
#include "engine/select/caret/PlvMapPosValidate.h"
#include "engine/select/position/PlvPositionMoves.h"
#include "engine/select/range/CPlvCtrlSelMan.h"
#include "engine/text/ctrl/CPlvCtrlCh.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/PLVPGLO.h"
#include "engine/undo/PlvShapeObjectUndoItems.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// The command ids.
constexpr uint32_t kAlignProbe = 40491;
constexpr uint32_t kBringToFront = 40493;
constexpr uint32_t kSendToBack = 40494;
constexpr uint32_t kBringForward = 40495;
constexpr uint32_t kSendBackward = 40496;
// The six ids from here to kWrapLast index kWrapOfCommand by their distance from this one, so they
// must stay consecutive and in step with that table: 40500 is entry 3, which gives wrap 0.
constexpr uint32_t kWrapFirst = 40497;
constexpr uint32_t kWrapLast = 40502;
constexpr uint32_t kSizeableFirst = 40503;
constexpr uint32_t kSizeableSecond = 40504;
constexpr uint32_t kAlignFirst = 40517;
constexpr uint32_t kAlignBottoms = 40519;
constexpr uint32_t kAlignRights = 40522;
constexpr uint32_t kDistributeHorz = 40524;
constexpr uint32_t kSameWidth = 40525;
constexpr uint32_t kSameHeight = 40526;
constexpr uint32_t kSameBoth = 40527;
// Numbered just before kDistributeHorz, so the tests for ids above kAlignRights and up to
// kDistributeHorz catch both distributing commands, 40523 and 40524.
constexpr uint32_t kDistributeVert = 40523;
// The nudges: left, right, up, down.
constexpr uint32_t kNudgeLeft = 40528;
constexpr uint32_t kNudgeRight = 40529;
constexpr uint32_t kNudgeUp = 40530;
constexpr uint32_t kNudgeDown = 40531;
constexpr uint32_t kNudgeFirst = kNudgeLeft;
constexpr uint32_t kNudgeLast = kNudgeDown;
constexpr uint32_t kResizeLast = 40535;
constexpr uint32_t kSelectPrev = 40536;
constexpr uint32_t kSelectNext = 40537;
constexpr uint32_t kLock = 40539;
constexpr uint32_t kUnlockAll = 40540;
constexpr uint32_t kSizeableThird = 40541;
constexpr uint32_t kSizeableFourth = 40542;

// The text wrap each wrap command gives, from 40497 on.
constexpr uint32_t kWrapOfCommand[] = {3, 2, 1, 0, 4, 5};

// The control properties' set and its lock item.
constexpr uint32_t kLockItem = 0x4034;

bool IsAlignment(uint32_t id)
{
    return id == kAlignProbe || (id >= kAlignFirst && id <= kDistributeHorz);
}

bool IsSizeable(uint32_t id)
{
    return id == kSizeableFirst || id == kSizeableSecond || id == kSizeableThird || id == kSizeableFourth;
}

bool IsGeneric(const CPlvShapeObject* object)
{
    return object->_GetCtrlID() == PLVCTRLID_GENSHAPEOBJECT;
}

// The fewest objects a command needs.
int64_t MinimumCount(uint32_t id)
{
    // Aligning and equal sizing need a reference object and at least one more. Distributing needs
    // two outer objects to mark the ends and at least one between them to move.
    if (id >= kAlignFirst && id <= kAlignRights)
        return 2;
    if (id > kAlignRights && id <= kDistributeHorz)
        return 3;
    if (id >= kSameWidth && id <= kSameBoth)
        return 2;
    return 1;
}

// The kinds the selection step considers; the last is passed over as a target.
constexpr uint32_t kTableKind = PlvMakeCtrlID("tbl ");
constexpr uint32_t kEquationKind = PlvMakeCtrlID("eqed");
constexpr uint32_t kFormKind = PlvMakeCtrlID("form");

bool IsStepConsidered(const CPlvShapeObject* object)
{
    const uint32_t kind = object->_GetCtrlID();
    return kind == PLVCTRLID_GENSHAPEOBJECT || kind == kTableKind || kind == kEquationKind || kind == kFormKind;
}

bool IsStepTarget(const CPlvShapeObject* object)
{
    return IsStepConsidered(object) && object->_GetCtrlID() != kFormKind && !object->_GetLock();
}

// A fifth of a millimetre, a millimetre, in map units.
constexpr int64_t kNudgeStep = 56;
constexpr int64_t kMillimetre = 283;

using PageRects = std::vector<std::optional<CKwzRect>>;

// The page rectangle of the object's first placement; none when it is not placed.
std::optional<CKwzRect> PlacedRect(IPlvMarker* marker, CPlvShapeObject* object)
{
    CKwzRect rect;
    if (object->_GetPlacedRect(marker, 0, &rect, false, true) < 0)
        return std::nullopt;
    return rect;
}

// The rectangle moved so that its top (vertical) or left edge is at start.
CKwzRect MovedTo(const CKwzRect& rect, bool vertical, int64_t start)
{
    CKwzRect moved = rect;
    if (vertical)
        moved.OffsetRect(0, start - rect.top);
    else
        moved.OffsetRect(start - rect.left, 0);
    return moved;
}

// Vertical or horizontal extent and edges of a rectangle.
int64_t Extent(const CKwzRect& rect, bool vertical)
{
    return vertical ? rect.Height() : rect.Width();
}
int64_t Near(const CKwzRect& rect, bool vertical)
{
    return vertical ? rect.top : rect.left;
}
int64_t Far(const CKwzRect& rect, bool vertical)
{
    return vertical ? rect.bottom : rect.right;
}

// The object's place in text as a map position, to be validated; false when the object
// stands in no text.
bool CtrlMapPos(CPlvShapeObject* object, CPlvMapPos& map)
{
    CPlvTopicPos2 place;
    if (!place._GetListPos()._SetCtrlPos(object))
        return false;
    PlvTopicPos2AdjustNervePos(place);
    map._Set(place);
    return true;
}

// A set of the control properties holding the lock bit.
CKwzParameterSet LockSet(bool locked)
{
    // The answer is an empty set both when the set cannot be made and when the lock item cannot be
    // written, so callers need just the one IsEmpty test for failure.
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL), false);
    if (!set.IsEmpty() && !set.SetUInt(kLockItem, KWZ_PARAM_UINT8, locked ? 1 : 0))
        return {};
    return set;
}

}  // namespace

// Filters the selected shape objects by what the command can act on and returns how many it takes,
// 0 meaning that the command cannot run. The list receives the first one last: A, B, C selected in
// that order arrive as B, C, A, and the later steps read their reference at the last index.
int64_t CPlvMarker::_CollectShapeObjects(uint32_t id, CPlvShapeObjectList* list)
{
    // Unlocking walks the whole control chain and needs no selection, so a non-zero answer lets it
    // run while the list stays empty.
    if (id == kUnlockAll)
        return 1;
    CPlvCtrlSelMan* controls = m_range._GetCtrlSelMan(false);
    if ((m_range._GetSelectionMode() & 0xF) != PLV_SELKIND_CTRL || controls == nullptr)
        return 0;
    std::vector<CPlvShapeObject*> taken;
    int page = -1;
    bool first = true;
    // The records stand newest first: walked from the back they come in the order the
    // user selected them.
    for (int32_t index = controls->_GetCount() - 1; index >= 0; --index) {
        auto* object = dynamic_cast<CPlvShapeObject*>(m_range._GetSelectedCtrl(index));
        if (object == nullptr)
            continue;
        // The flag is used up by the first shape object met, even when the tests below leave that
        // object out.
        const bool isFirst = first;
        first = false;
        bool take = true;
        if (IsAlignment(id)) {
            if (!IsGeneric(object))
                continue;
            const int placed = object->_GetPlacedRect(this, 0, nullptr, false, true);
            // One object that is not placed, or that stands on another page than those before it,
            // refuses the whole command, since edges are compared as page rectangles. The page
            // starts at -1, so the first object sets it.
            if (placed < 0 || (page >= 0 && placed != page))
                return 0;
            page = placed;
            // Objects treated as characters are left out. If the first one is such an object,
            // aligning is refused because its reference would be missing; distributing has no
            // reference and just goes on without it.
            if (id != kAlignProbe && object->_GetTreatAsChar()) {
                if (isFirst && id <= kAlignRights)
                    return 0;
                take = false;
            }
        } else if (id >= kWrapFirst && id <= kWrapLast) {
            take = !object->_GetTreatAsChar() && object->_GetTextWrap() != kWrapOfCommand[id - kWrapFirst];
        } else if (IsSizeable(id)) {
            auto* generic = dynamic_cast<CPlvGenShapeObject*>(object);
            take = generic != nullptr && generic->_IsResizable() && generic->IsNotCanvas();
        } else if (id >= kSameWidth && id <= kSameBoth) {
            // The first object merely lends its size, so it is taken even when it cannot be
            // resized itself.
            take = isFirst || object->_IsResizable();
        } else if (id == kLock) {
            take = !object->_GetLock();
        }
        if (take)
            taken.push_back(object);
    }
    // The first collected goes last: the reference of alignment, same size and the
    // selection step.
    if (taken.size() > 1)
        std::rotate(taken.begin(), taken.begin() + 1, taken.end());
    // A null list asks for the count alone. When an add fails the answer is 0, though the list may
    // already hold some of the objects.
    for (CPlvShapeObject* object : taken)
        if (list != nullptr && !list->_Add(object))
            return 0;
    const auto count = static_cast<int64_t>(taken.size());
    // The list has been filled by now even if too few objects were found, so callers must go by
    // the returned count and not by the list's.
    return count < MinimumCount(id) ? 0 : count;
}

// With test set, this tells whether the command could run and changes nothing. Otherwise it
// collects the objects, opens an undo record, hands the list to the method for the id's range and
// closes the record again.
bool CPlvMarker::_ShapeObjectCommand(signed char test, uint32_t id)
{
    if (test != 0)
        return _CollectShapeObjects(id, nullptr) != 0;
    CPlvShapeObjectList list(this);
    const int64_t count = _CollectShapeObjects(id, &list);
    if (count == 0)
        return false;
    // Stepping the selection leaves here, before any undo item or record is made.
    if (id == kSelectPrev || id == kSelectNext)
        return _SelectNextShapeObject(list, id == kSelectNext);
    IPlvUndoManager* undo = _GetUndoManager();
    // Covers the nudges and the resizes, 40528 to 40535. The item carries the command id and the
    // object count and goes in before the record is opened, so a failure here leaves no record to
    // close.
    if (id >= kNudgeFirst && id <= kResizeLast && undo != nullptr &&
        !PlvRecordUndoItem(*undo, PlvShapeObjectUndoMaker::Get().newShapeObjectPosSizeCon, this, id,
                           static_cast<uint32_t>(count)))
        return false;
    if (!_BeginRecord(1))
        return false;
    // Ids without a branch below, such as kAlignProbe and the sizeable ones, keep this false; for
    // them a true answer comes from the test form alone. Each range starts right after the one
    // before it where the ids are adjacent, so a new id must fit these bounds.
    bool answer = false;
    if (id >= kBringToFront && id <= kSendBackward)
        answer = _ChangeShapeObjectZOrder(list, id);
    else if (id >= kWrapFirst && id <= kWrapLast)
        answer = _SetShapeObjectTextWrap(list, id);
    else if (id >= kAlignFirst && id <= kAlignBottoms)
        answer = _AlignShapeObjectsVert(list, id);
    else if (id > kAlignBottoms && id <= kAlignRights)
        answer = _AlignShapeObjectsHorz(list, id);
    else if (id > kAlignRights && id <= kDistributeHorz)
        answer = _DistributeShapeObjects(list, id);
    else if (id >= kSameWidth && id <= kSameBoth)
        answer = _SameSizeShapeObjects(list, id);
    else if (id >= kNudgeFirst && id <= kNudgeLast)
        answer = _NudgeShapeObjects(list, id);
    else if (id > kNudgeLast && id <= kResizeLast)
        answer = _ResizeShapeObjects(list, id);
    else if (id == kLock)
        answer = _LockShapeObjects(list, id);
    else if (id == kUnlockAll)
        answer = _UnlockAllShapeObjects(list, id);
    // Reached whether the command succeeded or not, so that each opened record is closed. A branch
    // that returned directly would leave it open.
    _EndRecord();
    return answer;
}

bool CPlvMarker::_ChangeShapeObjectZOrder(CPlvShapeObjectList& list, uint32_t id)
{
    if (list._GetCount() == 0)
        return false;
    list._Sort(id == kBringToFront || id == kBringForward);
    _RefreshCtrlLinks();
    // Handed over empty to the renumbering. Its count afterwards is the target for bringing to the
    // front and is also stored with each undo item.
    CPlvShapeObjectList all(this);
    if (m_root == nullptr || !m_root->_RenumberShapeZOrder(all))
        return false;
    int64_t target = 0;
    switch (id) {
        case kBringToFront: target = all._GetCount(); break;
        case kSendToBack: target = 0; break;
        case kBringForward: {
            // Past the nearest overlapping object above; with none, one place up.
            CPlvShapeObject* above = list._FindZOrderNeighbour(all, true);
            // The target is one past the overlapping object: with that object at 7 it is 8.
            // Without one, the last object of the sorted list counts, and if it is at 4 the target
            // is 6.
            target = above != nullptr ? int64_t{above->_GetZOrder()} + 1
                                      : int64_t{list._GetAt(list._GetCount() - 1)->_GetZOrder()} + 2;
            break;
        }
        case kSendBackward: {
            CPlvShapeObject* below = list._FindZOrderNeighbour(all, false);
            target = below != nullptr ? int64_t{below->_GetZOrder()} : int64_t{list._GetAt(0)->_GetZOrder()} - 1;
            break;
        }
    }
    IPlvUndoManager* undo = _GetUndoManager();
    const auto count = static_cast<int32_t>(all._GetCount());
    for (int64_t i = 0; i < list._GetCount(); ++i) {
        // Read afresh on each turn, because moving an earlier object can shift the numbers of the
        // others. The target, in contrast, stays the same for the whole list.
        const int32_t from = list._GetAt(i)->_GetZOrder();
        // The move is made inside the condition, so it happens without an undo manager too. An
        // object that did not move gets no undo item.
        if (!all._MoveZOrder(from, target) || undo == nullptr)
            continue;
        if (!PlvRecordUndoItem(*undo, PlvShapeObjectUndoMaker::Get().newShapeObjectZOrder, this, from,
                               static_cast<int32_t>(target), count))
            return false;
    }
    return true;
}

bool CPlvMarker::_SetShapeObjectTextWrap(CPlvShapeObjectList& list, uint32_t id)
{
    if (id < kWrapFirst || id > kWrapLast)
        return false;
    const uint32_t wrap = kWrapOfCommand[id - kWrapFirst];
    IPlvUndoManager* undo = _GetUndoManager();
    for (int64_t i = 0; i < list._GetCount(); ++i) {
        CPlvShapeObject* object = list._GetAt(i);
        // Taken before the change, since the undo item needs both the old and the new wrap.
        const uint32_t old = object->_GetTextWrap();
        object->_SetTextWrap(wrap);
        // The stored placement was laid out under the old wrap and has to be dropped after the
        // change.
        object->_InvalidatePlacement(nullptr, 0, nullptr);
        if (undo != nullptr &&
            !PlvRecordUndoItem(*undo, PlvShapeObjectUndoMaker::Get().newShapeObjectLayer, this, object, old, wrap))
            return false;
    }
    return true;
}

bool CPlvMarker::_LockShapeObjects(CPlvShapeObjectList& list, uint32_t)
{
    CKwzParameterSet set = LockSet(true);
    if (set.IsEmpty())
        return false;
    // One set serves all the objects, as it holds nothing but the lock item.
    for (int64_t i = 0; i < list._GetCount(); ++i)
        _SetCtrlProperty(false, list._GetAt(i), set.GetInterface());
    // The selection is cancelled after the objects have been locked, and the result is recorded if
    // there is an undo manager. Without one the answer is true straight away.
    m_range._CancelSelection(true);
    return _GetUndoManager() == nullptr || _RecordSelection();
}

bool CPlvMarker::_UnlockAllShapeObjects(CPlvShapeObjectList&, uint32_t)
{
    CKwzParameterSet set = LockSet(false);
    if (set.IsEmpty())
        return false;
    // Stays false when no object was locked, so the command then reports that it did nothing.
    bool any = false;
    for (CPlvCtrl* ctrl = _GetFirstCtrl(); ctrl != nullptr; ctrl = ctrl->_GetChainNext()) {
        auto* object = ctrl->_GetCtrlCh() == KWZ_CH_SHAPEOBJ ? dynamic_cast<CPlvShapeObject*>(ctrl) : nullptr;
        if (object == nullptr || !object->_GetLock())
            continue;
        any = true;
        _SetCtrlProperty(false, object, set.GetInterface());
    }
    return any;
}

// Gives the objects the placed size of the last one in the list, the first the user selected.
// Without a placement for that reference nothing is changed; an object that stands in no text is
// passed over while the others go on.
bool CPlvMarker::_SameSizeShapeObjects(CPlvShapeObjectList& list, uint32_t id)
{
    CKwzRect reference;
    if (list._GetCount() == 0 || list._GetAt(list._GetCount() - 1)->_GetPlacedRect(this, 0, &reference, true, true) < 0)
        return false;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_CTRL), false);
    if (set.IsEmpty())
        return false;
    const auto width = static_cast<int32_t>(reference.Width());
    const auto height = static_cast<int32_t>(reference.Height());
    // The bound stops one short of the end, because the last object is the reference and keeps its
    // size.
    for (int64_t i = 0; i + 1 < list._GetCount(); ++i) {
        CPlvShapeObject* object = list._GetAt(i);
        CPlvMapPos map;
        if (!CtrlMapPos(object, map))
            continue;
        // A size relative to the page or column needs the laid-out place's measures; an
        // absolute one is taken as it is.
        const bool absolute =
            object->_GetWidthRelTo() == PLVSO_WIDTH_ABSOLUTE && object->_GetHeightRelTo() == PLVSO_HEIGHT_ABSOLUTE;
        // Validation stands first in the condition so that it runs for absolute sizes as well; for
        // those its failure is ignored.
        if (!PlvMapPosValidate(map, this) && !absolute)
            continue;
        // The set is reused from object to object and must be emptied, or items of the previous
        // one would be applied to this one.
        set.RemoveAll(PLVSET_CTRL);
        object->_SizeToParams(&set, width, height, map._GetCaretRecord());
        // Both dimensions have been written by now. Taking out the unwanted one leaves that side
        // of the object as it was.
        if (id == kSameWidth)
            set.RemoveItem(PLVSO_ITEM_HEIGHT);
        else if (id == kSameHeight)
            set.RemoveItem(PLVSO_ITEM_WIDTH);
        _SetCtrlProperty(false, object, set.GetInterface());
    }
    return true;
}

// Moves the selection to another object on the same page of the same top-level list. It gathers
// the candidates from the control chain, finds the current object among them and searches from
// there in the wanted direction, going round at the end of the page.
bool CPlvMarker::_SelectNextShapeObject(CPlvShapeObjectList& list, bool next)
{
    if (m_view == nullptr || list._GetCount() == 0)
        return false;
    CPlvShapeObject* current = list._GetAt(list._GetCount() - 1);
    CPlvList* anchor = current->_GetAnchorList();
    CPlvList* top = anchor != nullptr ? anchor->_GetTopLevelList() : nullptr;
    const int page = current->_GetPlacedRect(this, 0, nullptr, false, true);
    if (top == nullptr || page < 0)
        return false;
    // The objects placed on that page of that list, in the order the page stacks them.
    CPlvShapeObjectList onPage(this);
    for (CPlvCtrl* ctrl = _GetFirstCtrl(); ctrl != nullptr; ctrl = ctrl->_GetChainNext()) {
        auto* object = ctrl->_GetCtrlCh() == KWZ_CH_SHAPEOBJ ? dynamic_cast<CPlvShapeObject*>(ctrl) : nullptr;
        CPlvList* held = object != nullptr ? object->_GetAnchorList() : nullptr;
        if (held != nullptr && IsStepConsidered(object) && held->_GetTopLevelList() == top &&
            object->_GetPlacedRect(this, 0, nullptr, false, false) == page && !onPage._Add(object))
            return false;
    }
    onPage._Sort(true);
    int64_t at = -1;
    CPlvShapeObject* before = nullptr;
    // Stops at the current object, so before ends up as the nearest unlocked one that precedes it,
    // or null if there is none.
    for (int64_t i = 0; i < onPage._GetCount() && at < 0; ++i) {
        CPlvShapeObject* object = onPage._GetAt(i);
        if (object == current)
            at = i;
        else if (!object->_GetLock())
            before = object;
    }
    if (at < 0)
        return false;
    CPlvShapeObject* target = next ? nullptr : before;
    if (next) {
        // On from the current object, then again from the top of the page.
        for (int64_t i = 1; i <= onPage._GetCount() && target == nullptr; ++i) {
            // The remainder wraps the index round. With four objects and the current one at 2, the
            // turns visit 3, 0, 1 and then 2 itself, which the next test refuses.
            CPlvShapeObject* object = onPage._GetAt((at + i) % onPage._GetCount());
            if (object != current && IsStepTarget(object))
                target = object;
        }
    } else if (target == nullptr) {
        // Nothing suitable precedes the current object, so the search goes round to the end of the
        // page's order and comes back down, stopping just above the current one.
        for (int64_t i = onPage._GetCount() - 1; i > at && target == nullptr; --i)
            if (IsStepTarget(onPage._GetAt(i)))
                target = onPage._GetAt(i);
    }
    if (target == nullptr)
        return false;
    // Done only once a target is known, so a step that finds none leaves the selection untouched.
    m_range._CancelSelection(true);
    return m_range._SelectCtrl(target);
}

// ---- Moving to page rectangles -------------------------------------------------------------------

namespace {

// Aligns every placed object's near edge to line, its middle, or its far edge (which 0,
// 1, 2) along the axis.
bool AlignObjects(CPlvMarker& marker, CPlvShapeObjectList& list, uint32_t id, bool vertical, uint32_t which)
{
    if (list._GetCount() == 0)
        return false;
    const std::optional<CKwzRect> reference = PlacedRect(&marker, list._GetAt(list._GetCount() - 1));
    if (!reference)
        return false;
    // With a reference from 100 to 300 the line is 100, 200 or 300. An object with an extent of 80
    // then starts at 100, 160 or 220. The reference goes through the same sums and, with its
    // extent of 200, comes out at 100 each time.
    const int64_t line = which == 0   ? Near(*reference, vertical)
                         : which == 1 ? (Near(*reference, vertical) + Far(*reference, vertical)) / 2
                                      : Far(*reference, vertical);
    PageRects rects;
    for (int64_t i = 0; i < list._GetCount(); ++i) {
        std::optional<CKwzRect> rect = PlacedRect(&marker, list._GetAt(i));
        if (rect) {
            const int64_t extent = Extent(*rect, vertical);
            rect = MovedTo(*rect, vertical, which == 0 ? line : which == 1 ? line - extent / 2 : line - extent);
        }
        // An entry is pushed even for an object without a placement, because the rectangles are
        // matched to the list by index. The moving step skips empty entries.
        rects.push_back(rect);
    }
    return marker._MoveShapeObjectsToRects(0, list._GetCount() - 1, list, rects, id);
}

}  // namespace

bool CPlvMarker::_AlignShapeObjectsVert(CPlvShapeObjectList& list, uint32_t id)
{
    // The ids 40517, 40518 and 40519 become 0, 1 and 2: tops, middles and bottoms.
    return AlignObjects(*this, list, id, true, id - kAlignFirst);
}

bool CPlvMarker::_AlignShapeObjectsHorz(CPlvShapeObjectList& list, uint32_t id)
{
    // The ids 40520, 40521 and 40522 become 0, 1 and 2: left edges, middles and right edges.
    return AlignObjects(*this, list, id, false, id - kAlignBottoms - 1);
}

bool CPlvMarker::_DistributeShapeObjects(CPlvShapeObjectList& list, uint32_t id)
{
    const bool vertical = id == kDistributeVert;
    const int64_t n = list._GetCount();
    if (n < 3)
        return false;
    // Sorting changes the order in the list itself, so the reference is no longer last here. What
    // counts from now on is which objects come first and last along the axis.
    list._SortByPosition(vertical);
    PageRects rects;
    int64_t sum = 0;
    for (int64_t i = 0; i < n; ++i) {
        const std::optional<CKwzRect> rect = PlacedRect(this, list._GetAt(i));
        if (!rect)
            return false;
        sum += Extent(*rect, vertical);
        rects.push_back(rect);
    }
    // These refer into the vector, which must not grow any more. The loop below rewrites just the
    // entries between them, so both rectangles keep their values.
    const CKwzRect& first = *rects.front();
    const CKwzRect& last = *rects.back();
    const int64_t firstCentre = (Near(first, vertical) + Far(first, vertical)) / 2;
    const int64_t lastCentre = (Near(last, vertical) + Far(last, vertical)) / 2;
    // For objects at 0 to 100 and 500 to 600 with one of extent 50 between, the gap is (600 - 0 -
    // 250) / 2 = 175 and the middle one starts at 275. Division cuts towards zero, so a shortfall
    // smaller than n - 1 counts as a gap of 0.
    const int64_t gap = (Far(last, vertical) - Near(first, vertical) - sum) / (n - 1);
    // Objects that do not fit between the outermost two have their centres spread.
    const int64_t step = (lastCentre - firstCentre) / (n - 1);
    int64_t end = Far(first, vertical);
    for (int64_t i = 1; i < n - 1; ++i) {
        CKwzRect& rect = *rects[static_cast<size_t>(i)];
        const int64_t extent = Extent(rect, vertical);
        // When the gap is negative the centres are spaced instead. With outer objects at 0 to 100
        // and 120 to 220 and one of extent 150 between, the step is 60 and the middle one starts
        // at 50 + 60 - 75 = 35.
        const int64_t start = gap >= 0 ? end + gap : firstCentre + i * step - extent / 2;
        rect = MovedTo(rect, vertical, start);
        end = start + extent;
    }
    return _MoveShapeObjectsToRects(0, n - 2, list, rects, id);
}

bool CPlvMarker::_NudgeShapeObjects(CPlvShapeObjectList& list, uint32_t id)
{
    const int64_t dx = id == kNudgeLeft ? -kNudgeStep : id == kNudgeRight ? kNudgeStep : 0;
    const int64_t dy = id == kNudgeUp ? -kNudgeStep : id == kNudgeDown ? kNudgeStep : 0;
    PageRects rects;
    for (int64_t i = 0; i < list._GetCount(); ++i) {
        std::optional<CKwzRect> rect = PlacedRect(this, list._GetAt(i));
        if (rect)
            rect->OffsetRect(dx, dy);
        rects.push_back(rect);
    }
    return _PlaceShapeObjectsAtRects(0, list._GetCount() - 1, list, rects, id);
}

bool CPlvMarker::_ResizeShapeObjects(CPlvShapeObjectList& list, uint32_t id)
{
    // Narrower, wider, shorter, taller.
    const uint32_t which = id - kNudgeLast - 1;
    // The four ids from 40532 give 0 to 3. Even values shrink and odd ones grow, while values
    // below 2 act on the right edge and the others on the bottom, so the top left corner stays
    // put.
    const int64_t step = which % 2 == 0 ? -kMillimetre : kMillimetre;
    PageRects rects;
    for (int64_t i = 0; i < list._GetCount(); ++i) {
        std::optional<CKwzRect> rect = PlacedRect(this, list._GetAt(i));
        if (rect) {
            CKwzRect resized = *rect;
            (which < 2 ? resized.right : resized.bottom) += step;
            // Both sides must keep at least a millimetre, otherwise the rectangle stays as it was.
            // A width of 500 would shrink to 217, below 283, and is left at 500.
            if (resized.Width() >= kMillimetre && resized.Height() >= kMillimetre)
                rect = resized;
        }
        rects.push_back(rect);
    }
    return _SizeShapeObjectsToRects(0, list._GetCount() - 1, list, rects, id);
}

bool CPlvMarker::_MoveShapeObjectsToRects(int64_t from, int64_t to, CPlvShapeObjectList& list, const PageRects& rects,
                                          uint32_t)
{
    IPlvUndoManager* undo = _GetUndoManager();
    // Both bounds are included and index the list and the rectangles alike. An upper bound of -1,
    // as an empty list gives, runs no turn.
    for (int64_t i = from; i <= to; ++i) {
        const std::optional<CKwzRect>& rect = rects[static_cast<size_t>(i)];
        CPlvShapeObject* object = list._GetAt(i);
        CKwzPoint before, after;
        // The order of the tests matters: the rectangle is checked before it is read, and the move
        // comes before the undo test so that it takes place without an undo manager too.
        if (!rect || !object->_MoveToPageRect(this, *rect, &before, &after) || undo == nullptr)
            continue;
        // A failed record ends the loop with false, while the moves already made stay in place.
        if (!PlvRecordUndoItem(*undo, PlvShapeObjectUndoMaker::Get().newShapeObjectAlign, this, object, before, after))
            return false;
    }
    return true;
}

bool CPlvMarker::_PlaceShapeObjectsAtRects(int64_t from, int64_t to, CPlvShapeObjectList& list, const PageRects& rects,
                                           uint32_t)
{
    IPlvUndoManager* undo = _GetUndoManager();
    for (int64_t i = from; i <= to; ++i) {
        const std::optional<CKwzRect>& rect = rects[static_cast<size_t>(i)];
        CPlvShapeObject* object = list._GetAt(i);
        CKwzPoint before, after;
        if (!rect || !object->_MoveToPageRect(this, *rect, &before, &after) || undo == nullptr)
            continue;
        // The same kind of item records positions and sizes. The last argument tells them apart:
        // true here for a position, false in _SizeShapeObjectsToRects.
        if (!PlvRecordUndoItem(*undo, PlvShapeObjectUndoMaker::Get().newShapeObjectPosSize, this, object,
                               static_cast<int32_t>(before.x), static_cast<int32_t>(before.y),
                               static_cast<int32_t>(after.x), static_cast<int32_t>(after.y), true))
            return false;
    }
    return true;
}

bool CPlvMarker::_SizeShapeObjectsToRects(int64_t from, int64_t to, CPlvShapeObjectList& list, const PageRects& rects,
                                          uint32_t)
{
    IPlvUndoManager* undo = _GetUndoManager();
    for (int64_t i = from; i <= to; ++i) {
        const std::optional<CKwzRect>& rect = rects[static_cast<size_t>(i)];
        CPlvShapeObject* object = list._GetAt(i);
        CKwzSize before, after;
        // Objects of other kinds are passed over without failing the command, as are those whose
        // resizing is refused.
        if (!rect || !IsGeneric(object) || !object->_ResizeToPageRect(this, *rect, &before, &after) || undo == nullptr)
            continue;
        if (!PlvRecordUndoItem(*undo, PlvShapeObjectUndoMaker::Get().newShapeObjectPosSize, this, object,
                               static_cast<int32_t>(before.cx), static_cast<int32_t>(before.cy),
                               static_cast<int32_t>(after.cx), static_cast<int32_t>(after.cy), false))
            return false;
    }
    return true;
}

// ---- Property sets -------------------------------------------------------------------------------

bool CPlvMarker::_SetShapeObjectProperty(CPlvCtrl* ctrl, IKwzParameterSet* set, signed char)
{
    auto* object = ctrl != nullptr && ctrl->_GetCtrlID() == PLVCTRLID_GENSHAPEOBJECT
                       ? dynamic_cast<CPlvGenShapeObject*>(ctrl)
                       : nullptr;
    CKwzRect content;
    // Where the drawing stands is read before the set: taking the set drops the
    // placement, and the place laid out afresh already holds the change of offsets. An
    // object that is not placed is refused before anything changes.
    if (object == nullptr || set == nullptr || object->_GetRootComponent() == nullptr ||
        object->_GetPlacedRect(this, 0, &content, true, true) < 0)
        return false;
    // The offsets from before the change are kept, as the difference to the later ones is what
    // moves the drawing below.
    const CKwzPoint before(object->_GetHorzOffset(), object->_GetVertOffset());
    if (!_BeginRecord(0))
        return false;
    bool answer = _SetCtrlProperty(false, object, set);
    if (answer) {
        const CKwzPoint after(object->_GetHorzOffset(), object->_GetVertOffset());
        // Rebuilds the drawing's page rectangle from the root component's own one: shifted to the
        // content corner read earlier, then inflated by the insets.
        CKwzRect rect = object->_GetRootComponent()->_GetRect(1);
        rect.OffsetRect(content.left, content.top);
        object->_GetPlacementAt(0)->_InflateByInsets(&rect);
        // Adds the change of offsets to the old place. If the horizontal offset went from 200 to
        // 260, the rectangle moves 60 to the right.
        rect.OffsetRect(after.x - before.x, after.y - before.y);
        CKwzPoint from, to;
        answer = object->_TakeDrawingRect(this, rect, &from, &to);
        IPlvUndoManager* undo = _GetUndoManager();
        // An undo item is recorded only if the drawing really ended up elsewhere; an unchanged
        // place still counts as success.
        if (answer && from != to && undo != nullptr)
            answer = PlvRecordUndoItem(*undo, PlvShapeObjectUndoMaker::Get().newShapeObjectAlign, this,
                                       static_cast<CPlvShapeObject*>(object), from, to);
    }
    _EndRecord();
    return answer;
}

namespace {

// The distance a nudge goes along one edge: the step, or less when the frame's edge is
// nearer (edge minus the drawing's edge, signed like the step).
int64_t StepTowards(int64_t edge, int64_t from, int64_t step)
{
    // With the frame's left edge at 0 and a step of -56, a drawing at 100 moves -56 and one at 30
    // moves -30. One already beyond the edge, at -20, has a room of 20 and is brought back to the
    // edge.
    const int64_t room = edge - from;
    return step < 0 ? std::max(room, step) : std::min(room, step);
}

}  // namespace

bool CPlvMarker::_SetSelShapeObjectProperty(IKwzParameterSet* set, uint32_t id)
{
    if (set == nullptr || id < kNudgeFirst || id > kNudgeLast)
        return false;
    // The caller's set serves as working space: it is emptied here and again after each object, so
    // nothing of its former content survives. Having no object to nudge still counts as success.
    set->RemoveAll(PLVSET_CTRL);
    CPlvShapeObjectList list(this);
    if (_CollectShapeObjects(id, &list) == 0)
        return true;
    if (!_BeginRecord(1))
        return false;
    CKwzParameterSet items(set, true);
    for (int64_t i = 0; i < list._GetCount(); ++i) {
        auto* object = IsGeneric(list._GetAt(i)) ? static_cast<CPlvGenShapeObject*>(list._GetAt(i)) : nullptr;
        CPlvShapeComponent* drawing = object != nullptr ? object->_GetRootComponent() : nullptr;
        CKwzRect bounds;
        CPlvMapPos map;
        // The tests run in an order that later ones rely on: the drawing exists before its bounds
        // are asked for, and the map position is set before it is validated. If one fails, the
        // object is skipped and the set emptied for the next.
        if (drawing == nullptr || !_GetCtrlProperty(object, set) || !drawing->_GetDrawingBounds(this, &bounds) ||
            !CtrlMapPos(object, map) || !PlvMapPosValidate(map, this)) {
            set->RemoveAll(PLVSET_CTRL);
            continue;
        }
        set->RemoveNullItem();
        // The page's text area, and the paper around it.
        const PLVPGLO& page = map._GetCaretRecord().m_pageLayout;
        const CKwzRect inner(0, 0, page.m_nContentWidth, page.m_nContentHeight);
        // Measured from the corner of the text area, so the paper begins at negative coordinates.
        // A content width of 1000 with side margins of 100 and 50 gives a paper from -100 to 1050.
        const CKwzRect outer(-int64_t{page.m_margins[0]}, -int64_t{page.m_margins[2]},
                             int64_t{page.m_nContentWidth} + page.m_margins[1],
                             int64_t{page.m_nContentHeight} + page.m_margins[3]);
        const uint32_t vertRelTo = items.GetUInt(PLVSO_ITEM_VERT_REL_TO);
        const CKwzRect& horz = items.GetUInt(PLVSO_ITEM_HORZ_REL_TO) != PLVSO_REL_PAPER ? inner : outer;
        // An object placed relative to its paragraph may go as far as the paper's edge unless it
        // flows with the text; then the text area limits it. The horizontal limit depends on the
        // paper setting alone.
        const CKwzRect& vert = vertRelTo != PLVSO_REL_PAPER &&
                                       (vertRelTo != PLVSO_VREL_PARA || items.GetUInt(PLVSO_ITEM_FLOW_WITH_TEXT) != 0)
                                   ? inner
                                   : outer;
        int64_t dx = 0;
        int64_t dy = 0;
        switch (id) {
            case kNudgeLeft: dx = StepTowards(horz.left, bounds.left, -kNudgeStep); break;
            case kNudgeRight: dx = StepTowards(horz.right, bounds.right, kNudgeStep); break;
            case kNudgeUp: dy = StepTowards(vert.top, bounds.top, -kNudgeStep); break;
            default: dy = StepTowards(vert.bottom, bounds.bottom, kNudgeStep); break;
        }
        // Both are 0 when the drawing already touches the limit, and its properties are then left
        // alone.
        if (dx != 0 || dy != 0) {
            bounds.OffsetRect(dx, dy);
            drawing->_ApplyDrawingBounds(set, this, bounds);
        }
        set->RemoveAll(PLVSET_CTRL);
    }
    _EndRecord();
    return true;
}
