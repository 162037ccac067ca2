/*
 * Shows a two-level outline of icon groups and their icons, merged from the engine's sign
 * catalogue and a property list on disk, and turns clicks, edits and menu choices into engine
 * commands. Each row carries its whole entry as a map under one item role, and the handlers read
 * that map back to decide what is allowed and which command to send. Catalogue changes follow one
 * path: fill a parameter set, send it through Apply, then reload the list and restore expansion
 * and selection by GUID, since a reload discards every row. Notifications trigger the same reload
 * or only refresh the cover and the remove buttons. While no window is active or the engine
 * refuses, a single-shot timer repeats the load.
 */
#include "frame/media/RVMIconMarkerViewController.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/alerts/RVAlert.h"
#include "app/bridge/FrameGuidUtil.h"
#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/bridge/PortalManager.h"
#include "app/core/Config.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/media/RVIconMarkerCell.h"
#include "frame/media/RVIconSelectorPanel.h"
#include "frame/media/RVMBaseViewController.h"
#include "frame/media/RVMPanelController.h"
#include "frame/media/RVMediaPath.h"
#include "frame/properties/colour/RVCurrentWindow.h"
#include "frame/properties/controls/RVSignSections.h"
#include "frame/views/BrowserThumbnailLoader.h"
#include "frame/views/RVClearView.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"
#include "platform/ui/CNotificationCenter.h"
#include "platform/ui/CPropertyList.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

using Tab = RVMIconMarkerViewController;

// RowOf stores the full entry map under this role and entryAt reads it back, so the displayed text
// can change during an edit while the entry still holds the loaded name.
constexpr int kEntryRole = Qt::UserRole + 1;
// Built from a 64-bit one, because shifting a plain int by 31 would reach its sign bit. A result
// of 0x80004005 has the bit set and counts as failed; 0 and 1 do not.
constexpr int64_t kFailureBit = int64_t{1} << 31;
// Without a document the engine is asked again later; a refusal (busy) sooner.
constexpr int kNoDocumentRetryMillis = 300;
constexpr int kRefusedRetryMillis = 100;
// A name being typed is handed on first; the new group follows after this pause.
constexpr int kAgainMillis = 200;
// The shipped list is short; a larger file is none of ours.
constexpr qint64 kMaxShippedBytes = qint64(1) << 20;
constexpr int kIconCacheEntries = 1024;

QString Text(const char* key)
{
    return RVLocalResString(QString::fromLatin1(key));
}

// Stands in for the identifier of a group not yet in the catalogue: addFolder gives it to the new
// row and NameCommitted takes it as the sign to insert rather than rename.
QString NullGuid()
{
    return FrameGuidUtil::NSStringFromGUID(_GUID{});
}

bool Failed(int64_t result)
{
    return (result & kFailureBit) != 0;
}

bool IsGroup(const QVariantMap& entry)
{
    return entry.value(Tab::kType) == Tab::kTypeGroup;
}

// Catalogue groups carry no group type, so the comparison fails for them. An empty entry also
// yields false, which is why callers that must reject a missing row test for emptiness or for a
// group as well.
bool IsShipped(const QVariantMap& entry)
{
    return IsGroup(entry) ? entry.value(Tab::kGroupType) == Tab::kMoreIconsGroup
                          : entry.value(Tab::kItemType) == Tab::kMoreIconsItem;
}

// The result has no GUID and no group GUID: a shipped icon is known by its path alone until it is
// put on a topic.
QVariantMap ShippedIcon(const QVariantMap& stored)
{
    return {{Tab::kType, Tab::kTypeItem},
            {Tab::kItemType, Tab::kMoreIconsItem},
            {Tab::kPath, stored.value(Tab::kPath).toString()},
            {Tab::kName, stored.value(Tab::kName).toString()}};
}

