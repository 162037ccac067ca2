/*
 * Turns a cursor id into a QCursor and puts it on a sheet view's canvas. Low ids index a table of
 * platform shapes; the others look up a row in the picture table, load its image through the
 * configuration and combine it with the row's hot spot. Finished picture cursors go into a
 * process-wide map, so a later request for the same id skips the loading. The cursor last applied
 * is held beside that map.
 */
#include "frame/panels/RVCursorManager.h"

#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <algorithm>
#include <iterator>
#include <optional>

#include "app/core/Config.h"
#include "app/core/RVApplicationSite.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetCanvas.h"
#include "frame/RVSheetView.h"

namespace {

struct ImageCursor {
    int32_t id;
    const char* imageKey;
    // Zero: the picture's own size.
    QSize size;
    // The pixel of the picture that points, counted from its top left corner. It belongs to the
    // size the row gives, so a changed size needs a changed hot spot.
    QPoint hotSpot;
};

// A default QSize is -1 by -1, so isValid() is false and Picture() asks the image for its size.
// QSize(0, 0) would count as valid and not have that effect.
constexpr QSize kOwnSize;
constexpr QSize kResizeSize(20, 20);

const ImageCursor kImageCursors[] = {
    {4, "cur_floating_add", kOwnSize, {14, 12}},
    {5, "cur_floating_none", kOwnSize, {14, 12}},
    {6, "cur_relationship_begin_add", kOwnSize, {7, 6}},
    {7, "cur_relationship_begin_none", kOwnSize, {7, 6}},
    {8, "cur_relationship_end_add", kOwnSize, {7, 6}},
    {9, "cur_relationship_end_none", kOwnSize, {7, 6}},
    {10, "cur_resizenortheastsouthwest", kResizeSize, {10, 10}},
    {11, "cur_resizenorthwestsoutheast", kResizeSize, {10, 10}},
    {12, "cur_resizeeastwest", kResizeSize, {10, 10}},
    {13, "cur_resizenorthsouth", kResizeSize, {10, 10}},
    {14, "cur_resizeplus", kResizeSize, {10, 10}},
    {15, "cur_move", kResizeSize, {10, 10}},
    {16, "cur_magnify", kResizeSize, {7, 7}},
    {17, "cur_reduce", kResizeSize, {7, 7}},
    {18, "cur_adjustpoint", kOwnSize, {15, 12}},
    {21, "cur_topic_drag", kOwnSize, {4, 6}},
    {22, "cur_topic_drag_none", kOwnSize, {4, 6}},
    {23, "cur_topic_drag_clone", kOwnSize, {4, 6}},
    {24, "cur_topic_drag_clone_none", kOwnSize, {4, 6}},
    {25, "cur_touch_draw_add", kOwnSize, {11, 5}},
    {26, "cur_touch_draw_drag", kOwnSize, {13, 10}},
    {27, "cur_touch_draw_drag_new", kOwnSize, {13, 10}},
    {28, "cur_format_painter_single", kOwnSize, {3, 7}},
    {30, "cur_format_painter_noapply", kOwnSize, {3, 7}},
};

// The position is the cursor id, so the order matters.
constexpr Qt::CursorShape kStandardCursors[] = {Qt::ArrowCursor, Qt::OpenHandCursor, Qt::ClosedHandCursor,
                                                Qt::PointingHandCursor};

const ImageCursor* RowOf(int32_t id)
{
    const auto* found = std::find_if(std::begin(kImageCursors), std::end(kImageCursors),
                                     [id](const ImageCursor& row) { return row.id == id; });
    return found != std::end(kImageCursors) ? found : nullptr;
}

// Gives nothing when there is no configuration or it has no image for the key. An image that lists
// no sizes is drawn at 20 by 20.
std::optional<QPixmap> Picture(const ImageCursor& row)
{
    Config* config = Config::getConfig();
    const std::optional<QIcon> image =
        config != nullptr ? config->frameImageWithKey(QString::fromLatin1(row.imageKey)) : std::nullopt;
    if (!image)
        return std::nullopt;
    const QList<QSize> sizes = image->availableSizes();
    const QSize size = row.size.isValid() ? row.size : (sizes.isEmpty() ? kResizeSize : sizes.front());
    return image->pixmap(size);
}

}  // namespace

void RVCursorManager::updateCursor(uint32_t windowID, int32_t cursorID)
{
    RVApplicationSite* documents = RVApplicationSite::current();
    RVFrameController* window = documents != nullptr ? documents->windowControllerFromID(windowID) : nullptr;
    RVSheetView* view = window != nullptr ? window->shewetViewFromID(windowID) : nullptr;
    if (view == nullptr)
        return;
    // Reached only once the view is found, so a request for an unknown window leaves the last
    // cursor as it was.
    LastCursor() = cursorWithID(cursorID);
    view->canvas()->setCursor(LastCursor());
}

QCursor RVCursorManager::cursorWithID(int32_t cursorID)
{
    // Id 3 is the last one taken here. Id 12 falls through to the picture row
    // "cur_resizeeastwest", 20 by 20 with its hot spot at 10, 10.
    if (cursorID >= 0 && cursorID < static_cast<int32_t>(std::size(kStandardCursors)))
        return QCursor(kStandardCursors[cursorID]);
    return imageCursorWithID(cursorID);
}

QCursor RVCursorManager::imageCursorWithID(int32_t cursorID)
{
    std::map<int32_t, QCursor>& cache = Cache();
    if (const auto found = cache.find(cursorID); found != cache.end())
        return found->second;
    const ImageCursor* row = RowOf(cursorID);
    const std::optional<QPixmap> picture = row != nullptr ? Picture(*row) : std::nullopt;
    // Ids without a row, such as 19, 20 and 29, end here, as does a picture that failed to load.
    // Since the arrow is not stored, the next request tries the picture again.
    if (!picture)
        return QCursor(Qt::ArrowCursor);
    // A picture exists only if a row was found, so row is not null here.
    return cache.emplace(cursorID, QCursor(*picture, row->hotSpot.x(), row->hotSpot.y())).first->second;
}

bool RVCursorManager::isCached(int32_t cursorID)
{
    return Cache().contains(cursorID);
}

std::map<int32_t, QCursor>& RVCursorManager::Cache()
{
    // Kept to the end of the process, past the application object its pictures need to
    // be let go of, so never let go of.
    static auto* cache = new std::map<int32_t, QCursor>;
    return *cache;
}

QCursor& RVCursorManager::LastCursor()
{
    static auto* last = new QCursor(Qt::ArrowCursor);
    return *last;
}
