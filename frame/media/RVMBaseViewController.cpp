/*
 * Builds a media browser with an outline of library entries on one side and their pictures, as a
 * grid or a table, on the other. loadLibrary fills the outline; selecting a row asks
 * itemListForGroup for its items and puts them into a single model that feeds both views and the
 * count label. A double click in either view passes the picture through Activate and handOn to the
 * delegate. While the active map cannot take media, a cover lies over the widget. Library and
 * group contents come from a derived class, since the defaults here are empty.
 */
#include "frame/media/RVMBaseViewController.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "app/core/RVApplicationSite.h"
#include "app/document/RVDocument.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/command/RVEngineModes.h"
#include "frame/media/ImageAndTextCell.h"
#include "frame/media/RVMBaseViewControllerDelegate.h"
#include "frame/media/RVMediaPath.h"
#include "frame/properties/colour/RVCurrentWindow.h"
#include "frame/views/BrowserImageListModel.h"
#include "frame/views/RVClearView.h"
#include "frame/views/RVImageBrowserView.h"
#include "params/sets/CKwzParameterSet.h"
#include "platform/ui/CNotificationCenter.h"

namespace {

// The selection mode's kind sits in its low four bits.
constexpr uint32_t kSelectionKindMask = 0xF;
// Edit modes are compared as whole values, not as bits: a mode of 3 would match neither.
constexpr uint32_t kTopicEditMode = 1;
constexpr uint32_t kTextEditMode = 2;

}  // namespace

RVMBaseViewController::RVMBaseViewController(QWidget* parent) : QWidget(parent)
{
    // The widgets come first, because both callbacks below use the cover and one of them the
    // remove button.
    Build();
    CNotificationCenter& center = CNotificationCenter::Default();
    center.AddObserver(this, QStringLiteral("kRVMapEditModeChange"), nullptr,
                       [this](const PlvNotification&) { setMapEditMode_(); });
    // This notification updates the cover alone; the one above also asks the engine again whether
    // a picture can be removed.
    center.AddObserver(this, QStringLiteral("kRVMediaUpdateUI"), nullptr,
                       [this](const PlvNotification&) { onMapEditMode(); });
}

RVMBaseViewController::~RVMBaseViewController()
{
    // The callbacks capture this and must not outlive it.
    CNotificationCenter::Default().RemoveObservers(this);
}

void RVMBaseViewController::Build()
{
    m_outlineModel = new QStandardItemModel(this);
    m_outlineView = new QTreeView;
    m_outlineView->setModel(m_outlineModel);
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_outlineView->setItemDelegate(new ImageAndTextCell(m_outlineView));
    // setModel creates the selection model, so this connection has to follow it. Setting another
    // model later would bring a new selection model and lose the connection, which is why
    // loadLibrary refills the same one.
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { outlineViewSelectionDidChange(); });

    auto* splitter = new QSplitter;
    splitter->addWidget(m_outlineView);
    splitter->addWidget(BuildMediaSide());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    // Kept out of the layout so that it can lie over the splitter; its size is set by resizeEvent
    // and onMapEditMode.
    m_mapEditView = new RVClearView(this);
    m_mapEditView->hide();
}