// A shipped group keeps only what the tab reads of it; entries of another shape are left
// out.
QVariantMap ShippedGroup(const QVariantMap& stored)
{
    QVariantList icons;
    for (const QVariant& item : stored.value(Tab::kItems).toList()) {
        const QVariantMap icon = item.toMap();
        // The type test on the path is strict: a number stored there drops the icon, although
        // toString could have converted it.
        if (icon.value(Tab::kType) == Tab::kTypeItem && icon.value(Tab::kPath).typeId() == QMetaType::QString)
            icons.append(ShippedIcon(icon));
    }
    return {{Tab::kType, Tab::kTypeGroup},
            {Tab::kGroupType, Tab::kMoreIconsGroup},
            {Tab::kName, stored.value(Tab::kName).toString()},
            {Tab::kGuid, stored.value(Tab::kGuid).toString()},
            {Tab::kItems, icons}};
}

// The icons are small; each path is decoded once and kept.
QIcon IconOf(const QString& stored)
{
    // Shared by every instance and keyed by resolved path, so two stored spellings of one file
    // share an entry. It holds pixmaps, so it belongs to the GUI thread.
    static QHash<QString, QIcon> icons;
    const QString path = RVMediaPath::resolve(stored);
    if (const auto found = icons.constFind(path); found != icons.constEnd())
        return *found;
    // At 1024 entries the whole cache is emptied rather than one entry evicted; rows already built
    // keep their own copies of the icons. A picture that failed to decode is cached as an empty
    // icon and is not tried again before such a clearing.
    if (icons.size() >= kIconCacheEntries)
        icons.clear();
    const QImage image = BrowserThumbnailLoader::decode(path, ImageAndTextCell::kIconSide).image;
    return *icons.insert(path, image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

}  // namespace

RVMIconMarkerViewController::RVMIconMarkerViewController(QWidget* parent, const QString& moreIconsPath,
                                                         const QString& candidatesPath)
    : QWidget(parent), m_moreIconsPath(moreIconsPath.isEmpty() ? moreIconsFilePath() : moreIconsPath)
{
    // Parented to the tab and created once; addIcon reuses the same panel on each run.
    m_insertIconPanel = new RVIconSelectorPanel(this, candidatesPath);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &RVMIconMarkerViewController::loadIconMarker);
    // The view must exist before the first reload, which fills the model and then touches the
    // cover and the remove buttons.
    BuildView();
    ObserveNotifications();
    reloadData();
}

RVMIconMarkerViewController::~RVMIconMarkerViewController()
{
    // The registered callbacks capture this, so they must be gone before the object is.
    CNotificationCenter::Default().RemoveObservers(this);
}

// The shipped groups lie in the content folder beside their pictures.
QString RVMIconMarkerViewController::moreIconsFilePath()
{
    return RVMediaPath::resolve(QStringLiteral("${Contents}/MoreIcons/MoreIcons.plist"));
}

uint64_t RVMIconMarkerViewController::windowID()
{
    return RVCurrentWindow::activeWindowID();
}

QString RVMIconMarkerViewController::reservedGuid(uint32_t number)
{
    return RVSignSections::reservedGuid(number);
}

