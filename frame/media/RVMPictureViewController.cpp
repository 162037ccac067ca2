/*
 * Supplies the picture tab's groups and their items, and keeps the recent list in step with what
 * the user activates. The recent list lives in memory, is read once in the constructor and is
 * written back after a change. Its stored entries use their own keys, which MediaItem translates
 * to the base class's media keys for display and addRecentImages translates back. Opening a file
 * builds an image object and hands it on the way the base class does, then refreshes the items if
 * the recent group is selected.
 */
#include "frame/media/RVMPictureViewController.h"

#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/bridge/FrameGuidUtil.h"
#include "app/core/Config.h"
#include "frame/media/RVMBaseViewControllerDelegate.h"
#include "frame/media/RVMediaPath.h"
#include "frame/media/RVMiAppsLibraryManager.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

// These keys are the format of the saved recent list. Entries written under another path key would
// be dropped by MediaItem as having no path.
const QString kFilePath = QStringLiteral("KeyFilePath");
const QString kThumbnailPath = QStringLiteral("KeyThumbnailPath");
const QString kCaption = QStringLiteral("KeyCaption");
using Base = RVMBaseViewController;

QVariantMap Group(const QString& titleKey, const QString& id)
{
    return {{Base::kItemType, Base::kGroupType},
            {Base::kItemTitle, RVLocalResString(titleKey)},
            {Base::kItemID, id},
            {Base::kItemItems, QVariantList()}};
}

// The media item of a recent or library entry; none when its file is gone.
std::optional<QVariantMap> MediaItem(const QVariantMap& entry)
{
    const QString path = entry.value(kFilePath).toString();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    // The identifier is made anew on each listing, so it must not be stored or compared across two
    // listings of the same picture.
    return QVariantMap{{Base::kMediaID, FrameGuidUtil::uuid()},
                       {Base::kMediaPath, path},
                       {Base::kMediaThumb, entry.value(kThumbnailPath).toString()},
                       {Base::kMediaTitle, entry.value(kCaption).toString()}};
}

}  // namespace

RVMPictureViewController::RVMPictureViewController(QWidget* parent, const QString& recentPath)
    : RVMBaseViewController(parent), m_recentFile(recentPath.isEmpty() ? recentFilePath() : recentPath)
{
    // An unreadable file gives an empty list here, after load has moved it aside, so the next
    // write starts a new file.
    m_recentImages = m_recentFile.load().entries;
    auto* button = new QPushButton(RVLocalResString(QStringLiteral("PICTURE_PANEL_PICTURE_BTN_FROM_FILE")));
    auto* wrapper = new QVBoxLayout(customWrapperView());
    wrapper->setContentsMargins(0, 0, 0, 0);
    wrapper->addWidget(button);
    connect(button, &QPushButton::clicked, this, &RVMPictureViewController::openPictureFromFile);
}

QString RVMPictureViewController::recentFilePath()
{
    return RVMediaPath::applicationFile(QStringLiteral("recentImages.plist"));
}

QVariantList RVMPictureViewController::getLibraryList()
{
    QVariantList groups;
    // Each product gets the same title; the id alone tells the groups apart and later selects the
    // files in itemListForGroup.
    for (const QString& product : RVMiAppsLibraryManager::sharedManager().availableProducts())
        groups.append(Group(QStringLiteral("PICTURE_PANEL_PICTURE_PICTURES_FOLDER"), product));
    groups.append(Group(QStringLiteral("PICTURE_PANEL_PICTURE_RECENT"), kRecentID));
    return groups;
}

QVariantList RVMPictureViewController::itemListForGroup(const QVariantMap& entry)
{
    const QString id = entry.value(kItemID).toString();
    const QVariantList entries =
        id == kRecentID ? m_recentImages : RVMiAppsLibraryManager::sharedManager().fileListForBundleID(id);
    QVariantList items;
    for (const QVariant& value : entries)
        if (std::optional<QVariantMap> item = MediaItem(value.toMap()))
            items.append(*item);
    return items;
}

void RVMPictureViewController::reloadData()
{
    RVMBaseViewController::reloadData();
    if (m_loadedOnce)
        return;
    // Later calls stop above after the base's refresh, so the user's chosen row is not set back to
    // the first one.
    m_loadedOnce = true;
    loadLibrary();
    outlineView()->setCurrentIndex(outlineView()->model()->index(0, 0));
}

void RVMPictureViewController::addRecentImages(const QVariantMap& mediaItem)
{
    const QString path = mediaItem.value(kMediaPath).toString();
    // Paths are compared as exact strings. An entry found at 3 moves to 0 and those at 0 to 2
    // shift down by one, keeping its stored thumbnail and caption; one already at 0 needs no
    // write.
    for (qsizetype at = 0; at < m_recentImages.size(); ++at) {
        if (m_recentImages[at].toMap().value(kFilePath).toString() != path)
            continue;
        if (at == 0)
            return;
        m_recentImages.move(at, 0);
        m_recentFile.write(m_recentImages);
        return;
    }
    // Room is made before the new entry goes in: ten entries drop to nine and end at ten again.
    // The loop also trims a longer list read from disk, so twelve lose three. Entries whose file
    // is gone count too.
    while (m_recentImages.size() >= kMaxRecentImages)
        m_recentImages.removeLast();
    m_recentImages.prepend(QVariantMap{{kFilePath, path},
                                       {kThumbnailPath, mediaItem.value(kMediaThumb).toString()},
                                       {kCaption, mediaItem.value(kMediaTitle).toString()}});
    m_recentFile.write(m_recentImages);
}

void RVMPictureViewController::openPictureFromFile()
{
    const QString filter = QStringLiteral("Pictures (*.jpg *.png *.gif *.bmp)");
    const QString path = PlvDialogRunner::Current().OpenFileName(this, QString(), filter);
    if (path.isEmpty())
        return;
    // The title is the name without its last suffix: "trip.2.jpg" becomes "trip.2".
    const BrowserImageObject chosen(path, FrameGuidUtil::uuid(), QFileInfo(path).completeBaseName());
    if (!handOn(chosen))
        return;
    // The selected row has not changed, so the handler is called directly to list the items again
    // with the new order.
    if (RecentGroupChosen())
        outlineViewSelectionDidChange();
}

void RVMPictureViewController::didActivateMedium(const BrowserImageObject& medium)
{
    addRecentImages({{kMediaPath, medium.path()}, {kMediaThumb, medium.thumbPath()}, {kMediaTitle, medium.title()}});
}

bool RVMPictureViewController::RecentGroupChosen() const
{
    const QModelIndex current = outlineView()->currentIndex();
    return current.isValid() && current.data(kOutlineEntryRole).toMap().value(kItemID).toString() == kRecentID;
}
