/*
 * Shows and edits a clip-art library held as one nested tree of maps: a root, its folders and
 * their pictures. A change copies the folder list, alters the copy, puts it back with SetFolders,
 * saves it, and then redraws through ShowLibrary when folders changed or through the media list
 * when pictures did. Folders and pictures are found by their ids, because positions shift and
 * titles may repeat. The outline rows hold copies of the entries, so the tree in m_clipArtList is
 * what counts, and the rows are rebuilt from it.
 */
#include "frame/media/RVMClipArtViewController.h"

#include <QDialog>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/alerts/RVAlert.h"
#include "app/bridge/FrameGuidUtil.h"
#include "app/core/Config.h"
#include "frame/media/RVClipArtKeywords.h"
#include "frame/media/RVMPanelController.h"
#include "frame/media/RVMediaPath.h"
#include "frame/properties/controls/RVSignSections.h"
#include "frame/views/BrowserImageListModel.h"
#include "frame/views/BrowserImageObject.h"
#include "frame/views/RVImageBrowserView.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

using Tab = RVMClipArtViewController;

// Shipped pictures are stored with this placeholder in front, and the path is resolved when it is
// used, so the saved list does not depend on where the content folder lies.
const QString kContents = QStringLiteral("${Contents}");
// A name being typed is handed on first; the new folder follows after this pause.
constexpr int kAgainMillis = 200;

QString Text(const char* key)
{
    return RVLocalResString(QString::fromLatin1(key));
}

// The fresh id is what later finds the folder, so two folders with the same title stay distinct.
// The caller still has to put the map into the tree.
QVariantMap NewFolder(const QString& title)
{
    return {{Tab::kItemType, Tab::kItemTypeFolder},
            {Tab::kItemTitle, title},
            {Tab::kItemID, FrameGuidUtil::uuid()},
            {Tab::kGroupItems, QVariantList()}};
}

// The picture serves as its own thumbnail. The keywords are kept twice: in the stored form that
// the search reads, and as the title that is shown.
QVariantMap NewItem(const QString& path, const QString& keywords, const QString& type)
{
    return {{Tab::kMediaID, FrameGuidUtil::uuid()},
            {Tab::kMediaPath, path},
            {Tab::kMediaThumb, path},
            {Tab::kMediaTitle, RVClipArtKeywords::title(keywords)},
            {Tab::kKeyword, RVClipArtKeywords::stored(keywords)},
            {Tab::kClipType, type}};
}

// A library is one root group whose items are folders.
bool IsLibrary(const QVariantList& list)
{
    // The size is tested first, so front is not reached on an empty list. Just the root is
    // checked; a root without folders passes.
    return list.size() == 1 && list.front().toMap().value(Tab::kItemType) == Tab::kGroupType;
}

}  // namespace

RVMClipArtViewController::RVMClipArtViewController(QWidget* parent, const QString& listPath, const QString& shippedPath)
    : RVMBaseViewController(parent),
      m_file(listPath.isEmpty() ? clipArtFilePath() : listPath),
      m_shippedPath(shippedPath.isEmpty() ? shippedFilePath() : shippedPath)
{
    // The tree must exist before ShowLibrary at the end, and so must the add button, which the
    // selection handler switches on and off. The base constructor could not do this loading, since
    // this class's overrides do not take part until its own constructor runs.
    loadClipArt();
    BuildButtons();
    BuildEditPanel();
    outlineView()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(outlineView(), &QWidget::customContextMenuRequested, this, &RVMClipArtViewController::ShowFolderMenu);
    // Every confirmed folder name reaches the library; the model alone would not tell an
    // unchanged one.
    connect(outlineView()->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this](QWidget* editor) {
        // The id comes from the current row, so a row has to be made current before it is edited.
        // The text is read from the editor itself, not from the model.
        if (auto* field = qobject_cast<QLineEdit*>(editor))
            setFolderTitle(outlineView()->currentIndex().data(kOutlineEntryRole).toMap().value(kItemID).toString(),
                           field->text());
    });
    // The signalled index is not used; -1 tells MenuUid to go by the grid's selection.
    connect(imageBrowserView(), &RVImageBrowserView::cellWasRightClickedAtIndex, this,
            [this](int, const QPoint& at) { ShowItemMenu(MenuUid(-1), at); });
    mediaTableView()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mediaTableView(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // rowAt gives -1 below the last row. Without the test that -1 would reach MenuUid, where
        // it means the grid's selection.
        const int row = mediaTableView()->rowAt(at.y());
        if (row >= 0)
            ShowItemMenu(MenuUid(row), mediaTableView()->viewport()->mapToGlobal(at));
    });
    // Starts on the first folder. Without folders the id is empty, matches no row, and the root is
    // selected.
    ShowLibrary(Folders().isEmpty() ? QString() : Folders().front().toMap().value(kItemID).toString());
}