void RVMIconMarkerViewController::BuildView()
{
    m_model = new QStandardItemModel(this);
    // The tree and the buttons start without a parent; the layouts installed on the tab reparent
    // them, and the tab then owns them.
    m_outlineView = new QTreeView;
    m_outlineView->setModel(m_model);
    m_outlineView->header()->hide();
    m_cell = new RVIconMarkerCell(m_outlineView);
    m_outlineView->setItemDelegate(m_cell);
    m_outlineView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts from the edit key or from StartEditing only. A double-click must not open an
    // editor, since it applies the icon.
    m_outlineView->setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_outlineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_outlineView, &QWidget::customContextMenuRequested, this, &RVMIconMarkerViewController::ShowMenu);
    connect(m_outlineView, &QAbstractItemView::doubleClicked, this, &RVMIconMarkerViewController::outlineItemSelected);
    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection to an earlier one would go unheard.
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QVariantMap entry = entryAt(m_outlineView->currentIndex());
        // Icons can be added to catalogue groups only; an icon row, a shipped group or no row
        // disables the button. addIcon tests the same condition again.
        m_addIconButton->setEnabled(IsGroup(entry) && !IsShipped(entry));
    });
    // Every confirmed name reaches the commit, an unchanged one included: the model
    // alone would not tell it.
    connect(m_cell, &QAbstractItemDelegate::commitData, this, [this](QWidget* editor) {
        // The text is taken from the editor itself and judged against the stored entry, so it does
        // not matter whether the view has already written it to the model.
        if (auto* field = qobject_cast<QLineEdit*>(editor))
            NameCommitted(m_outlineView->currentIndex(), field->text());
    });

    m_addGroupButton = AddButton("PROPERTY_ICON_MARKER_BTN_ADD_GROUP", &RVMIconMarkerViewController::addFolder);
    m_addIconButton = AddButton("PROPERTY_ICON_MARKER_BTN_ADD_ICON_MARKER", &RVMIconMarkerViewController::addIcon);
    m_addIconButton->setEnabled(false);
    m_removeFirstIconButton = AddButton("PROPERTY_ICON_MARKER_BTN_REMOVE_FIRST_ICON_MARKER_FROM_TOPIC",
                                        &RVMIconMarkerViewController::removeFirstIcon);
    m_removeAllIconButton = AddButton("PROPERTY_ICON_MARKER_BTN_REMOVE_ALL_ICON_MARKER_FROM_TOPIC",
                                      &RVMIconMarkerViewController::removeAllIcon);
    auto* adding = new QHBoxLayout;
    adding->addWidget(m_addGroupButton);
    adding->addWidget(m_addIconButton);
    adding->addStretch(1);
    auto* removing = new QHBoxLayout;
    removing->addWidget(m_removeFirstIconButton);
    removing->addWidget(m_removeAllIconButton);
    removing->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_outlineView, 1);
    layout->addLayout(adding);
    layout->addLayout(removing);
    // The cover lies outside the layout so that it can overlap all other widgets; its geometry is
    // therefore set by hand in onMapEditMode and resizeEvent.
    m_mapEditView = new RVClearView(this);
    m_mapEditView->hide();
}

QPushButton* RVMIconMarkerViewController::AddButton(const char* titleKey, void (RVMIconMarkerViewController::*action)())
{
    auto* button = new QPushButton(Text(titleKey));
    connect(button, &QPushButton::clicked, this, action);
    return button;
}

void RVMIconMarkerViewController::ObserveNotifications()
{
    // All three observers are registered under this, so the destructor's single call removes them
    // together. Only a sheet change rebuilds the list; the other two leave rows, expansion and any
    // selection alone.
    CNotificationCenter& center = CNotificationCenter::Default();
    center.AddObserver(this, QStringLiteral("keyRVSheetChanged"), nullptr,
                       [this](const PlvNotification&) { reloadData(); });
    center.AddObserver(this, QStringLiteral("kRVMapEditModeChange"), nullptr,
                       [this](const PlvNotification&) { setMapEditMode_(); });
    center.AddObserver(this, QStringLiteral("kRVMediaUpdateUI"), nullptr,
                       [this](const PlvNotification&) { onMapEditMode(); });
}

void RVMIconMarkerViewController::reloadData()
{
    loadIconMarker();
    setMapEditMode_();
}

// Retries run only while the tab shows; showing it or the next notification reloads.
bool RVMIconMarkerViewController::RetryAfter(int milliseconds)
{
    // Stopped first in every case, so a hidden tab drops a pending retry and a visible one has at
    // most one waiting.
    m_retryTimer.stop();
    if (isVisible())
        m_retryTimer.start(milliseconds);
    return isVisible();
}

