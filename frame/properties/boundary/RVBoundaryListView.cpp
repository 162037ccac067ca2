/*
 * Offers the boundary shapes as a grid of pictures inside a menu, with a delete entry. The table
 * of shapes links each command key to the engine's pair of type and shape, and its order is the
 * order handed to the grid. Each time the menu is about to show, the view asks the engine for the
 * current boundary, selects its picture and refreshes the delete entry. Picking or deleting closes
 * the menu.
 */
#include "frame/properties/boundary/RVBoundaryListView.h"

#include <QMenu>
#include <array>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/colour/RVCurrentWindow.h"
#include "frame/properties/panel/RVCollectionViewController.h"
#include "frame/window/RVMainWindow.h"

namespace {

// A boundary shape's command key and the engine's type and shape number for it.
struct BoundaryShape {
    const char* key;
    uint64_t type;
    uint64_t shape;
};

// Ordered by outline, five to a row; the section grid of the panel has its own order.
constexpr std::array<BoundaryShape, 19> kBoundaryShapes{{
    {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_STRAIGHT", 1, 0},
    {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_ZIGZAG", 1, 1},
    {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_SCALLOPS", 1, 2},
    {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_WAVES", 1, 3},
    {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_CURVED", 1, 4},
    {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_STRAIGHT", 2, 0},
    {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_ZIGZAG", 2, 1},
    {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_SCALLOPS", 2, 2},
    {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_WAVES", 2, 3},
    {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_CURVED", 2, 4},
    {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_STRAIGHT", 3, 0},
    {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_ZIGZAG", 3, 1},
    {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_SCALLOPS", 3, 2},
    {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_WAVES", 3, 3},
    {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_CURVED", 3, 4},
    {"ID_AXON_BOUNDARY_SUMMARY_ELBOW", 4, 5},
    {"ID_AXON_BOUNDARY_SUMMARY_SHEAREDELBOW", 4, 6},
    {"ID_AXON_BOUNDARY_SUMMARY_ARC", 4, 7},
    {"ID_AXON_BOUNDARY_SUMMARY_CURVE", 4, 8},
}};

}  // namespace

RVBoundaryListView::RVBoundaryListView(QWidget* parent) : QWidget(parent)
{
    initContent();
}

QStringList RVBoundaryListView::shapeKeys()
{
    QStringList keys;
    for (const BoundaryShape& shape : kBoundaryShapes)
        keys.append(QString::fromLatin1(shape.key));
    return keys;
}

// Both numbers must match one row: type 2 with shape 3 gives the polygon with waves, while type 4
// with shape 0 has no row and gives an empty key.
QString RVBoundaryListView::boundaryShapeFromType(uint64_t type, uint64_t shape)
{
    for (const BoundaryShape& row : kBoundaryShapes)
        if (row.type == type && row.shape == shape)
            return QString::fromLatin1(row.key);
    return {};
}

void RVBoundaryListView::initContent()
{
    m_shapesView = new RVCollectionViewController(this);
    const QStringList keys = shapeKeys();
    m_shapesView->setShapeContents(keys);
    // Sized for all the keys, also when a picture is missing.
    const QSize item = RVCollectionViewController::itemSize();
    const QSize frame = m_shapesView->frameSize();
    // Whole-number division plus one leaves room for the last, partly filled row: 19 keys in five
    // columns give 19 / 5 + 1 = 4 rows.
    const int rows = static_cast<int>(keys.size()) / kColumns + 1;
    // Fixed, as a menu sizes a widget it holds by its hints and this view has no layout.
    setFixedSize(item.width() * kColumns + frame.width(), item.height() * rows + frame.height());
    m_shapesView->setGeometry(rect());
    m_shapesView->setDelegate(this);
    // Without a configuration the delete title is left alone; a configuration that lacks the
    // string sets an empty one.
    if (Config* config = Config::getConfig())
        m_shapesView->setDeleteShapeTitle(config->stringFromRes(QString::fromLatin1(kDeleteKey)).value_or(QString()));
}

void RVBoundaryListView::setMenuDelegate(QMenu* menu)
{
    // The former menu is let go first, so its opening no longer refreshes this view, and setting
    // the same menu twice does not connect it twice.
    if (m_parentMenu != nullptr)
        disconnect(m_parentMenu, nullptr, this, nullptr);
    m_parentMenu = menu;
    if (menu != nullptr)
        connect(menu, &QMenu::aboutToShow, this, &RVBoundaryListView::menuWillOpen);
}

void RVBoundaryListView::menuWillOpen()
{
    PLVBOUNDARYINFO current{};
    const int64_t result =
        PortalManager::onFastCall(PLVFAST_BOUNDARY_INFO, RVCurrentWindow::activeWindowID(), 0, &current);
    // Done before the result is tested, so the delete entry is brought up to date even when the
    // engine gives no boundary; the selection then stays as it was.
    ReadDeleteState();
    if (PlvFailed(result))
        return;
    const QString key =
        boundaryShapeFromType(static_cast<uint64_t>(current.first), static_cast<uint64_t>(current.second));
    int index = -1;
    // Stops at the first match. An empty key skips the search and leaves the index at -1, as does
    // a key the grid does not hold.
    for (int row = 0; row < m_shapesView->count() && index < 0 && !key.isEmpty(); ++row)
        if (m_shapesView->keyAt(row) == key)
            index = row;
    m_shapesView->setSelectionIndex(index);
}

// Sends no command of its own; a pick ends here with the menu closing.
void RVBoundaryListView::didSelectItem(const QString& /*key*/)
{
    CloseMenu();
}

void RVBoundaryListView::shapeDelete(QObject* /*sender*/)
{
    if (RVFrameController* window = RVMainWindow::controller())
        window->axonTable().openAxonWithKey(QString::fromLatin1(kDeleteKey));
    // Read again after the command, since deleting may change whether the delete entry applies.
    ReadDeleteState();
    CloseMenu();
}

void RVBoundaryListView::ReadDeleteState()
{
    RVFrameController* window = RVMainWindow::controller();
    const RVAxonTableItem* state =
        window != nullptr ? window->axonTable().openAxonState(QString::fromLatin1(kDeleteKey)) : nullptr;
    // Without a window or a state the entry keeps its last setting.
    if (state != nullptr)
        m_shapesView->setEnableShapeDelete(state->enable());
}

void RVBoundaryListView::CloseMenu()
{
    if (m_parentMenu != nullptr)
        m_parentMenu->hide();
}
