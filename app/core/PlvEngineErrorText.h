// Why an open or a save failed, in words: the engine's last error text, else the file
// system's, else a general text.
#pragma once

#include <QString>

class PlvEngineErrorText {
public:
    // Forgets the engine's last error, before a call whose failure is to be explained.
    static void clear();
    // The reason, with the file named, for a failed operation on the path.
    static QString reason(const QString& path, const QString& fileSystemReason);
};