void RVMIconMarkerViewController::loadIconMarker()
{
    const uint64_t window = windowID();
    // Both early exits come before m_iconList or the model is touched, so the rows on show survive
    // a failed load.
    if (window == 0) {
        RetryAfter(kNoDocumentRetryMillis);
        return;
    }
    MindDataset groups(0x2016);
    groups.setUInt(QStringLiteral("GetSignGroupListWindowID"), window);
    if (Failed(PortalManager::openNotifyPortal(PLVNOTIFY_SIGN_GROUPS, groups))) {
        RetryAfter(kRefusedRetryMillis);
        return;
    }
    // A load started by a notification or a command may succeed while a retry is still pending;
    // stopping it avoids a needless second rebuild.
    m_retryTimer.stop();
    // These two groups are told apart by GUID, not by type bits, so they are dropped even when
    // they carry the icon bit.
    const QStringList hidden{reservedGuid(kPriorityGroup), reservedGuid(kCompletionGroup)};
    QVariantList leading;
    QVariantList trailing;
    for (const QVariant& listed : groups.getArray(QStringLiteral("GetSignGroupListSignGroupList"))) {
        const QVariantMap group = listed.toMap();
        // Type 0x5 has both bits and goes to the leading list, 0x4 goes to the trailing list, and
        // 0x1 lacks the icon bit and is skipped. Within each list the engine's order is kept.
        const uint64_t type = group.value(QStringLiteral("SIGN_MARKER_KEY_TYPE")).toULongLong();
        if (hidden.contains(group.value(QStringLiteral("SIGN_MARKER_KEY_GUID")).toString()) ||
            (type & kIconGroupBit) == 0)
            continue;
        ((type & kLeadingGroupBit) != 0 ? leading : trailing).append(CatalogueGroup(window, group));
    }
    m_iconList = leading + MoreIcons() + trailing;
    ShowList();
    // The flag is set before the timer fires, so a second load in between does not schedule
    // another expansion.
    if (!m_expandedFirstGroups) {
        m_expandedFirstGroups = true;
        QTimer::singleShot(0, this, &RVMIconMarkerViewController::ExpandFirstGroups);
    }
}

// One picture path is asked per sign; nothing is asked again while the list shows.
QVariantMap RVMIconMarkerViewController::CatalogueGroup(uint64_t window, const QVariantMap& group) const
{
    const QString groupGuid = group.value(QStringLiteral("SIGN_MARKER_KEY_GUID")).toString();
    MindDataset signs(0x2017);
    signs.setUInt(QStringLiteral("GetSignItemListWindowID"), window);
    signs.setString(QStringLiteral("GetSignItemListGroupGuid"), groupGuid);
    PortalManager::openNotifyPortal(PLVNOTIFY_SIGN_ITEMS, signs);
    QVariantList icons;
    for (const QVariant& listed : signs.getArray(QStringLiteral("GetSignItemListSignItemList"))) {
        const QVariantMap sign = listed.toMap();
        const QString guid = sign.value(QStringLiteral("SIGN_MARKER_KEY_GUID")).toString();
        MindDataset picture(0x201E);
        picture.setUInt(QStringLiteral("GetIconMarkerPathWindowID"), window);
        picture.setString(QStringLiteral("GetIconMarkerPathGUID"), guid);
        PortalManager::openNotifyPortal(PLVNOTIFY_ICON_MARKER_PATH, picture);
        // The group's GUID is copied into each icon because a rename, a deletion or the menu rules
        // start from the icon's entry alone and need to know its group.
        icons.append(QVariantMap{{kType, kTypeItem},
                                 {kItemType, kBuiltinItem},
                                 {kPath, picture.getString(QStringLiteral("GetIconMarkerPathPath"))},
                                 {kGuid, guid},
                                 {kGroupGuid, groupGuid},
                                 {kName, sign.value(QStringLiteral("SIGN_MARKER_KEY_NAME")).toString()}});
    }
    // No group type is set here, and that absence is what makes IsShipped false and the group
    // editable.
    return {{kType, kTypeGroup},
            {kName, group.value(QStringLiteral("SIGN_MARKER_KEY_NAME")).toString()},
            {kGuid, groupGuid},
            {kItems, icons}};
}