QString RVMClipArtViewController::clipArtFilePath()
{
    return RVMediaPath::applicationFile(QStringLiteral("ClipArts.plist"));
}

// The shipped list lies in the content folder beside its pictures.
QString RVMClipArtViewController::shippedFilePath()
{
    return RVMediaPath::resolve(kContents + QStringLiteral("/ClipArt/ClipArt.plist"));
}

// Entries whose files are gone stay in the file; the grid leaves them out.
void RVMClipArtViewController::loadClipArt()
{
    // The shipped list is used when there is no file, when it cannot be read, or when its content
    // is not a single root group. A root with no folders still counts as a library, so a user who
    // deleted all folders does not get the shipped ones back.
    const bool stored = !m_file.path().isEmpty() && QFileInfo::exists(m_file.path());
    const RVMediaListFile::Loaded loaded = m_file.load();
    m_clipArtList = loaded.entries;
    if (!stored || loaded.unreadable || !IsLibrary(m_clipArtList))
        buildClipArtListFile();
}

// Folders come in the order of their first picture; a picture without a readable keyword
// file is left out.
void RVMClipArtViewController::buildClipArtListFile()
{
    // Pictures are grouped by the name of the directory they lie in. For example A/x.png, B/y.png
    // and A/z.png give folder A with x and z, then folder B with y. Just the last directory name
    // counts, so P/A/x.png and Q/A/y.png share folder A.
    QVariantList folders;
    const Config* config = Config::getConfig();
    const QString contents = config != nullptr ? config->contentFolder() : QString();
    for (const QVariant& shipped : RVMediaListFile::shippedList(m_shippedPath)) {
        const QString path = shipped.toMap().value(QStringLiteral("PATH")).toString();
        // The optional tells a failed read from an empty text: a keyword file that yields an empty
        // text still lets its picture in.
        const std::optional<QString> keywords =
            path.isEmpty() ? std::nullopt : RVClipArtKeywords::readKeywordFile(QDir(contents).filePath(path));
        if (!keywords)
            continue;
        const QString folderName = QFileInfo(path).dir().dirName();
        qsizetype at = 0;
        // If no folder has the name, the search stops at the size of the list; the append below
        // then makes that index valid.
        while (at < folders.size() && folders[at].toMap().value(kItemTitle) != folderName)
            ++at;
        if (at == folders.size())
            folders.append(NewFolder(folderName));
        // toMap and toList return copies, so the changed items go back into the folder and the
        // folder back into the list. Leaving out either step would lose the picture.
        QVariantMap folder = folders[at].toMap();
        QVariantList items = folder.value(kGroupItems).toList();
        // The path keeps the placeholder: A/x.png is stored as ${Contents}/A/x.png.
        items.append(NewItem(kContents + QLatin1Char('/') + path, *keywords, kBundleType));
        folder.insert(kGroupItems, items);
        folders[at] = folder;
    }
    // Replaces the whole tree. The folders and pictures have new ids, so ids taken from an earlier
    // tree no longer find anything.
    m_clipArtList = {QVariantMap{{kItemType, kGroupType},
                                 {kItemTitle, Text("PICTURE_PANEL_TAB_CLIPART_TITLE")},
                                 {kItemID, FrameGuidUtil::uuid()},
                                 {kItemItems, folders}}};
    // Saved at once, so that the next start can load the same ids instead of building new ones.
    writeClipArtFile();
}

void RVMClipArtViewController::writeClipArtFile()
{
    // With an empty path the library lives in memory alone.
    if (!m_file.path().isEmpty())
        m_file.write(m_clipArtList);
}

