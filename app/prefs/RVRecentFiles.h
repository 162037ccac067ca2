// The files the user opened or saved last, most recent first, at most ten, kept in the
// user's preferences so that File > Open Recent offers them in the next run too.
#pragma once

#include <QString>
#include <QStringList>

class RVPreferences;

class RVRecentFiles {
public:
    static constexpr qsizetype kMaxFiles = 10;

    explicit RVRecentFiles(RVPreferences& preferences) : m_preferences(preferences) {}

    QStringList files() const;
    // Moves the file to the front, dropping the oldest beyond ten.
    void noteFile(const QString& path);
    // The files that still exist; those that do not are forgotten.
    QStringList existingFiles();
    void clear();

    // The recent files of the running application's configuration; nothing happens
    // before it is made.
    static void noteRecentFile(const QString& path);

private:
    RVPreferences& m_preferences;
};
