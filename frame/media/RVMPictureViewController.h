// The media browser's picture tab: the photo libraries (the user's pictures folder) and
// the recent group, the pictures chosen last, most recent first, at most ten, kept in
// "recentImages.plist" in the application folder. A picture activated here, or chosen
// from a file, goes to the map and, once the map took it, to the top of the recent list.
// Recent entries whose file is gone are not shown but stay in the list.
#pragma once

#include "frame/media/RVMBaseViewController.h"
#include "frame/media/RVMediaListFile.h"

class RVMPictureViewController : public RVMBaseViewController {
    Q_OBJECT
public:
    static constexpr int kMaxRecentImages = 10;
    static inline const QString kRecentID = QStringLiteral("RECENT");

    // The recent list is read from the file at recentPath; the application's own when none.
    explicit RVMPictureViewController(QWidget* parent = nullptr, const QString& recentPath = {});

    QVariantList getLibraryList() override;
    QVariantList itemListForGroup(const QVariantMap& entry) override;
    // The base's refresh; the first time, the outline is loaded and its first row chosen.
    void reloadData() override;

    // Puts the medium at the top of the recent list and writes the list when it changed.
    void addRecentImages(const QVariantMap& mediaItem);
    void openPictureFromFile();
    const QVariantList& recentImages() const { return m_recentImages; }
    static QString recentFilePath();

protected:
    void didActivateMedium(const BrowserImageObject& medium) override;

private:
    bool RecentGroupChosen() const;

    RVMediaListFile m_recentFile;
    QVariantList m_recentImages;
    bool m_loadedOnce = false;
};