// Read afresh each time: a list that cannot be read adds no groups.
QVariantList RVMIconMarkerViewController::MoreIcons() const
{
    QFile file(m_moreIconsPath);
    // The size is checked before anything is read, so at most 1,048,576 bytes are loaded. A
    // missing file reports size 0, passes that test and then fails to open.
    if (QFileInfo(m_moreIconsPath).size() > kMaxShippedBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<QVariant> root = CPropertyList::read(file.readAll());
    QVariantList groups;
    // The root must be an array; elements of it that are not groups are skipped one by one without
    // rejecting the rest.
    if (root && root->typeId() == QMetaType::QVariantList)
        for (const QVariant& stored : root->toList())
            if (IsGroup(stored.toMap()))
                groups.append(ShippedGroup(stored.toMap()));
    return groups;
}

void RVMIconMarkerViewController::ShowList()
{
    // Clearing destroys the rows with their expansion and selection, and makes plain model indexes
    // taken earlier unusable. Whoever needs a row afterwards must keep its GUID and look it up
    // again.
    m_model->clear();
    for (const QVariant& group : m_iconList)
        m_model->appendRow(RowOf(group.toMap()));
}

// Shipped entries keep their names.
QStandardItem* RVMIconMarkerViewController::RowOf(const QVariantMap& entry)
{
    // Calls itself for the icons of a group, which become child rows; an icon has no items list,
    // so the recursion ends there. The model takes ownership of the row once it is appended.
    auto* row = new QStandardItem(entry.value(kName).toString());
    row->setData(entry, kEntryRole);
    row->setEditable(!IsShipped(entry));
    if (!IsGroup(entry))
        row->setIcon(IconOf(entry.value(kPath).toString()));
    for (const QVariant& icon : entry.value(kItems).toList())
        row->appendRow(RowOf(icon.toMap()));
    return row;
}

// Once, after the first list: later loads expand nothing by themselves.
void RVMIconMarkerViewController::ExpandFirstGroups()
{
    // With fewer than two groups nothing is expanded, not even a single one.
    if (m_model->rowCount() < 2)
        return;
    m_outlineView->expand(m_model->index(0, 0));
    m_outlineView->expand(m_model->index(1, 0));
}

QVariantMap RVMIconMarkerViewController::entryAt(const QModelIndex& index) const
{
    // An invalid index or a row without an entry gives an empty map, so callers can test the entry
    // instead of the index.
    return index.data(kEntryRole).toMap();
}

QModelIndex RVMIconMarkerViewController::indexOfGuid(const QString& guid) const
{
    // Checks each group before its icons and returns the first match in display order.
    for (int group = 0; group < m_model->rowCount(); ++group) {
        const QModelIndex row = m_model->index(group, 0);
        if (entryAt(row).value(kGuid) == guid)
            return row;
        for (int icon = 0; icon < m_model->rowCount(row); ++icon)
            if (entryAt(m_model->index(icon, 0, row)).value(kGuid) == guid)
                return m_model->index(icon, 0, row);
    }
    return {};
}

void RVMIconMarkerViewController::Apply(uint64_t axonID, const CKwzParameterSet& set) const
{
    // Without an active window, or with an empty set, the command is dropped silently; callers
    // reload afterwards either way.
    if (const uint64_t window = windowID(); window != 0 && !set.IsEmpty())
        PortalManager::openAxonOnApply(axonID, window, set);
}

// A new group is made with the name it shows, changed or not; an existing entry whose
// name is confirmed unchanged (or emptied) sends nothing, so no undo step is made for
// nothing.
void RVMIconMarkerViewController::NameCommitted(const QModelIndex& index, const QString& typed)
{
    const QVariantMap entry = entryAt(index);
    const QString guid = entry.value(kGuid).toString();
    const QString name = typed.trimmed();
    // Only a group still holding the null GUID is an addition; later confirmations of the same
    // group arrive with its catalogue GUID and become renames.
    const bool adding = IsGroup(entry) && guid == NullGuid();
    if (entry.isEmpty() || IsShipped(entry) || (!adding && (name.isEmpty() || name == entry.value(kName).toString())))
        return;
    After after;
    uint64_t axonID = kGroupInsertAxon;
    CKwzParameterSet set(KwzCreateParameterSet(IsGroup(entry) ? PLVSET_SIGN_GROUP : PLVSET_SIGN), false);
    if (adding) {
        // Sends the bit that loadIconMarker demands before it lists a group.
        set.SetUInt(0x4001, KWZ_PARAM_ULONG, kIconGroupBit);
    } else if (IsGroup(entry)) {
        axonID = kGroupRenameAxon;
        // Expansion has to be read now, as the reload collapses everything. A group that was
        // closed stays closed.
        if (m_outlineView->isExpanded(index))
            after.expand = guid;
        after.select = guid;
    } else {
        axonID = kIconRenameAxon;
        // The parent group must be open for the renamed icon to be visible when it is selected
        // again.
        after.expand = entry.value(kGroupGuid).toString();
        after.select = guid;
    }
    set.SetGUID(0x4000, FrameGuidUtil::GUIDFromNSString(guid));
    // A name of blanks trims to nothing; for a new group the title shown at creation is sent
    // instead. An existing entry never gets here with an empty name.
    set.SetString(0x4002, PlvEngineString(name.isEmpty() ? entry.value(kName).toString() : name).c_str());
    Apply(axonID, set);
    // Runs on the next event loop pass because this call comes from the delegate's commit signal,
    // while the editor is still open; rebuilding the model here would remove the row being edited.
    // The struct is captured by value, as the local is gone by then.
    QTimer::singleShot(0, this, [this, after] { ReloadShowing(after); });
}

void RVMIconMarkerViewController::ReloadShowing(const After& after)
{
    // If the load is refused, the old rows remain and the lookups below work on those.
    loadIconMarker();
    if (!after.expand.isEmpty())
        m_outlineView->expand(indexOfGuid(after.expand));
    // An entry that no longer exists gives an invalid index, and the selection is then left alone.
    const QModelIndex selected = after.select.isEmpty() ? QModelIndex() : indexOfGuid(after.select);
    if (selected.isValid())
        m_outlineView->setCurrentIndex(selected);
}

void RVMIconMarkerViewController::StartEditing(const QModelIndex& index)
{
    activateWindow();
    // The row must be current before editing begins, since the commit handler identifies the
    // edited entry by the view's current index.
    m_outlineView->setCurrentIndex(index);
    m_outlineView->edit(index);
}

// The new group shows at the end of the list, in editing; confirming it adds it to the
// catalogue.
void RVMIconMarkerViewController::addFolder()
{
    // When endEditing returns true, the group is added on a later call. A name committed now
    // causes a deferred reload from the catalogue, which would wipe out a placeholder row added
    // before it.
    if (RVSignSections::endEditing(*m_outlineView)) {
        QTimer::singleShot(kAgainMillis, this, &RVMIconMarkerViewController::addFolder);
        return;
    }
    const QVariantMap group{{kType, kTypeGroup},
                            {kName, Text("PROPERTY_ICON_MARKER_ADD_GROUP_MESSAGE")},
                            {kGuid, NullGuid()},
                            {kItems, QVariantList()}};
    // Appended to both the list and the model to keep them in step without a rebuild, which would
    // collapse the open groups. The next successful load replaces the placeholder with what the
    // catalogue holds.
    m_iconList.append(group);
    m_model->appendRow(RowOf(group));
    StartEditing(m_model->index(m_model->rowCount() - 1, 0));
}

void RVMIconMarkerViewController::addIcon()
{
    const QVariantMap entry = entryAt(m_outlineView->currentIndex());
    if (!IsGroup(entry) || IsShipped(entry))
        return;
    // The group and the delegate are set before each run, because the panel is reused and reports
    // its result through iconAdded.
    m_insertIconPanel->selectCurrentGroup(entry);
    m_insertIconPanel->setIconDelegate(this);
    PlvDialogRunner::Current().RunWindow(*m_insertIconPanel);
}

void RVMIconMarkerViewController::removeFirstIcon()
{
    // Needs no parameter set and no reload: the command concerns the topics, not the catalogue the
    // list is built from.
    if (const uint64_t window = windowID(); window != 0)
        PortalManager::openAxonPortal(kTakeIconOffAxon, window, 0, 0);
}

void RVMIconMarkerViewController::removeAllIcon()
{
    if (const uint64_t window = windowID(); window != 0)
        PortalManager::openAxonPortal(kTakeAllIconsOffAxon, window, 0, 0);
}

void RVMIconMarkerViewController::contextMenuRename(const QModelIndex& index)
{
    // Asks the same rule as the menu, so a direct call cannot start editing on a row whose name is
    // fixed.
    if (index.isValid() && menuNeedsUpdate(index).rename)
        StartEditing(index);
}

void RVMIconMarkerViewController::contextMenuDelete(const QModelIndex& index)
{
    const QVariantMap entry = entryAt(index);
    if (!menuNeedsUpdate(index).remove)
        return;
    const bool group = IsGroup(entry);
    const QString info =
        Text(group ? "PROPERTY_ICON_MARKER_DELETE_GROUP_MESSAGE" : "PROPERTY_ICON_MARKER_DELETE_ITEM_MESSAGE")
            .arg(entry.value(kName).toString());
    // Any answer other than the first button, including closing the alert, leaves the catalogue
    // unchanged.
    if (RVAlert::runModal(QStringLiteral("RVALERT_DELETE_ICON_MARKER"), std::nullopt, info) != RVAlert::kFirstButton)
        return;
    // Deleting an icon uses a different set kind from renaming one, while groups use the same kind
    // for both; the GUID goes under 0x4000 in either.
    CKwzParameterSet set(KwzCreateParameterSet(group ? PLVSET_SIGN_GROUP : PLVSET_SIGN_REQUEST), false);
    set.SetGUID(0x4000, FrameGuidUtil::GUIDFromNSString(entry.value(kGuid).toString()));
    if (group) {
        Apply(kGroupDeleteAxon, set);
        loadIconMarker();
        return;
    }
    // The next icon of the group when there is one, else the row before: the previous
    // icon, or the group itself.
    const QModelIndex below = m_outlineView->indexBelow(index);
    // In an open group holding A, B and C, deleting B selects C. Deleting C finds the next group
    // below and so selects B. Deleting a sole icon selects its group.
    const QModelIndex next = below.isValid() && !IsGroup(entryAt(below)) ? below : m_outlineView->indexAbove(index);
    // Read as a GUID before the command and the reload, after which the index no longer refers to
    // a live row.
    const QString chosen = entryAt(next).value(kGuid).toString();
    Apply(kIconDeleteAxon, set);
    ReloadShowing({entry.value(kGroupGuid).toString(), chosen});
}

RVMIconMarkerViewController::MenuState RVMIconMarkerViewController::menuNeedsUpdate(const QModelIndex& index) const
{
    const QVariantMap entry = entryAt(index);
    // Missing rows and shipped entries allow neither action.
    if (entry.isEmpty() || IsShipped(entry))
        return {};
    const QString general = reservedGuid(kGeneralGroup);
    if (IsGroup(entry))
        return entry.value(kGuid) == general ? MenuState{} : MenuState{true, true};
    // Any catalogue icon may be renamed. One in reserved group 501 gives rename true and remove
    // false; one in another group gives true for both.
    return {true, entry.value(kGroupGuid) != general};
}

void RVMIconMarkerViewController::outlineItemSelected(const QModelIndex& index)
{
    const QVariantMap entry = entryAt(index);
    // A double-click on a group is left to the tree view, which opens or closes it.
    if (entry.value(kType) != kTypeItem)
        return;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_ICON_MARKER), false);
    QString showGroup;
    if (entry.value(kItemType) == kBuiltinItem) {
        set.SetGUID(0x4000, FrameGuidUtil::GUIDFromNSString(entry.value(kGuid).toString()));
        // Only an icon of the general group causes a reload after it is applied, with that group
        // opened and selected.
        if (entry.value(kGroupGuid) == reservedGuid(kGeneralGroup))
            showGroup = entry.value(kGroupGuid).toString();
    } else if (entry.value(kItemType) == kMoreIconsItem) {
        const QString path = RVMediaPath::resolve(entry.value(kPath).toString());
        MindDataset carried(0x201F);
        carried.setUInt(QStringLiteral("IsExistIconMarkerWindowID"), windowID());
        carried.setString(QStringLiteral("IsExistIconMarkerPath"), path);
        // Success means the engine knows an icon made from this path on the selection and has
        // returned its GUID. That icon is taken off and the handler stops, so one double-click
        // never both removes and adds.
        if (!Failed(PortalManager::openNotifyPortal(PLVNOTIFY_ICON_MARKER_OF_PATH, carried))) {
            set.SetGUID(0x4000,
                        FrameGuidUtil::GUIDFromNSString(carried.getString(QStringLiteral("IsExistIconMarkerGUID"))));
            Apply(kTakeIconOffAxon, set);
            return;
        }
        // An icon without its picture would join the sheet's catalogue for good.
        if (!RVMPanelController::checkPicture(path))
            return;
        // The null GUID goes with the picture itself instead of naming an existing icon, since a
        // shipped icon has no catalogue identifier.
        set.SetGUID(0x4000, _GUID{});
        // The picture must be in the set before the command goes out; when storing it fails, the
        // user is told and the half-filled set is discarded.
        if (!RVMPanelController::storePicturePayload(set, 0x4001, path)) {
            RVMPanelController::tellPictureUnreadable(path, Text("PROPERTY_ICON_MARKER_PICTURE_NOT_TAKEN"));
            return;
        }
        // The name is optional: for an unnamed icon the parameter is left out rather than sent
        // empty.
        if (const QString name = entry.value(kName).toString(); !name.isEmpty())
            set.SetString(0x4002, PlvEngineString(name).c_str());
    }
    Apply(kPutIconOnAxon, set);
    if (!showGroup.isEmpty())
        ReloadShowing({showGroup, showGroup});
}

