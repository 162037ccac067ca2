/*
 * Shows a boundary's style as a form: a grid of shape pictures, two colour wells, a line width box
 * and a dash menu. One table of keys and command numbers drives the grid, and a shape's place in
 * it serves as row and tag alike. On a refresh the engine's type and shape become the row to
 * select; in the other direction, a selection notice brings back a record whose tag picks the
 * command to send. loadUI has to fill the grid before a refresh can mark a shape.
 */
#include "frame/properties/boundary/RVBoundaryStyleProperty.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QStandardItemModel>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/controls/RVControlBinding.h"
#include "frame/properties/controls/RVLinePreviewImage.h"
#include "frame/views/RVCollectionViewItem.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

constexpr int kCellSide = 44;
// The engine's boundary types: three outlines with five edge styles, then the summary
// with four.
constexpr uint64_t kTypeSummary = 4;
constexpr uint64_t kFirstSummaryShape = 5;
constexpr int kFirstSummaryIndex = 15;
constexpr uint64_t kEdgeStyles = 5;
constexpr uint64_t kOutlines = 3;

}  // namespace

const RVBoundaryStyleProperty::Shape (&RVBoundaryStyleProperty::shapes())[kShapeCount]
{
    // The order has to agree with boundaryShapeFromType: three outlines for one edge style, then
    // the next style. The command numbers run by outline instead, so neighbours within a group
    // differ by 5 (34255, 34260, 34265).
    static const Shape table[kShapeCount] = {
        {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_STRAIGHT", 34255},
        {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_STRAIGHT", 34260},
        {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_STRAIGHT", 34265},
        {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_ZIGZAG", 34256},
        {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_ZIGZAG", 34261},
        {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_ZIGZAG", 34266},
        {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_SCALLOPS", 34257},
        {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_SCALLOPS", 34262},
        {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_SCALLOPS", 34267},
        {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_WAVES", 34258},
        {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_WAVES", 34263},
        {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_WAVES", 34268},
        {"ID_AXON_BOUNDARY_SHAPE_TRUMPET_AND_CURVED", 34259},
        {"ID_AXON_BOUNDARY_SHAPE_POLYGON_AND_CURVED", 34264},
        {"ID_AXON_BOUNDARY_SHAPE_RECTANGLE_AND_CURVED", 34269},
        {"ID_AXON_BOUNDARY_SUMMARY_ELBOW", 34226},
        {"ID_AXON_BOUNDARY_SUMMARY_SHEAREDELBOW", 34227},
        {"ID_AXON_BOUNDARY_SUMMARY_ARC", 34228},
        {"ID_AXON_BOUNDARY_SUMMARY_CURVE", 34229},
    };
    return table;
}

int RVBoundaryStyleProperty::boundaryShapeFromType(uint64_t type, uint64_t shape)
{
    // The shape picks a group of three and the type the place in it: type 2 with shape 3 gives 3 *
    // 3 + 1 = 10, the polygon with waves. Testing type >= 1 first keeps type - 1 from wrapping
    // round on an unsigned 0.
    if (type >= 1 && type <= kOutlines && shape < kEdgeStyles)
        return static_cast<int>(shape * kOutlines + (type - 1));
    // Type 4 with shape 7 gives 15 + (7 - 5) = 17, the arc. Shape 9 would give 19, one past the
    // table's end.
    if (type == kTypeSummary && shape >= kFirstSummaryShape && shape < kFirstSummaryShape + 4)
        return kFirstSummaryIndex + static_cast<int>(shape - kFirstSummaryShape);
    // Place 0 is also the real answer for type 1 with shape 0, so a caller cannot tell this
    // fallback from a trumpet with straight edges.
    return 0;
}

RVBoundaryStyleProperty::RVBoundaryStyleProperty(QWidget* parent) : RVPropertyItem(parent)
{
    _shapeCollectionView = new QListView;
    _shapeCollectionView->setViewMode(QListView::IconMode);
    _shapeCollectionView->setMovement(QListView::Static);
    _shapeCollectionView->setResizeMode(QListView::Adjust);
    _shapeCollectionView->setGridSize(QSize(kCellSide, kCellSide));
    _shapeCollectionView->setIconSize(QSize(kCellSide - 8, kCellSide - 8));
    _shapeCollectionView->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not own its model, so the section is made its parent. setModel gives the view
    // a new selection model, so the selection is followed only after it.
    m_shapeModel = new QStandardItemModel(this);
    _shapeCollectionView->setModel(m_shapeModel);
    RVCollectionViewItem::followSelection(_shapeCollectionView);
    _lineDashButton = new QComboBox;
    m_lineColor = new RVColorWell;
    m_fillColor = new RVColorWell;
    m_lineWidth = new QDoubleSpinBox;
    m_lineWidth->setRange(0, 100);
    m_lineWidth->setSingleStep(0.25);
    auto* form = new QFormLayout(this);
    form->addRow(_shapeCollectionView);
    form->addRow(RVLocalResString(QStringLiteral("PROPERTY_LINE_COLOR")), m_lineColor);
    form->addRow(RVLocalResString(QStringLiteral("PROPERTY_FILL_COLOR")), m_fillColor);
    form->addRow(RVLocalResString(QStringLiteral("PROPERTY_LINE_WIDTH")), m_lineWidth);
    form->addRow(RVLocalResString(QStringLiteral("PROPERTY_LINE_DASH")), _lineDashButton);
}

RVBoundaryStyleProperty::~RVBoundaryStyleProperty()
{
    // The observer added in loadUI captures this, so it must not outlive the object.
    CNotificationCenter::Default().RemoveObservers(this);
}

void RVBoundaryStyleProperty::initilizeWithMainFrame(RVFrameController* frameController)
{
    RVPropertyItem::initilizeWithMainFrame(frameController);
    // Comes before the null test, so the grid is filled even without a frame controller; only the
    // bindings need its table.
    loadUI();
    if (frameController == nullptr)
        return;
    const RVAxonTable& table = frameController->axonTable();
    RVControlBinding::bindPopUp(_lineDashButton, table, QStringLiteral("ID_RIBBON_DEFAULT_GALLERY_BOUNDARY_DASH_TYPE"));
    RVControlBinding::bindSpinBox(m_lineWidth, table,
                                  QStringLiteral("ID_RIBBON_DEFAULT_GALLERY_BOUNDARY_LINE_WIDTH.floatValue"));
    m_lineColor->bindRvcolor(table, QStringLiteral("ID_RIBBON_DEFAULT_BUTTON_BOUNDARY_LINE_COLOR.color"));
    m_fillColor->bindRvcolor(table, QStringLiteral("ID_RIBBON_DEFAULT_BUTTON_BOUNDARY_FILL_COLOR.color"));
}

void RVBoundaryStyleProperty::loadUI()
{
    Config* config = Config::getConfig();
    // List and model are emptied and refilled together, so a repeated call does not double the
    // shapes, and row, list place and tag stay equal.
    _shapeList.clear();
    m_shapeModel->clear();
    for (int index = 0; index < kShapeCount; ++index) {
        const QString key = QString::fromLatin1(shapes()[index].key);
        QVariantMap record{{QStringLiteral("SHAPE_KEY_TAG"), index}};
        record.insert(QStringLiteral("SHAPE_KEY_TOOLTIP"),
                      config != nullptr ? config->stringFromRes(key + QStringLiteral("_TOOLTIP")).value_or(QString())
                                        : QString());
        // Without a configuration or a matching picture the cell is still added, because a skipped
        // row would shift the later ones away from their tags.
        const QIcon picture = config != nullptr ? config->axonImageWithKey(key).value_or(QIcon()) : QIcon();
        record.insert(QStringLiteral("SHAPE_KEY_IMAGE"), picture);
        auto* item = new RVCollectionViewItem(record);
        item->setIcon(picture);
        item->setToolTip(record.value(QStringLiteral("SHAPE_KEY_TOOLTIP")).toString());
        m_shapeModel->appendRow(item);
        _shapeList.append(record);
    }
    CNotificationCenter& center = CNotificationCenter::Default();
    // Drops the observer of an earlier loadUI, which would otherwise handle the same selection a
    // second time.
    center.RemoveObservers(this);
    center.AddObserver(
        this, QString::fromLatin1(RVCollectionViewItem::kSelectionChanged), _shapeCollectionView,
        [this](const PlvNotification& notification) { collectionItemDidChanged(notification.userInfo); });
    RVLinePreviewImage::setDashStyleMenu(*_lineDashButton);
}

QString RVBoundaryStyleProperty::propertyTitle() const
{
    return RVLocalResString(QStringLiteral("RV_PROPERTYTITLE_BOUNDARY"));
}

void RVBoundaryStyleProperty::updateUI()
{
    const uint64_t window = windowID();
    if (window == 0)
        return;
    // The earlier value is put back at the end, not false, so a refresh nested in another update
    // does not end that update's state early.
    const bool wasUpdating = isUpdating();
    setIsUpdating(true);
    PLVBOUNDARYINFO info{};
    if (PlvFailed(PortalManager::onFastCall(PLVFAST_BOUNDARY_INFO, window, 0, &info)))
        info = {};
    const int index = boundaryShapeFromType(static_cast<uint64_t>(info.first), static_cast<uint64_t>(info.second));
    if (m_shapeModel->rowCount() > 0)
        _shapeCollectionView->selectionModel()->select(m_shapeModel->index(index, 0),
                                                       QItemSelectionModel::ClearAndSelect);
    setIsUpdating(wasUpdating);
}

void RVBoundaryStyleProperty::collectionItemDidChanged(const QVariantMap& record)
{
    const int index = record.value(QStringLiteral("SHAPE_KEY_TAG")).toInt();
    // A tag outside the grid sends nothing: command 0 names no command.
    if (windowID() != 0 && index >= 0 && index < kShapeCount)
        openAxon(static_cast<int64_t>(shapes()[index].axonID));
}