QWidget* RVMBaseViewController::BuildMediaSide()
{
    // Both views share this model, so a row number means the same picture in either and both can
    // end in Activate.
    m_mediaModel = new BrowserImageListModel(kThumbnailSide, this);
    connect(m_mediaModel, &BrowserImageListModel::countChanged, this, &RVMBaseViewController::UpdateCount);
    m_imageBrowserView = new RVImageBrowserView;
    m_imageBrowserView->setModel(m_mediaModel);
    connect(m_imageBrowserView, &RVImageBrowserView::cellWasDoubleClickedAtIndex, this,
            &RVMBaseViewController::imageBrowserCellWasDoubleClicked);
    m_mediaTableView = new QTableView;
    m_mediaTableView->setModel(m_mediaModel);
    m_mediaTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mediaTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_mediaTableView->horizontalHeader()->setStretchLastSection(true);
    m_mediaTableView->verticalHeader()->hide();
    connect(m_mediaTableView, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { tableViewRowDidClicked(index.row()); });
    // The order of the pages must match the segment ids below: 0 is the grid and 1 the table.
    m_mediaTabView = new QStackedWidget;
    m_mediaTabView->addWidget(m_imageBrowserView);
    m_mediaTabView->addWidget(m_mediaTableView);

    m_mediaSegmentedControl = new QButtonGroup(this);
    auto* bar = new QHBoxLayout;
    for (int segment = 0; segment < 2; ++segment) {
        auto* button = new QToolButton;
        button->setCheckable(true);
        button->setText(segment == 0 ? QStringLiteral("▦") : QStringLiteral("☰"));
        m_mediaSegmentedControl->addButton(button, segment);
        bar->addWidget(button);
    }
    m_mediaSegmentedControl->button(0)->setChecked(true);
    connect(m_mediaSegmentedControl, &QButtonGroup::idClicked, this,
            &RVMBaseViewController::segmentedControlValueChanged);
    m_searchTextField = new QLineEdit;
    m_searchTextField->setClearButtonEnabled(true);
    connect(m_searchTextField, &QLineEdit::textChanged, this, &RVMBaseViewController::searchFieldTextDidChanged);
    bar->addWidget(m_searchTextField, 1);

    m_mediaCountLabel = new QLabel;
    m_removeButton = new QPushButton(RVLocalResString(QStringLiteral("PICTURE_PANEL_BTN_REMOVE_IMAGE_FROM_TOPIC")));
    connect(m_removeButton, &QPushButton::clicked, this, &RVMBaseViewController::removePictureFromTopicSelected);
    m_customWrapperView = new QWidget;
    auto* footer = new QHBoxLayout;
    footer->addWidget(m_mediaCountLabel, 1);
    footer->addWidget(m_customWrapperView);
    footer->addWidget(m_removeButton);

    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bar);
    column->addWidget(m_mediaTabView, 1);
    column->addLayout(footer);
    // Gives the label its text before the model has reported a count. It has to come after the
    // label is made.
    UpdateCount(0);
    return side;
}

void RVMBaseViewController::loadLibrary()
{
    m_libraryList = getLibraryList();
    m_outlineModel->clear();
    // The root item is fetched after clear(), which replaces it.
    AddOutlineRows(m_outlineModel->invisibleRootItem(), m_libraryList);
}

// Only a group's items become children, so an empty group or a plain row never expands.
void RVMBaseViewController::AddOutlineRows(QStandardItem* parent, const QVariantList& entries)
{
    for (const QVariant& value : entries) {
        const QVariantMap entry = value.toMap();
        auto* row = new QStandardItem(entry.value(kItemTitle).toString());
        // The whole entry travels with the row, so a selection can be turned back into its map
        // without searching m_libraryList.
        row->setData(entry, kOutlineEntryRole);
        row->setIcon(imageForOutlineRow(entry));
        parent->appendRow(row);
        // Groups inside groups are followed to any depth. A group with two plain rows gives one
        // row with two children.
        if (entry.value(kItemType).toString() == kGroupType)
            AddOutlineRows(row, entry.value(kItemItems).toList());
    }
}

// The default has no items, so selecting a row empties the media side unless a derived class
// supplies them.
QVariantList RVMBaseViewController::itemListForGroup(const QVariantMap&)
{
    return {};
}

QIcon RVMBaseViewController::imageForOutlineRow(const QVariantMap&)
{
    return {};
}

void RVMBaseViewController::reloadData()
{
    // Refreshes the cover and the remove button; the library is read by loadLibrary alone.
    setMapEditMode_();
}

// Called at each change of the search text; no filtering is done at this level.
void RVMBaseViewController::searchFieldTextDidChanged(const QString&) {}

void RVMBaseViewController::setMediaList(std::vector<BrowserImageObject> list, bool keepUndecodable)
{
    m_mediaModel->setMediaList(std::move(list), keepUndecodable);
}

void RVMBaseViewController::outlineViewSelectionDidChange()
{
    const QModelIndexList selected = m_outlineView->selectionModel()->selectedIndexes();
    // Only the first selected row counts. With no selection both entry and items are empty, which
    // clears the media side.
    const QVariantMap entry = selected.isEmpty() ? QVariantMap() : selected.first().data(kOutlineEntryRole).toMap();
    const QVariantList items = selected.isEmpty() ? QVariantList() : itemListForGroup(entry);
    std::vector<BrowserImageObject> objects;
    for (const QVariant& value : items) {
        const QVariantMap item = value.toMap();
        objects.emplace_back(RVMediaPath::resolve(item.value(kMediaPath).toString()), item.value(kMediaID).toString(),
                             item.value(kMediaTitle).toString(),
                             RVMediaPath::resolve(item.value(kMediaThumb).toString()));
    }
    setMediaList(std::move(objects));
    // Holds the entries as delivered, with unresolved paths. It is set last, so during
    // setMediaList it still describes the previous group.
    m_currItemListForGroup = items;
}

