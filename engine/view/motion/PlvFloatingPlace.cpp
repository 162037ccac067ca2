/*
 * Finds a spot for a new floating topic near the pointer and inserts it there. The place record
 * holds an origin in page coordinates and a list of candidate cells around it; a drop-target scan
 * hands the topics it visits to PlvMarkFloatingCollisions, which marks the cells they cover, and
 * the first unmarked cell gives the offset. The order is fixed: initialise, scan, then take, since
 * the scan marks cells relative to the origin and the take reads those marks.
 */
#include "engine/view/motion/PlvFloatingPlace.h"

#include <algorithm>

#include "engine/book/IPlvBook.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvDrawScanCtx.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/pointer/CPlvTopicDropTargetScan.h"
#include "engine/view/PLVMOUSEINFO.h"
#include "engine/view/core/CPlvView.h"
#include "engine/view/motion/PlvDropHitTest.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

constexpr uint32_t kItemPicture = 0x401E;

// The order in which the cells around the clicked point are tried.
constexpr PLVFLOATINGCELL kCells[PLVFLOATING_CELL_COUNT] = {
    {0, 0, 0}, {0, 1, 0},  {0, -1, 0}, {1, 0, 0},  {1, 1, 0},   {1, -1, 0}, {0, 2, 0},   {0, -2, 0},
    {1, 2, 0}, {1, -2, 0}, {-1, 0, 0}, {-1, 1, 0}, {-1, -1, 0}, {-1, 2, 0}, {-1, -2, 0},
};

// Passes the topics the scan visits to the record.
class FloatingCells : public IPlvFloatingCells {
public:
    // Keeps a reference, so the record must outlive this object; in PlvScanFloatingCollisions it
    // belongs to the caller and does.
    explicit FloatingCells(PLVFLOATINGPLACE& record) : m_record(record) {}
    virtual ~FloatingCells() = default;
    void _AddNeuron(CPlvNeuron* topic) override { PlvMarkFloatingCollisions(m_record, topic); }

private:
    PLVFLOATINGPLACE& m_record;
};

}  // namespace

void PlvInitFloatingPlace(PLVFLOATINGPLACE& record, CPlvView* view, const tagPOINT& point)
{
    record.viewIndex = view != nullptr ? std::max(view->_GetViewIndex(), 0) : 0;
    record.origin = point;
    // Copying the whole table also sets the used marks back to 0, so a record can be used again
    // for another point.
    std::copy(std::begin(kCells), std::end(kCells), std::begin(record.candidates));
}

void PlvMarkFloatingCollisions(PLVFLOATINGPLACE& record, CPlvNeuron* topic)
{
    if (topic == nullptr)
        return;
    CKwzRect box;
    topic->_GetNeuronBoundRect(&box, 0);
    // The bound rectangle is shifted by the topic's offset in this view, which puts it in the same
    // coordinates as the cells.
    box.OffsetRect(topic->_GetOffset(record.viewIndex));
    for (PLVFLOATINGCELL& cell : record.candidates) {
        if (cell.used != 0)
            continue;
        // A cell is placed by its column and row from the origin: column 1, row 0 starts one cell
        // width to the right, column 0, row -1 one cell height above.
        const int64_t left = record.origin.x + int64_t{cell.column} * PLVFLOATING_CELL_WIDTH;
        const int64_t top = record.origin.y + int64_t{cell.row} * PLVFLOATING_CELL_HEIGHT;
        const int64_t right = left + PLVFLOATING_CELL_WIDTH;
        const int64_t bottom = top + PLVFLOATING_CELL_HEIGHT;
        // The comparisons include the edges, so a topic that merely touches a cell, with its left
        // edge on the cell's right edge, already takes it.
        if (box.left <= right && left <= box.right && box.top <= bottom && top <= box.bottom)
            cell.used = 1;
    }
}

bool PlvScanFloatingCollisions(PLVFLOATINGPLACE& record, CPlvView* view, const tagPOINT& pointer)
{
    PLVMOUSEINFO info;
    if (!PlvFillMouseInfo(view, pointer, info))
        return false;
    FloatingCells cells(record);
    // The topic hit does not matter here and the result is dropped; the marks reach the record
    // through cells during the scan.
    PlvHitTestDropTopicEx(info, nullptr, nullptr, PLVSCANF_MOTION | PLVSCANF_FLOATING_COLLISION, &cells);
    return true;
}

bool PlvTakeFreeFloatingPlace(const PLVFLOATINGPLACE& record, tagPOINT& point)
{
    for (const PLVFLOATINGCELL& cell : record.candidates) {
        if (cell.used != 0)
            continue;
        // The point is moved from where it stands, so it must come in equal to the origin. If the
        // first cell is free it stays put; if all are used it is left unchanged and the answer is
        // false.
        point.x += int64_t{cell.column} * PLVFLOATING_CELL_WIDTH;
        point.y += int64_t{cell.row} * PLVFLOATING_CELL_HEIGHT;
        return true;
    }
    return false;
}

bool PlvFindFreeFloatingPlace(PLVFLOATINGPLACE& record, CPlvView* view, const tagPOINT& pointer, tagPOINT& placed)
{
    placed = pointer;
    if (view == nullptr || !view->PixelToPagePos(placed))
        return false;
    PlvInitFloatingPlace(record, view, placed);
    // The scan wants the pixel point, not the converted one. Neither this result nor the next
    // decides the answer: without a scan the cells stay free, and with all 15 used the topic lands
    // on the clicked point itself.
    PlvScanFloatingCollisions(record, view, pointer);
    PlvTakeFreeFloatingPlace(record, placed);
    return true;
}

bool PlvInsertFloatingTopicAt(CPlvView* view, const tagPOINT& pointer, bool picture)
{
    IPlvMarker* marker = view != nullptr ? view->_GetMarker() : nullptr;
    if (marker == nullptr)
        return false;
    IPlvBook* book = marker->_GetBook();
    // A book held against editing refuses the insertion before a parameter set is created.
    if (book != nullptr && (book->GetBookFlags() & PLV_BOOK_EDITHOLD) != 0)
        return false;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    PLVFLOATINGPLACE record;
    tagPOINT placed{0, 0};
    if (set.IsEmpty() || !PlvFindFreeFloatingPlace(record, view, pointer, placed))
        return false;
    set.SetInt(PLVTOPIC_ITEM_HORZ_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(placed.x));
    set.SetInt(PLVTOPIC_ITEM_VERT_OFFSET, KWZ_PARAM_INT32, static_cast<int32_t>(placed.y));
    if (picture)
        set.SetInt(kItemPicture, KWZ_PARAM_INT32, 1);
    // The second call runs only if the first returns true, and both get the same set, so the
    // offsets must be written before either.
    return marker->_InsertTopic(1, PLV_INSERTTOPIC_FLOATING, set.GetInterface()) &&
           marker->_InsertTopic(0, PLV_INSERTTOPIC_FLOATING, set.GetInterface());
}