void RVMClipArtViewController::BuildButtons()
{
    // The buttons are made without a parent; adding them to the layout below hands them to the
    // wrapper view, which then owns them.
    m_addFolderButton = new QPushButton(Text("PICTURE_PANEL_CLIPART_BTN_ADD_FOLDER"));
    m_addClipArtButton = new QPushButton(Text("PICTURE_PANEL_CLIPART_BTN_ADD_CLIPART"));
    connect(m_addFolderButton, &QPushButton::clicked, this, &RVMClipArtViewController::addFolderButtonClicked);
    connect(m_addClipArtButton, &QPushButton::clicked, this, &RVMClipArtViewController::addClipArtButtonClicked);
    auto* layout = new QHBoxLayout(customWrapperView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_addFolderButton);
    layout->addWidget(m_addClipArtButton);
}

void RVMClipArtViewController::BuildEditPanel()
{
    // Built once and kept as a child of the tab; clipArtEditKeyword fills in the fields before
    // each showing.
    m_editKeywordPanel = new QDialog(this);
    m_editKeywordPanel->setWindowTitle(Text("PICTURE_PANEL_CLIPART_EDIT_KEYWORD_WINDOW_TITLE"));
    m_editPanelFolderNameField = new QLabel;
    m_editPanelKeywordField = new QLineEdit;
    auto* hint = new QLabel(Text("PICTURE_PANEL_CLIPART_EDIT_KEYWORD_LABEL_MESSSAGE"));
    hint->setWordWrap(true);
    auto* ok = new QPushButton(Text("BTN_TEXT_OK"));
    auto* cancel = new QPushButton(Text("BTN_TEXT_CANCEL"));
    ok->setDefault(true);
    // Push buttons in a dialog are auto-default, which would let a focused Cancel take the Return
    // key from OK.
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &RVMClipArtViewController::editPanelOKDidClicked);
    connect(cancel, &QPushButton::clicked, this, &RVMClipArtViewController::editPanelCancelDidClicked);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(m_editKeywordPanel);
    layout->addWidget(m_editPanelFolderNameField);
    layout->addWidget(new QLabel(Text("PICTURE_PANEL_CLIPART_EDIT_KEYWORD_LABEL_KEYWORD")));
    layout->addWidget(m_editPanelKeywordField);
    layout->addWidget(hint);
    layout->addLayout(buttons);
}

// Loads the outline, opens the root and selects the folder of the id (the root without
// one).
void RVMClipArtViewController::ShowLibrary(const QString& selectID)
{
    // Reloading replaces the rows, so indexes taken before this call must not be used after it.
    // That is why the caller passes an id.
    loadLibrary();
    const QAbstractItemModel* model = outlineView()->model();
    const QModelIndex root = model->index(0, 0);
    outlineView()->expand(root);
    // Starting from the root covers an id that is empty or belongs to a deleted folder.
    QModelIndex selected = root;
    for (int row = 0; row < model->rowCount(root); ++row)
        if (model->index(row, 0, root).data(kOutlineEntryRole).toMap().value(kItemID) == selectID)
            selected = model->index(row, 0, root);
    outlineView()->setCurrentIndex(selected);
}

QVariantMap RVMClipArtViewController::Root() const
{
    // An empty list gives an empty map, and Folders then gives an empty list, so callers need no
    // check of their own.
    return m_clipArtList.isEmpty() ? QVariantMap() : m_clipArtList.front().toMap();
}

void RVMClipArtViewController::SetRoot(const QVariantMap& root)
{
    // Keeps the list at exactly one entry, the shape IsLibrary asks for on the next load.
    m_clipArtList = {root};
}

QVariantList RVMClipArtViewController::Folders() const
{
    // Returns a copy; changes to it take effect through SetFolders.
    return Root().value(kItemItems).toList();
}

void RVMClipArtViewController::SetFolders(const QVariantList& folders)
{
    // Starts from the present root so that its title, id and type are kept. This changes memory
    // only; saving is up to the caller.
    QVariantMap root = Root();
    root.insert(kItemItems, folders);
    SetRoot(root);
}

RVMClipArtViewController::Place RVMClipArtViewController::Find(const QString& uid) const
{
    // The second picture of the third folder gives {2, 1}; no match gives {-1, -1}, which callers
    // test by folder < 0. The empty uid finds nothing, even if an entry has an empty id. A place
    // is good only until the folders change.
    const QVariantList folders = Folders();
    for (int folder = 0; folder < folders.size(); ++folder) {
        const QVariantList items = folders[folder].toMap().value(kGroupItems).toList();
        for (int item = 0; item < items.size(); ++item)
            if (!uid.isEmpty() && items[item].toMap().value(kMediaID) == uid)
                return {folder, item};
    }
    return {};
}