void RVMBaseViewController::UpdateCount(int count)
{
    // English counts none in the plural: "0 pictures", "1 picture", "2 pictures".
    const QString key = count == 1 ? QStringLiteral("PICTURE_PANEL_LABEL_NUM_OF_IMAGES")
                                   : QStringLiteral("PICTURE_PANEL_LABEL_NUM_OF_IMAGES_PLURAL");
    m_mediaCountLabel->setText(RVLocalResString(key).arg(count));
}

bool RVMBaseViewController::currentDocumentPrinting()
{
    const RVApplicationSite* controller = RVApplicationSite::current();
    // With no application site or no document the answer is false, so callers must test for a
    // missing document themselves.
    const RVDocument* document = controller != nullptr ? controller->currentDocument() : nullptr;
    return document != nullptr && document->nowPrinting();
}

bool RVMBaseViewController::mapTakesMedia(uint64_t windowID)
{
    // Window 0 is not passed to the engine; it counts as unreadable modes, and the answer is then
    // false.
    const std::optional<PLVMODES> modes = windowID != 0 ? RVEngineModes::read(windowID) : std::nullopt;
    if (!modes || currentDocumentPrinting())
        return false;
    // The upper bits are masked off before comparing: a mode of 0x23 is of kind 3. Boundaries and
    // relationships are excluded whatever the edit mode is.
    const uint32_t selected = modes->selectionMode & kSelectionKindMask;
    return selected != kBoundarySelected && selected != kRelationshipSelected &&
           (modes->editMode == kTopicEditMode || modes->editMode == kTextEditMode);
}

bool RVMBaseViewController::onMapEditMode()
{
    const uint64_t windowID = RVCurrentWindow::activeWindowID();
    const bool editable = mapTakesMedia(windowID);
    m_mapEditView->setGeometry(rect());
    m_mapEditView->setVisible(!editable);
    if (!editable)
        m_mapEditView->raise();
    // The result tells whether there is a window, not whether the cover shows; setMapEditMode_
    // uses it to decide whether the engine can be asked.
    return windowID != 0;
}

void RVMBaseViewController::setMapEditMode_()
{
    // Without a window the button keeps its old state, which does no harm to the display because
    // the cover is showing then.
    if (!onMapEditMode())
        return;
    CKwzParameterSet none;
    // Only the command's initialise step is run, with an empty set: its success shows that removal
    // is possible now, and nothing is applied.
    m_removeButton->setEnabled(
        PlvSucceeded(PortalManager::openAxonOnInitialize(kPictureUpdateAxon, RVCurrentWindow::activeWindowID(), none)));
}

void RVMBaseViewController::segmentedControlValueChanged(int segment)
{
    m_mediaTabView->setCurrentIndex(segment);
    // A click has already checked the button; this keeps the bar in step when the method is called
    // from code. It raises no idClicked, so it does not call itself again.
    m_mediaSegmentedControl->button(segment)->setChecked(true);
}

void RVMBaseViewController::tableViewRowDidClicked(int row)
{
    // Connected to doubleClicked in spite of the name, so both views need a double click.
    Activate(row);
}

void RVMBaseViewController::imageBrowserCellWasDoubleClicked(int index)
{
    Activate(index);
}

void RVMBaseViewController::Activate(int row)
{
    const std::vector<BrowserImageObject>& list = m_mediaModel->mediaList();
    // A copy is handed on, so the picture stays valid if the call leads to a new media list.
    if (row >= 0 && size_t(row) < list.size())
        handOn(BrowserImageObject(list[size_t(row)]));
}

bool RVMBaseViewController::handOn(const BrowserImageObject& medium)
{
    // A missing delegate or a refusal ends here with false, so didActivateMedium runs only for a
    // picture that was taken.
    if (m_delegate == nullptr || !m_delegate->_pictureDidSelected(RVMediaPath::resolve(medium.path())))
        return false;
    didActivateMedium(medium);
    return true;
}

void RVMBaseViewController::removePictureFromTopicSelected()
{
    if (m_delegate != nullptr)
        m_delegate->_removePicture();
}

void RVMBaseViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The cover has no layout to resize it, so it follows the widget here even while hidden.
    m_mapEditView->setGeometry(rect());
}
