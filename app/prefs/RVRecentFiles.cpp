/*
 * Keeps the recent files as one list in the preferences, reading it anew for each operation and
 * writing the whole list back, so no copy here can go stale.
 */
#include "app/prefs/RVRecentFiles.h"

#include <QFileInfo>

#include "app/core/Config.h"
#include "app/prefs/RVPreferences.h"

QStringList RVRecentFiles::files() const
{
    return m_preferences.list(RVPreferences::kRecentFilesKey).mid(0, kMaxFiles);
}

void RVRecentFiles::noteFile(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = files();
    // Removing before prepending keeps one entry per path. With ten others stored, a new path
    // makes eleven and the cut below drops the last.
    recent.removeAll(absolute);
    recent.prepend(absolute);
    m_preferences.setList(RVPreferences::kRecentFilesKey, recent.mid(0, kMaxFiles));
}

QStringList RVRecentFiles::existingFiles()
{
    const QStringList recent = files();
    QStringList existing;
    for (const QString& path : recent)
        if (QFileInfo::exists(path))
            existing.append(path);
    // Written back only when a file has vanished.
    if (existing != recent)
        m_preferences.setList(RVPreferences::kRecentFilesKey, existing);
    return existing;
}

void RVRecentFiles::clear()
{
    m_preferences.setList(RVPreferences::kRecentFilesKey, {});
}

void RVRecentFiles::noteRecentFile(const QString& path)
{
    if (Config* config = Config::getConfig())
        RVRecentFiles(config->preferences()).noteFile(path);
}
