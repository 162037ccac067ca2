/*
 * Shows and changes the background fill of the active sheet, and edits the user's folders of
 * background pictures. For the fill, reloadData asks the engine and leaves a parameter set in
 * m_presentSet; the change handlers empty and refill that set through StartFill and send it with
 * Apply, so nothing can be sent before a reload has left a set there. The folders live in
 * m_backgroundList: an edit changes that list first, writes it out and then redraws the table or
 * the grid from it. Notifications and focus changes lead back to reloadData.
 */
#include "frame/media/RVMBackgroundViewController.h"

#include <QButtonGroup>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "app/alerts/RVAlert.h"
#include "app/bridge/FrameColorUtil.h"
#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "engine/shell/host/PlvEngineApi.h"
#include "frame/media/RVMBaseViewController.h"
#include "frame/media/RVMPanelController.h"
#include "frame/media/RVMediaPath.h"
#include "frame/properties/colour/RVColorWell.h"
#include "frame/properties/colour/RVCurrentWindow.h"
#include "frame/properties/controls/RVSignSections.h"
#include "frame/views/BrowserImageListModel.h"
#include "frame/views/BrowserImageObject.h"
#include "frame/views/RVClearView.h"
#include "frame/views/RVImageBrowserView.h"
#include "params/PlvHostIds.h"
#include "platform/ui/CNotificationCenter.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

constexpr int kThumbnailSide = 96;
// Without a document the engine is asked again later; a refusal (busy) sooner.
constexpr int kNoDocumentRetryMillis = 300;
constexpr int kRefusedRetryMillis = 100;
// Refusals one to five are each answered with a retry and the sixth ends the series, so a visible
// tab settles after about half a second (5 x 100 ms) if nothing else triggers a reload.
constexpr int kMaxRefusals = 5;
constexpr int kAgainMillis = 200;
// The alert's first button.
constexpr int kFirstButton = 1000;
// Bit 31 of a result marks a refusal. The one is widened to 64 bits before the shift, so the mask
// is the positive value 0x80000000; a negative 32-bit mask would be sign-extended and would test
// the upper bits too.
constexpr int64_t kFailureBit = int64_t{1} << 31;
const QString kContents = QStringLiteral("${Contents}");

// The property-list writer holds lists of values, not lists of texts.
QVariantList ItemList(const QStringList& items)
{
    return QVariantList(items.begin(), items.end());
}

// Builds a folder entry in the form in which it is stored. The id is drawn anew on each call, so
// two folders with the same title still differ.
QVariantMap Folder(const QString& title, const QStringList& items)
{
    return {{RVMBackgroundViewController::kFolderID, FrameGuidUtil::uuid()},
            {RVMBackgroundViewController::kFolderTitle, title},
            {RVMBackgroundViewController::kFolderItems, ItemList(items)}};
}

}  // namespace

RVMBackgroundViewController::RVMBackgroundViewController(QWidget* parent, const QString& listPath,
                                                         const QString& shippedPath)
    : QWidget(parent),
      m_file(listPath.isEmpty() ? backgroundFilePath() : listPath),
      m_shippedPath(shippedPath.isEmpty() ? shippedFilePath() : shippedPath)
{
    // Single shot, because reloadData decides afresh on each run whether another retry is needed.
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &RVMBackgroundViewController::reloadData);
    // The order matters: ShowFolders needs both the loaded list and the table made by BuildView,
    // and the observers' callbacks use the widgets, so they are registered after these exist.
    loadBackground();
    BuildView();
    ShowFolders();
    ObserveNotifications();
    // The widget is not visible yet, so a missing document or a refusal schedules no retry at this
    // point.
    reloadData();
}

RVMBackgroundViewController::~RVMBackgroundViewController()
{
    // The registered callbacks capture this, so they must be gone before the object is.
    CNotificationCenter::Default().RemoveObservers(this);
}

QString RVMBackgroundViewController::backgroundFilePath()
{
    return RVMediaPath::applicationFile(QStringLiteral("Background.plist"));
}

// The shipped list lies in the content folder beside its pictures.
QString RVMBackgroundViewController::shippedFilePath()
{
    return RVMediaPath::resolve(kContents + QStringLiteral("/Background/Background.plist"));
}

