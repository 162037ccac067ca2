/*
 * Shows commands as a grid of icons and runs the one the user selects. setShapeContents fills the
 * model and m_keys side by side, so a row number means the same item in both. A selection change
 * comes back as a notification carrying the item's record, from which collectionItemDidChanged
 * takes the command key, runs the command and then tells the delegate. Selections made by code
 * pass through the same observer but are stopped there by m_nowUpdating.
 */
#include "frame/properties/panel/RVCollectionViewController.h"

#include <QListView>
#include <QPushButton>

#include "app/core/Config.h"
#include "frame/RVFrameController.h"
#include "frame/command/RVAxonTable.h"
#include "frame/properties/panel/RVCollectionViewDelegate.h"
#include "frame/views/RVCollectionViewItem.h"
#include "frame/window/RVMainWindow.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

constexpr int kMargin = 4;
constexpr int kDeleteHeight = 24;
constexpr QSize kItemSize(40, 32);
constexpr QSize kPictureSize(32, 24);

// An item's record: its picture, its tooltip ("" without one) and its command key.
RVCollectionViewItem* MakeItem(const QString& key, const QIcon& picture, const QString& tooltip)
{
    // The picture and tooltip are set twice on purpose: the record travels with the selection
    // notification, while the item's own icon and tooltip are what the list view displays.
    auto* item = new RVCollectionViewItem({{QString::fromLatin1(RVCollectionViewController::kImage), picture},
                                           {QString::fromLatin1(RVCollectionViewController::kTooltip), tooltip},
                                           {QString::fromLatin1(RVCollectionViewController::kAxonKey), key}});
    item->setIcon(picture);
    item->setToolTip(tooltip);
    return item;
}

}  // namespace

RVCollectionViewController::RVCollectionViewController(QWidget* parent)
    : QWidget(parent),
      m_grid(new QListView(this)),
      m_model(new QStandardItemModel(m_grid)),
      m_delete(new QPushButton(this))
{
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setFlow(QListView::LeftToRight);
    m_grid->setWrapping(true);
    m_grid->setMovement(QListView::Static);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setGridSize(kItemSize);
    m_grid->setIconSize(kPictureSize);
    m_grid->setUniformItemSizes(true);
    m_grid->setSpacing(0);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setModel(m_model);
    // Set up once for the grid's lifetime. Refilling clears the model but never replaces it, so
    // the grid keeps its selection model and needs no second observer.
    RVCollectionViewItem::followSelection(m_grid);
    CNotificationCenter::Default().AddObserver(
        this, QString::fromLatin1(RVCollectionViewItem::kSelectionChanged), m_grid,
        [this](const PlvNotification& notification) { collectionItemDidChanged(notification); });
    m_delete->setEnabled(false);
    connect(m_delete, &QPushButton::clicked, this, &RVCollectionViewController::shapeDelete);
    // Starts with room for one cell: 40 + 2 * 4 = 48 wide and 32 + 3 * 4 + 24 = 68 high.
    resize(kItemSize.width() + 2 * kMargin, kItemSize.height() + 3 * kMargin + kDeleteHeight);
    // Qt holds back the resize event of a widget that isn't visible yet, so the first layout is
    // done directly.
    LayOut();
}

RVCollectionViewController::~RVCollectionViewController()
{
    // The observer's callback captures this, so it must not outlive the controller.
    CNotificationCenter::Default().RemoveObservers(this);
}

QSize RVCollectionViewController::itemSize()
{
    return kItemSize;
}

QSize RVCollectionViewController::frameSize() const
{
    // What LayOut leaves around the grid, whether or not a resize has reached it yet.
    return {2 * kMargin, 3 * kMargin + kDeleteHeight};
}

void RVCollectionViewController::setShapeContents(const QStringList& keys)
{
    Config* config = Config::getConfig();
    // The model and the key list are emptied together, before the check of the configuration, so
    // that without one the grid is empty rather than stale.
    m_model->clear();
    m_keys.clear();
    if (config == nullptr)
        return;
    for (const QString& key : keys) {
        const std::optional<QIcon> picture = config->axonImageWithKey(key);
        // A skipped key takes no row: for keys A, B and C with no picture for B, C lands in row 1.
        // Callers should look rows up with keyAt, not by position in their own list.
        if (!picture)
            continue;
        const QString tooltip = config->stringFromRes(key + QStringLiteral("_TOOLTIP")).value_or(QString());
        m_model->appendRow(MakeItem(key, *picture, tooltip));
        m_keys.append(key);
    }
    m_grid->setFocusPolicy(Qt::NoFocus);
}

QString RVCollectionViewController::keyAt(int row) const
{
    return row >= 0 && row < m_keys.size() ? m_keys[row] : QString();
}

void RVCollectionViewController::setSelectionIndex(int index)
{
    // The flag mutes collectionItemDidChanged while the selection changes, which relies on the
    // notification being delivered before the selection call returns.
    m_nowUpdating = true;
    // An index past the last row clears the selection too, just as a negative one does.
    if (index < 0 || index >= m_model->rowCount())
        m_grid->clearSelection();
    else
        m_grid->selectionModel()->select(m_model->index(index, 0), QItemSelectionModel::ClearAndSelect);
    m_nowUpdating = false;
}

int RVCollectionViewController::selectionIndex() const
{
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void RVCollectionViewController::setEnableShapeDelete(bool enable)
{
    m_enableShapeDelete = enable;
    m_delete->setEnabled(enable);
}

void RVCollectionViewController::setDeleteShapeTitle(const QString& title)
{
    m_deleteShapeTitle = title;
    m_delete->setText(title);
}

void RVCollectionViewController::collectionItemDidChanged(const PlvNotification& notification)
{
    if (m_nowUpdating)
        return;
    const QString key = notification.userInfo.value(QString::fromLatin1(kAxonKey)).toString();
    // Without a current map window no command runs, but the delegate is still told of the choice.
    if (RVFrameController* window = RVMainWindow::controller())
        window->axonTable().openAxonWithKey(key);
    if (m_delegate != nullptr)
        m_delegate->didSelectItem(key);
}

void RVCollectionViewController::shapeDelete()
{
    if (m_delegate != nullptr)
        m_delegate->shapeDelete(this);
}

void RVCollectionViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

// At the starting size of 48 by 68, the grid gets x 3, width 42 and height 32, and the button sits
// at y 40 with width 40. The vertical sums must agree with frameSize, which hosts can use to size
// the whole control.
void RVCollectionViewController::LayOut()
{
    // The list wraps before a cell that would reach its right edge, so the grid reaches
    // one point into each side margin to hold a whole row of cells.
    m_grid->setGeometry(kMargin - 1, kMargin, width() - 2 * kMargin + 2, height() - 3 * kMargin - kDeleteHeight);
    m_delete->setGeometry(kMargin, height() - kMargin - kDeleteHeight, width() - 2 * kMargin, kDeleteHeight);
}