QString RVMClipArtViewController::SelectedFolderID() const
{
    // With no current row the entry is an empty map, so the type does not match and the result is
    // empty, as it is for the root.
    const QVariantMap entry = outlineView()->currentIndex().data(kOutlineEntryRole).toMap();
    return entry.value(kItemType) == kItemTypeFolder ? entry.value(kItemID).toString() : QString();
}

// The items as the library holds them now; the outline's copy may be older.
QVariantList RVMClipArtViewController::itemListForGroup(const QVariantMap& entry)
{
    // The root's id matches no folder, so selecting the root lists no pictures.
    for (const QVariant& folder : Folders())
        if (folder.toMap().value(kItemID) == entry.value(kItemID))
            return folder.toMap().value(kGroupItems).toList();
    return {};
}

QIcon RVMClipArtViewController::imageForOutlineRow(const QVariantMap&)
{
    // Looked up on the first call and shared by the rows after that.
    static const QIcon folder = QFileIconProvider().icon(QFileIconProvider::Folder);
    return folder;
}

void RVMClipArtViewController::setMediaList(std::vector<BrowserImageObject> list, bool keepUndecodable)
{
    // A list set through here ends search mode, so the search has to raise the flag again after
    // its own call.
    RVMBaseViewController::setMediaList(std::move(list), keepUndecodable);
    m_searchMode = false;
}

void RVMClipArtViewController::outlineViewSelectionDidChange()
{
    RVMBaseViewController::outlineViewSelectionDidChange();
    // Null until BuildButtons has run. A new picture needs a folder to go into, so the button is
    // off while the root is selected.
    if (m_addClipArtButton != nullptr)
        m_addClipArtButton->setEnabled(!SelectedFolderID().isEmpty());
}

// Every picture whose keywords hold the text, ignoring case; listed even when its
// picture cannot be shown.
void RVMClipArtViewController::searchFieldTextDidChanged(const QString& text)
{
    if (text.isEmpty()) {
        outlineViewSelectionDidChange();
        return;
    }
    // Hits come in library order, folder by folder, whichever folder is selected. They carry their
    // uids, so the item menu can reach a picture in any folder.
    std::vector<BrowserImageObject> found;
    for (const QVariant& folder : Folders())
        for (const QVariant& value : folder.toMap().value(kGroupItems).toList()) {
            const QVariantMap item = value.toMap();
            if (RVClipArtKeywords::matches(item.value(kKeyword).toString(), text))
                found.emplace_back(RVMediaPath::resolve(item.value(kMediaPath).toString()),
                                   item.value(kMediaID).toString(), item.value(kMediaTitle).toString(),
                                   RVMediaPath::resolve(item.value(kMediaThumb).toString()));
        }
    setMediaList(std::move(found), true);
    // Must follow setMediaList, which has just cleared the flag.
    m_searchMode = true;
}

// After a change to the pictures: the search again, or the selected folder.
void RVMClipArtViewController::Refresh()
{
    // A keyword edit or a deletion can change what matches, so the search is run again rather than
    // the old hits kept.
    if (m_searchMode)
        searchFieldTextDidChanged(searchTextField()->text());
    else
        outlineViewSelectionDidChange();
}

void RVMClipArtViewController::addFolderButtonClicked()
{
    // Ending an edit can reach setFolderTitle, which queues a rebuild of the outline. Adding the
    // folder at once would let that rebuild replace the row whose editor has just opened, so the
    // whole action is run again later.
    if (RVSignSections::endEditing(*outlineView())) {
        QTimer::singleShot(kAgainMillis, this, &RVMClipArtViewController::addFolderButtonClicked);
        return;
    }
    activateWindow();
    const QVariantMap folder = NewFolder(Text("PICTURE_PANEL_CLIPART_NEW_FOLDER"));
    // Not saved here; confirming the name saves the tree through setFolderTitle.
    SetFolders(Folders() << folder);
    // Selects the new folder, which makes it the current row that the next line opens for editing.
    ShowLibrary(folder.value(kItemID).toString());
    outlineView()->edit(outlineView()->currentIndex());
}