// Entries whose files are gone stay in the file; they are only left out of the grid.
void RVMBackgroundViewController::loadBackground()
{
    const RVMediaListFile::Loaded loaded = m_file.load();
    m_backgroundList = loaded.entries;
    // An empty list alone does not bring the default folder back: a file that exists and could be
    // read is taken at its word. The defaults are built when the file was unreadable, is missing
    // or has no path.
    if (m_backgroundList.isEmpty() &&
        (loaded.unreadable || m_file.path().isEmpty() || !QFileInfo::exists(m_file.path())))
        buildBackgroundFile();
}

void RVMBackgroundViewController::buildBackgroundFile()
{
    QStringList items;
    // The placeholder is stored, not the resolved folder: a shipped name "a.jpg" becomes
    // "${Contents}/a.jpg". FillGrid resolves it at each reading, so the entry does not depend on
    // where the content folder lies.
    for (const QString& name : RVMediaListFile::shippedTexts(m_shippedPath))
        items.append(kContents + QLatin1Char('/') + name);
    m_backgroundList = {
        Folder(RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_DEFAULT_FOLDER_NAME")), items)};
    // Written at once, so the next start finds a file and does not build the list again.
    writeBackgroundFile();
}

void RVMBackgroundViewController::writeBackgroundFile()
{
    // Without a path the list lives in memory for as long as the widget does.
    if (!m_file.path().isEmpty())
        m_file.write(m_backgroundList);
}

void RVMBackgroundViewController::BuildView()
{
    m_fillTypeMatrix = new QButtonGroup(this);
    auto* choice = new QVBoxLayout;
    for (const char* key :
         {"IDC_AXONBASE_FILL_RADIO_NO", "IDC_AXONBASE_FILL_RADIO_SOLID", "IDC_AXONBASE_FILL_RADIO_TEXTURE"}) {
        auto* button = new QRadioButton(RVLocalAxonResString(QString::fromLatin1(key)));
        // The group's size before the button is added serves as its id, giving 0, 1 and 2. These
        // must match NoFillRow, SolidRow and PictureRow, so the keys above may not be reordered on
        // their own.
        m_fillTypeMatrix->addButton(button, m_fillTypeMatrix->buttons().size());
        choice->addWidget(button);
    }
    // idClicked reports clicks, not setChecked, so SelectRow can move the choice during a reload
    // without sending a fill to the engine.
    connect(m_fillTypeMatrix, &QButtonGroup::idClicked, this, &RVMBackgroundViewController::radioSelectionChanged);
    m_colorWell = new RVColorWell;
    m_colorWell->setCategory(RVColorWell::kBackgroundCategory);
    m_colorWell->setFixedSize(44, 22);
    connect(m_colorWell, &RVColorWell::colorChosen, this, &RVMBackgroundViewController::solidColorChanged);
    auto* top = new QHBoxLayout;
    top->addLayout(choice);
    top->addWidget(m_colorWell, 0, Qt::AlignBottom);
    top->addStretch(1);

    // Column 0 holds the folder icon and column 1 the title; editItem and the title handling rely
    // on that.
    m_tableView = new QTableWidget(0, 2);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_tableView, &QTableWidget::itemSelectionChanged, this, &RVMBackgroundViewController::FillGrid);
    // Fires when a typed title is committed. ShowFolders fills the same cells, and blocks the
    // table's signals so that its own writes do not arrive here.
    connect(m_tableView, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { setFolderTitle(item->row(), item->text()); });
    m_media = new BrowserImageListModel(kThumbnailSide, this);
    m_imageBrowserView = new RVImageBrowserView;
    m_imageBrowserView->setModel(m_media);
    connect(m_imageBrowserView, &RVImageBrowserView::cellWasDoubleClickedAtIndex, this,
            &RVMBackgroundViewController::imageBrowserCellWasDoubleClickedAtIndex);
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tableView, &QWidget::customContextMenuRequested, this, &RVMBackgroundViewController::ShowFolderMenu);
    // The index is dropped because deletion works on the grid's selection, not on the cell under
    // the pointer.
    connect(m_imageBrowserView, &RVImageBrowserView::cellWasRightClickedAtIndex, this,
            [this](int, const QPoint& at) { ShowPictureMenu(at); });
    auto* splitter = new QSplitter;
    splitter->addWidget(m_tableView);
    splitter->addWidget(m_imageBrowserView);

    auto* addFolderButton =
        new QPushButton(RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_BTN_ADD_FOLDER")));
    connect(addFolderButton, &QPushButton::clicked, this, &RVMBackgroundViewController::addFolder);
    auto* addImageButton = new QPushButton(RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_BTN_ADD_IMAGE")));
    connect(addImageButton, &QPushButton::clicked, this, &RVMBackgroundViewController::addImageFromFile);
    auto* footer = new QHBoxLayout;
    footer->addWidget(addFolderButton);
    footer->addWidget(addImageButton);
    footer->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(footer);
    // The cover belongs to no layout, as it must lie over the other widgets; onMapEditMode gives
    // it its size and raises it.
    m_mapEditView = new RVClearView(this);
    m_mapEditView->hide();
}

void RVMBackgroundViewController::ObserveNotifications()
{
    CNotificationCenter& center = CNotificationCenter::Default();
    // onMapEditMode ends with a reload, so these two notifications refresh the fill as well as the
    // cover.
    for (const char* name : {"kRVMapEditModeChange", "kRVMediaUpdateUI"})
        center.AddObserver(this, QString::fromLatin1(name), nullptr,
                           [this](const PlvNotification&) { onMapEditMode(); });
    center.AddObserver(this, QStringLiteral("keyRVSheetChanged"), nullptr,
                       [this](const PlvNotification&) { reloadData(); });
    // The signal's window argument is ignored; reloadData asks for the active window itself.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &RVMBackgroundViewController::reloadData);
}

// The first folder holds the shipped pictures: its title stays.
void RVMBackgroundViewController::ShowFolders()
{
    // Rebuilding the rows would otherwise raise itemChanged for each title and
    // itemSelectionChanged for the selection, leading into setFolderTitle and FillGrid while the
    // table is half filled.
    const QSignalBlocker blocker(m_tableView);
    // Read before the row count changes, since shrinking the table may drop the selected row. With
    // no selection the first folder is taken.
    const int selected = std::max(selectedFolder(), 0);
    m_tableView->setRowCount(static_cast<int>(m_backgroundList.size()));
    static const QIcon folderIcon = QFileIconProvider().icon(QFileIconProvider::Folder);
    for (int row = 0; row < m_backgroundList.size(); ++row) {
        auto* icon = new QTableWidgetItem(folderIcon, QString());
        icon->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        auto* title = new QTableWidgetItem(m_backgroundList[row].toMap().value(kFolderTitle).toString());
        title->setFlags(row == 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                 : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        m_tableView->setItem(row, 0, icon);
        m_tableView->setItem(row, 1, title);
    }
    m_tableView->resizeColumnToContents(0);
    // Keeps the same row where it still exists and otherwise takes the last one: with row 2 of
    // three folders selected and that folder deleted, min(2, 1) selects row 1.
    if (!m_backgroundList.isEmpty())
        m_tableView->selectRow(std::min(selected, static_cast<int>(m_backgroundList.size()) - 1));
    // The table's signals are still blocked, so the selection made above has not filled the grid.
    FillGrid();
}

int RVMBackgroundViewController::selectedFolder() const
{
    // Whole rows are selected, so whichever cell comes first gives the right row; -1 stands for no
    // selection.
    const QList<QTableWidgetItem*> items = m_tableView->selectedItems();
    return items.isEmpty() ? -1 : items.front()->row();
}

void RVMBackgroundViewController::selectFolder(int row)
{
    m_tableView->selectRow(row);
}

// Pictures that cannot be read keep their place, without a thumbnail.
void RVMBackgroundViewController::FillGrid()
{
    std::vector<BrowserImageObject> items;
    const int folder = selectedFolder();
    if (folder >= 0)
        for (const QVariant& stored : m_backgroundList[folder].toMap().value(kFolderItems).toList()) {
            // Stored entries may contain the placeholder, so they are resolved before the test.
            // The ids given to the grid items are new on each fill and cannot be used to find an
            // entry again.
            const QString path = RVMediaPath::resolve(stored.toString());
            if (QFileInfo::exists(path))
                items.emplace_back(path, FrameGuidUtil::uuid(), QFileInfo(path).completeBaseName());
        }
    m_media->setMediaList(std::move(items), true);
}

void RVMBackgroundViewController::reloadData()
{
    // Stays set when there is no document, so solidColorChanged sends nothing until a later reload
    // has reached the engine or Refused has cleared it.
    m_reloadingData = true;
    const uint64_t windowID = RVCurrentWindow::activeWindowID();
    if (windowID == 0) {
        RetryAfter(kNoDocumentRetryMillis);
        return;
    }
    // A picture row chosen but not yet followed by a picture belongs to the sheet it was chosen
    // on, so it is forgotten when the window changes.
    if (windowID != m_currentWindowID) {
        m_selectedPicture = false;
        m_currentWindowID = windowID;
    }
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SHAPE), false);
    if (set.IsEmpty() || (PortalManager::openAxonOnInitialize(kBackgroundAxon, windowID, set) & kFailureBit) != 0) {
        Refused(set);
        return;
    }
    m_refusals = 0;
    const uint32_t fillType = FrameColorUtil::GetFillColorTypeFromPresentShape(set);
    // Choosing the picture row sends nothing by itself, so the engine still reports the old fill;
    // m_selectedPicture keeps the row from jumping back. For example, type 1 gives SolidRow, but
    // PictureRow while that flag is set. Types other than none and picture count as solid.
    const int row = fillType == kFillPicture || m_selectedPicture ? PictureRow
                    : fillType == kFillNone                       ? NoFillRow
                                                                  : SolidRow;
    SelectRow(row);
    // m_reloadingData is still set here, so a colorChosen raised while the well is being filled is
    // not sent back as a user's change.
    m_colorWell->setRvcolor(
        RVColor::fromRawColor(FrameColorUtil::GetFillColorFromPresentShape(set), 0, fillType, windowID));
    // Kept for the next change, which StartFill builds in this set.
    m_presentSet = set;
    m_reloadingData = false;
}

// The engine refuses both while it is busy and for a sheet that never had a background;
// the two look the same, so a few quick retries are made and then the sheet is taken as
// having no fill. Every change empties the kept set before it describes the new fill, so
// a fresh set of the right type serves as well as one the engine filled.
void RVMBackgroundViewController::Refused(CKwzParameterSet& fresh)
{
    // A set kept from an earlier reading is not replaced, since either one is emptied before use.
    if (m_presentSet.IsEmpty())
        m_presentSet = fresh;
    m_reloadingData = false;
    // The count is raised first, so the fifth refusal still schedules a retry. A hidden tab gets
    // none and falls through to the settled state at once.
    if (++m_refusals <= kMaxRefusals && RetryAfter(kRefusedRetryMillis))
        return;
    m_refusals = 0;
    SelectRow(m_selectedPicture ? PictureRow : NoFillRow);
}

// Retries run only while the tab shows; showing it or the next notification reloads.
bool RVMBackgroundViewController::RetryAfter(int milliseconds)
{
    // Stopped even when the tab is hidden, so an earlier retry does not fire later and at most one
    // is pending.
    m_retryTimer.stop();
    if (isVisible())
        m_retryTimer.start(milliseconds);
    return isVisible();
}

void RVMBackgroundViewController::SelectRow(int row)
{
    // The row is used as a button id and must be one of the three FillRow values, or there is no
    // button to check.
    m_fillTypeMatrix->button(row)->setChecked(true);
    m_selectedFillType = row;
}

// Prepares m_presentSet for a change by replacing its content with one empty fill set. Callers
// write into fill and then send m_presentSet without putting fill back, so they rely on those
// writes reaching the kept set. This must be the last of the conditions before a change is built,
// because it discards what was kept.
bool RVMBackgroundViewController::StartFill(CKwzParameterSet& fill)
{
    if (m_presentSet.IsEmpty())
        return false;
    m_presentSet.RemoveAll(PLVSET_SHAPE);
    return m_presentSet.CreateItemSet(kItemFill, PLVSET_FILL, fill);
}

void RVMBackgroundViewController::Apply()
{
    // The window is asked for at the time of sending, so the fill goes to the sheet that is active
    // now.
    PortalManager::openAxonOnApply(kBackgroundAxon, RVCurrentWindow::activeWindowID(), m_presentSet);
}

void RVMBackgroundViewController::radioSelectionChanged(int row)
{
    // An active well is let go before the row changes, so that it does not stay tied to the fill
    // being left.
    if (m_colorWell->isActive())
        m_colorWell->deactivate();
    m_selectedPicture = row == PictureRow;
    m_selectedFillType = row;
    CKwzParameterSet fill;
    // For the picture row the fill waits for a double click in the grid. The row is tested first
    // so that StartFill does not empty the kept set for nothing.
    if (row == PictureRow || !StartFill(fill))
        return;
    fill.SetUInt(kItemFillType, KWZ_PARAM_UINT8, row == NoFillRow ? kFillNone : kFillSolid);
    Apply();
    // Reads the fill back, so that the row and the well show what the engine has after the change.
    reloadData();
}

void RVMBackgroundViewController::solidColorChanged()
{
    CKwzParameterSet fill;
    // The tests run from left to right: during a reload, or with no colour in the well, the kept
    // set must stay untouched, so StartFill comes last.
    if (m_reloadingData || !m_colorWell->rvcolor() || !StartFill(fill))
        return;
    const RVColor& color = *m_colorWell->rvcolor();
    // A well set to no colour removes the fill; colour and transparency are then left out of the
    // set.
    if (color.colortype() == RVColor::kNone) {
        fill.SetUInt(kItemFillType, KWZ_PARAM_UINT8, kFillNone);
    } else {
        fill.SetUInt(kItemFillType, KWZ_PARAM_UINT8, kFillSolid);
        fill.SetUInt64(kItemFillColor, KWZ_PARAM_UINT64, color.rawcolor());
        fill.SetUInt(kItemFillTransparency, KWZ_PARAM_ULONG, static_cast<uint32_t>(color.transparency()));
    }
    Apply();
}

bool RVMBackgroundViewController::imageBrowserCellWasDoubleClickedAtIndex(int index)
{
    const std::vector<BrowserImageObject>& items = m_media->mediaList();
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return false;
    const QString path = items[static_cast<size_t>(index)].path();
    // Checked before StartFill, so a refused picture leaves the kept set as it was.
    if (!RVMPanelController::checkPicture(path))
        return false;
    CKwzParameterSet fill;
    CKwzParameterSet picture;
    CKwzParameterSet image;
    // Builds nested sets: the shape holds the fill, the fill the texture, the texture the picture.
    // Item numbers count only within their own set, so kItemFillType and kItemImage can both be
    // 0x7000. If a step fails nothing is sent, and the next StartFill clears the half-built set.
    if (!StartFill(fill) || !fill.SetUInt(kItemFillType, KWZ_PARAM_UINT8, kFillPicture) ||
        !fill.CreateItemSet(kItemFillPicture, PLVSET_TEXTURE, picture) ||
        !picture.CreateItemSet(kItemImage, PLVSET_SHAPE_PICTURE, image) ||
        !RVMPanelController::storePicturePayload(image, kItemImage, path))
        return false;
    Apply();
    reloadData();
    return true;
}

// A title being typed is handed on first; the new folder follows after a pause.
void RVMBackgroundViewController::addFolder()
{
    // Repeats every 200 ms while endEditing reports an edit it had to end. Committing a title
    // redraws the table through setFolderTitle, which should be over before a row is added.
    if (RVSignSections::endEditing(*m_tableView)) {
        QTimer::singleShot(kAgainMillis, this, &RVMBackgroundViewController::addFolder);
        return;
    }
    m_backgroundList.append(Folder(RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_NEW_FOLDER")), {}));
    writeBackgroundFile();
    ShowFolders();
    const int last = static_cast<int>(m_backgroundList.size()) - 1;
    m_tableView->selectRow(last);
    // Opens the editor on the new title, so the user can type over the default name.
    m_tableView->editItem(m_tableView->item(last, 1));
}

void RVMBackgroundViewController::addImageFromFile()
{
    const QString filter = QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.bmp *.tif *.tiff)");
    const QString path = PlvDialogRunner::Current().OpenFileName(this, QString(), filter);
    if (!path.isEmpty())
        addImage(path);
}

bool RVMBackgroundViewController::addImage(const QString& path)
{
    const int folder = selectedFolder();
    if (folder < 0 || !RVMPanelController::checkPicture(path))
        return false;
    // The map taken from the list is a copy, so the changed entry has to be put back before the
    // file is written.
    QVariantMap entry = m_backgroundList[folder].toMap();
    QStringList items = entry.value(kFolderItems).toStringList();
    // The absolute path keeps the entry independent of the working directory. A picture added
    // twice is stored twice.
    items.append(QFileInfo(path).absoluteFilePath());
    entry.insert(kFolderItems, ItemList(items));
    m_backgroundList[folder] = entry;
    writeBackgroundFile();
    FillGrid();
    return true;
}

void RVMBackgroundViewController::setFolderTitle(int row, const QString& title)
{
    // Row 0 is refused here too, since this method can be called without going through the table's
    // flags.
    if (row <= 0 || row >= m_backgroundList.size())
        return;
    QVariantMap entry = m_backgroundList[row].toMap();
    const QString stored =
        title.isEmpty() ? RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_NEW_FOLDER")) : title;
    // An unchanged title writes nothing. An empty one goes on even when the default name is
    // already stored, because the cell now shows an empty text and ShowFolders must put the name
    // back.
    if (entry.value(kFolderTitle).toString() == stored && !title.isEmpty())
        return;
    entry.insert(kFolderTitle, stored);
    m_backgroundList[row] = entry;
    writeBackgroundFile();
    ShowFolders();
}

void RVMBackgroundViewController::ShowFolderMenu(const QPoint& at)
{
    // A click below the last row gives -1, for which folderMenuEnabled is false, as it is for row
    // 0; both items are then greyed out.
    const int row = m_tableView->rowAt(at.y());
    QMenu menu;
    QAction* rename = menu.addAction(RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_MENU_RENAME")));
    QAction* remove = menu.addAction(RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_MENU_DELETE")));
    rename->setEnabled(folderMenuEnabled(row));
    remove->setEnabled(folderMenuEnabled(row));
    // The position is relative to the table's viewport. A dismissed menu returns null, which
    // matches neither action.
    QAction* chosen = menu.exec(m_tableView->viewport()->mapToGlobal(at));
    if (chosen == rename) {
        m_tableView->selectRow(row);
        m_tableView->editItem(m_tableView->item(row, 1));
    } else if (chosen == remove) {
        backgroundFolderDelete(row);
    }
}

// Pictures are chosen for the sheet only with the picture row chosen and the tab uncovered.
void RVMBackgroundViewController::ShowPictureMenu(const QPoint& globalPosition)
{
    // The fill type tested is the row shown, so the menu also works when the picture row is chosen
    // but no picture has been applied.
    if (m_selectedFillType != PictureRow || m_mapEditView->isVisible())
        return;
    QMenu menu;
    QAction* remove = menu.addAction(RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_MENU_DELETE")));
    if (menu.exec(globalPosition) == remove)
        backgroundItemDelete();
}

void RVMBackgroundViewController::backgroundFolderDelete(int row)
{
    if (!folderMenuEnabled(row) || row >= m_backgroundList.size())
        return;
    const QString title = m_backgroundList[row].toMap().value(kFolderTitle).toString();
    const QString info = RVLocalResString(QStringLiteral("PICTURE_PANEL_BACKGROUND_DELETE_FOLDER_MESSAGE")).arg(title);
    // The alert comes after the checks and before the first change, so any answer but the first
    // button leaves list and file alone.
    if (RVAlert::runModal(QStringLiteral("RVALERT_DELETE_BACKGROUND_FOLDER"), std::nullopt, info) != kFirstButton)
        return;
    m_backgroundList.removeAt(row);
    writeBackgroundFile();
    ShowFolders();
}

// The grid leaves out pictures whose files are gone, so the stored entry is found by its
// path, not by the grid's index.
void RVMBackgroundViewController::backgroundItemDelete()
{
    const QList<int> selected = m_imageBrowserView->selectionIndexes();
    const int folder = selectedFolder();
    // The alert is the last condition, so the user is not asked when nothing is selected.
    if (selected.isEmpty() || folder < 0 ||
        RVAlert::runModal(QStringLiteral("RVALERT_DELETE_BACKGROUND_IMAGE")) != kFirstButton)
        return;
    const QString path = m_media->mediaList()[static_cast<size_t>(selected.front())].path();
    QVariantMap entry = m_backgroundList[folder].toMap();
    QVariantList items = entry.value(kFolderItems).toList();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (RVMediaPath::resolve(items[i].toString()) == path) {
            items.removeAt(i);
            break;
        }
    entry.insert(kFolderItems, items);
    m_backgroundList[folder] = entry;
    writeBackgroundFile();
    FillGrid();
}

bool RVMBackgroundViewController::onMapEditMode()
{
    // This cover depends on an open document that is not printing; what is selected or being
    // edited in the map plays no part.
    const bool editable = RVCurrentWindow::activeWindowID() != 0 && !RVMBaseViewController::currentDocumentPrinting();
    m_mapEditView->setGeometry(rect());
    m_mapEditView->setVisible(!editable);
    if (!editable)
        m_mapEditView->raise();
    reloadData();
    return !editable;
}