void RVMIconMarkerViewController::iconAdded(const QString& name, const QString& path, const QString& groupGuid)
{
    if (!RVMPanelController::checkPicture(path))
        return;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_SIGN_REQUEST), false);
    // The icon itself gets the null GUID, as it is new; the group it joins is named by the next
    // parameter.
    set.SetGUID(0x7000, _GUID{});
    set.SetGUID(0x7001, FrameGuidUtil::GUIDFromNSString(groupGuid));
    set.SetString(0x7002, PlvEngineString(name).c_str());
    set.SetString(0x7003, PlvEnginePath(path).c_str());
    Apply(kIconInsertAxon, set);
    // No GUID for the new icon comes back here, so its group is opened and selected instead.
    ReloadShowing({groupGuid, groupGuid});
}

void RVMIconMarkerViewController::ShowMenu(const QPoint& at)
{
    // The position is in viewport coordinates, which suits indexAt and is why the viewport maps it
    // to the screen below. A click on empty space gives an invalid index, and both actions show
    // disabled.
    const QModelIndex index = m_outlineView->indexAt(at);
    const MenuState state = menuNeedsUpdate(index);
    QMenu menu;
    QAction* rename = menu.addAction(Text("PROPERTY_ICON_MARKER_MENU_RENAME"));
    QAction* remove = menu.addAction(Text("PROPERTY_ICON_MARKER_MENU_DELETE"));
    rename->setEnabled(state.rename);
    remove->setEnabled(state.remove);
    // Blocks until the menu closes and returns null when it is dismissed, which matches neither
    // action.
    QAction* chosen = menu.exec(m_outlineView->viewport()->mapToGlobal(at));
    if (chosen == rename)
        contextMenuRename(index);
    else if (chosen == remove)
        contextMenuDelete(index);
}

bool RVMIconMarkerViewController::onMapEditMode()
{
    const uint64_t window = windowID();
    const bool editable = RVMBaseViewController::mapTakesMedia(window);
    // The cover is fitted before it is shown and then raised, so it lies over the outline and the
    // buttons and takes the mouse input meant for them.
    m_mapEditView->setGeometry(rect());
    m_mapEditView->setVisible(!editable);
    if (!editable)
        m_mapEditView->raise();
    return window != 0;
}

void RVMIconMarkerViewController::setMapEditMode_()
{
    // Without a window there is no selection to ask about, so the remove buttons keep their last
    // state.
    if (!onMapEditMode())
        return;
    // The answer is carried by the failure bit alone: a successful call means the selection has an
    // icon to remove.
    const bool carries = !Failed(PortalManager::onFastCall(PLVFAST_HAS_SIGN, windowID(), 0, nullptr));
    m_removeFirstIconButton->setEnabled(carries);
    m_removeAllIconButton->setEnabled(carries);
}

void RVMIconMarkerViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout does not manage the cover, so it has to follow each resize here or part of the
    // tab would be left uncovered.
    m_mapEditView->setGeometry(rect());
}
