/*
 * Maps a library identifier to a folder on disk and turns the pictures in that folder into
 * property maps. Nothing is cached in the shared instance: each call looks the folder up again, so
 * a pictures folder that appears or vanishes while the program runs is noticed at the next
 * listing. An unknown identifier and a missing folder both end in an empty result.
 */
#include "frame/media/RVMiAppsLibraryManager.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariantMap>

RVMiAppsLibraryManager& RVMiAppsLibraryManager::sharedManager()
{
    static RVMiAppsLibraryManager manager;
    return manager;
}

QStringList RVMiAppsLibraryManager::acceptedExtensions()
{
    return {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("bmp")};
}

QStringList RVMiAppsLibraryManager::availableProducts() const
{
    return libraryPathForProductID(kPicturesFolderID).isEmpty() ? QStringList() : QStringList{kPicturesFolderID};
}

QString RVMiAppsLibraryManager::libraryPathForProductID(const QString& productID) const
{
    if (productID != kPicturesFolderID)
        return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QVariantList RVMiAppsLibraryManager::fileListForBundleID(const QString& productID) const
{
    const QString folder = libraryPathForProductID(productID);
    return folder.isEmpty() ? QVariantList() : folderFileList(folder);
}

QVariantList RVMiAppsLibraryManager::folderFileList(const QString& folder)
{
    const QStringList accepted = acceptedExtensions();
    QVariantList entries;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // The suffix is what follows the last dot, compared as written: "a.b.png" passes, while
        // "photo.PNG" and "photo.jpeg" are skipped.
        if (!accepted.contains(file.suffix(), Qt::CaseSensitive))
            continue;
        entries.append(QVariantMap{{QStringLiteral("KeyFilePath"), file.filePath()},
                                   {QStringLiteral("KeyThumbnailPath"), file.filePath()},
                                   {QStringLiteral("KeyCaption"), file.completeBaseName()}});
        // Tested after the append, so files that were skipped do not count towards the limit.
        if (entries.size() == kMaxFiles)
            break;
    }
    return entries;
}
