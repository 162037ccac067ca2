/*
 * Explains a failed file operation by the first reason that is not empty, from the most specific
 * to the general; without clear beforehand, an error left by an earlier call would be reported.
 */
#include "app/core/PlvEngineErrorText.h"

#include <QFileInfo>

#include "app/core/Config.h"
#include "engine/shell/PlvLoadString.h"

void PlvEngineErrorText::clear()
{
    PlvLastErrorMesgID() = PLVERRORMESGID{};
}

QString PlvEngineErrorText::reason(const QString& path, const QString& fileSystemReason)
{
    const PLVERRORMESGID& last = PlvLastErrorMesgID();
    QString why;
    Config* config = Config::getConfig();
    if (!last.key.empty() && config != nullptr)
        why = config->engineText(last.table, last.key).value_or(QString());
    // Also reached when the engine named a key that its table lacks.
    if (why.isEmpty())
        why = fileSystemReason;
    if (why.isEmpty())
        why = QObject::tr("The file could not be read or written.");
    return QObject::tr("\"%1\": %2").arg(QFileInfo(path).fileName(), why);
}
