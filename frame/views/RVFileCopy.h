// Saving a copy of a file at a place the user chose: the copy is written beside the
// target through a bounded buffer and replaces the target only once it is whole. A copy
// that fails leaves the target as it was and no partial file behind, and tells the user
// which file and why.
#pragma once

#include <QString>

class QIODevice;

class RVFileCopy {
public:
    static constexpr qint64 kBufferSize = 64 * 1024;

    // False, after the alert, when the copy failed.
    static bool copy(const QString& sourcePath, const QString& targetPath);
    // The same from an open device, read to its end.
    static bool copy(QIODevice& source, const QString& targetPath);

private:
    static bool Fail(const QString& targetPath, const QString& reason);
};
