/*
 * Resolves stored paths and locates the user's list files, both tolerating a missing Config.
 */
#include "frame/media/RVMediaPath.h"

#include <QDir>

#include "app/core/Config.h"

QString RVMediaPath::resolve(const QString& stored)
{
    const Config* config = Config::getConfig();
    return resolve(stored, config != nullptr ? config->contentFolder() : QString());
}

QString RVMediaPath::resolve(const QString& stored, const QString& contentFolder)
{
    QString path = stored;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Inserted last, the folder keeps its own characters: with "/res", "${Contents}\a\b.png" gives
    // "/res/a/b.png".
    path.replace(QStringLiteral("${Contents}"), contentFolder);
    return path;
}

QString RVMediaPath::applicationFile(const QString& name)
{
    const Config* config = Config::getConfig();
    if (config == nullptr || config->applicationDirectory().isEmpty())
        return {};
    return QDir(config->applicationDirectory()).filePath(name);
}