void RVMClipArtViewController::setFolderTitle(const QString& folderID, const QString& title)
{
    // Matches by id, as several folders may still bear the default name. If no folder has the id,
    // the titles stay as they are.
    QVariantList folders = Folders();
    for (QVariant& value : folders) {
        QVariantMap folder = value.toMap();
        if (folder.value(kItemID) != folderID)
            continue;
        folder.insert(kItemTitle, title.isEmpty() ? Text("PICTURE_PANEL_CLIPART_NEW_FOLDER") : title);
        value = folder;
    }
    SetFolders(folders);
    writeClipArtFile();
    // The outline is rebuilt once its editor has closed.
    QTimer::singleShot(0, this, [this, folderID] { ShowLibrary(folderID); });
}

bool RVMClipArtViewController::folderMenuEnabled(const QModelIndex& index) const
{
    // A click below the last row gives an invalid index without an entry, hence false. The root is
    // a group, not a folder, so it can be neither renamed nor deleted.
    return index.data(kOutlineEntryRole).toMap().value(kItemType) == kItemTypeFolder;
}

void RVMClipArtViewController::clipArtGroupRename(const QModelIndex& index)
{
    if (!folderMenuEnabled(index))
        return;
    activateWindow();
    // Needed before edit: the commit handler takes the folder's id from the current row.
    outlineView()->setCurrentIndex(index);
    outlineView()->edit(index);
}

void RVMClipArtViewController::clipArtGroupDelete(const QModelIndex& index)
{
    if (!folderMenuEnabled(index))
        return;
    // Copied before the alert, so that the deletion below works from the id and not from the
    // index.
    const QVariantMap entry = index.data(kOutlineEntryRole).toMap();
    const QString info = Text("PICTURE_PANEL_CLIPART_DELETE_FOLDER_MESSAGE").arg(entry.value(kItemTitle).toString());
    if (RVAlert::runModal(QStringLiteral("RVALERT_DELETE_CLIPART_FOLDER"), std::nullopt, info) != RVAlert::kFirstButton)
        return;
    QVariantList folders = Folders();
    // The folder's pictures leave the library with it; their files are not touched.
    folders.removeIf([&](const QVariant& folder) { return folder.toMap().value(kItemID) == entry.value(kItemID); });
    SetFolders(folders);
    writeClipArtFile();
    // The selected id is read before the outline is rebuilt. If another folder was selected it
    // stays so; if it was the deleted one, its id matches nothing and the root is selected.
    ShowLibrary(SelectedFolderID());
}

// The picture joins the folder once it decodes; the file stays where it is.
void RVMClipArtViewController::addClipArtButtonClicked()
{
    // Taken before the file dialog opens, so the picture goes to the folder that was selected when
    // the button was pressed.
    const QString folderID = SelectedFolderID();
    if (folderID.isEmpty())
        return;
    const QString filter = QStringLiteral("Pictures (*.jpg *.png *.gif *.bmp)");
    const QString path = PlvDialogRunner::Current().OpenFileName(this, QString(), filter);
    if (path.isEmpty() || !RVMPanelController::checkPicture(path))
        return;
    QVariantList folders = Folders();
    for (QVariant& value : folders) {
        QVariantMap folder = value.toMap();
        if (folder.value(kItemID) == folderID) {
            // The path is absolute, without the placeholder, and there are no keywords yet. Adding
            // the same file twice gives two entries with ids of their own.
            folder.insert(kGroupItems, folder.value(kGroupItems).toList()
                                           << NewItem(QFileInfo(path).absoluteFilePath(), QString(), kCustomType));
            value = folder;
        }
    }
    SetFolders(folders);
    writeClipArtFile();
    // Shows the folder instead of calling Refresh, so the new picture's folder comes up even when
    // search results were on show.
    outlineViewSelectionDidChange();
}

void RVMClipArtViewController::clipArtDelete(const QString& uid)
{
    const Place place = Find(uid);
    if (place.folder < 0)
        return;
    QVariantList folders = Folders();
    QVariantMap folder = folders[place.folder].toMap();
    QVariantList items = folder.value(kGroupItems).toList();
    // The name without directory and last suffix: bird.small.png is asked about as bird.small.
    const QString name =
        QFileInfo(RVMediaPath::resolve(items[place.item].toMap().value(kMediaPath).toString())).completeBaseName();
    const QString info = Text("PICTURE_PANEL_CLIPART_DELETE_ITEM_MESSAGE").arg(name);
    if (RVAlert::runModal(QStringLiteral("RVALERT_DELETE_CLIPART_IMAGE"), std::nullopt, info) != RVAlert::kFirstButton)
        return;
    // Removes the entry from the library; the picture file stays on disk.
    items.removeAt(place.item);
    folder.insert(kGroupItems, items);
    folders[place.folder] = folder;
    SetFolders(folders);
    writeClipArtFile();
    Refresh();
}

