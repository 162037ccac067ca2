// The photo libraries the picture tab lists. On this desktop the one library is the
// user's pictures folder, listed when it exists: the pictures at its top level whose
// extension is an accepted one as written (lower case), at most kMaxFiles of them, by
// name. File-list entries carry "KeyFilePath", "KeyThumbnailPath" and "KeyCaption".
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class RVMiAppsLibraryManager {
public:
    static constexpr int kMaxFiles = 2000;
    static inline const QString kPicturesFolderID = QStringLiteral("PicturesFolder");

    static RVMiAppsLibraryManager& sharedManager();
    static QStringList acceptedExtensions();

    // The identifiers of the libraries that exist.
    QStringList availableProducts() const;
    // None for an identifier without a library.
    QString libraryPathForProductID(const QString& productID) const;
    QVariantList fileListForBundleID(const QString& productID) const;
    // The entries of the pictures at a folder's top level.
    static QVariantList folderFileList(const QString& folder);
};