void RVMClipArtViewController::clipArtEditKeyword(const QString& uid)
{
    const Place place = Find(uid);
    if (place.folder < 0)
        return;
    const QVariantMap folder = Folders()[place.folder].toMap();
    m_editPanelFolderNameField->setText(Text("PICTURE_PANEL_CLIPART_EDIT_KEYWORD_LABEL_FOLDER") +
                                        folder.value(kItemTitle).toString());
    m_editPanelKeywordField->setText(folder.value(kGroupItems).toList()[place.item].toMap().value(kKeyword).toString());
    // Set before the dialog runs, because OK is handled while it is open. The uid is kept rather
    // than the place, and OK looks the picture up again.
    m_editingClipID = uid;
    PlvDialogRunner::Current().RunWindow(*m_editKeywordPanel);
}

void RVMClipArtViewController::editPanelOKDidClicked()
{
    // If the picture is no longer in the library, nothing is changed and the panel just closes.
    const Place place = Find(m_editingClipID);
    if (place.folder >= 0) {
        QVariantList folders = Folders();
        QVariantMap folder = folders[place.folder].toMap();
        QVariantList items = folder.value(kGroupItems).toList();
        QVariantMap item = items[place.item].toMap();
        const QString typed = m_editPanelKeywordField->text();
        // Both forms are made from the same typed text, so the title shown and the keywords
        // searched stay in step.
        item.insert(kKeyword, RVClipArtKeywords::stored(typed));
        item.insert(kMediaTitle, RVClipArtKeywords::title(typed));
        // The copies go back from the inside out: item into items, items into folder, folder into
        // folders.
        items[place.item] = item;
        folder.insert(kGroupItems, items);
        folders[place.folder] = folder;
        SetFolders(folders);
        writeClipArtFile();
        Refresh();
    }
    m_editKeywordPanel->accept();
}

void RVMClipArtViewController::editPanelCancelDidClicked()
{
    // The typed text has not reached the library, so there is nothing to undo; the next edit fills
    // the field anew.
    m_editKeywordPanel->reject();
}

// The grid's picture is its first selected one (row -1); the list's the clicked row's.
QString RVMClipArtViewController::MenuUid(int row) const
{
    const std::vector<BrowserImageObject>& media = mediaModel()->mediaList();
    if (row < 0) {
        const QList<int> selected = imageBrowserView()->selectionIndexes();
        row = selected.isEmpty() ? -1 : selected.front();
    }
    // With three media, rows 0 to 2 give a uid; row 3 or -1 gives the empty string, which Find
    // rejects, so the menu's actions then do nothing. The sign is tested before the cast, which
    // would turn -1 into a huge number.
    return row >= 0 && size_t(row) < media.size() ? media[size_t(row)].uid() : QString();
}

void RVMClipArtViewController::ShowFolderMenu(const QPoint& at)
{
    const QModelIndex index = outlineView()->indexAt(at);
    QMenu menu;
    QAction* rename = menu.addAction(Text("PICTURE_PANEL_CLIPART_MENU_RENAME"));
    QAction* remove = menu.addAction(Text("PICTURE_PANEL_CLIPART_MENU_DELETE"));
    // Off the folders the menu still opens, with both items greyed.
    rename->setEnabled(folderMenuEnabled(index));
    remove->setEnabled(folderMenuEnabled(index));
    // Closing the menu without a choice returns null, which equals neither action.
    QAction* chosen = menu.exec(outlineView()->viewport()->mapToGlobal(at));
    if (chosen == rename)
        clipArtGroupRename(index);
    else if (chosen == remove)
        clipArtGroupDelete(index);
}

void RVMClipArtViewController::ShowItemMenu(const QString& uid, const QPoint& globalPosition)
{
    // Opens for an empty uid too; both actions look the uid up first and return when it finds
    // nothing.
    QMenu menu;
    QAction* edit = menu.addAction(Text("PICTURE_PANEL_CLIPART_MENU_EDIT_KEYWORD"));
    QAction* remove = menu.addAction(Text("PICTURE_PANEL_CLIPART_MENU_DELETE"));
    QAction* chosen = menu.exec(globalPosition);
    if (chosen == edit)
        clipArtEditKeyword(uid);
    else if (chosen == remove)
        clipArtDelete(uid);
}
