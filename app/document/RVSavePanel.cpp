/*
 * Runs the save dialog in a loop until a path passes validation or the user cancels. The first
 * proposal joins a start folder with a name taken from the engine's title record or from the
 * document. After a refusal, the rejected path itself becomes the next proposal. The result is
 * only a path; no file is written here.
 */
#include "app/document/RVSavePanel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <string>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/RVApplicationSite.h"
#include "app/core/RVEngineState.h"
#include "app/document/RVDocument.h"
#include "engine/shell/host/PlvFastCall.h"
#include "frame/RVFrameController.h"
#include "frame/RVSheetView.h"
#include "platform/ui/PlvDialogRunner.h"

const QString& RVSavePanel::refusedCharacters()
{
    static const QString characters = QStringLiteral("\\/:*?\"<>|");
    return characters;
}

QString RVSavePanel::validateURL(const QString& path, const RVDocument& document)
{
    const QString name = QFileInfo(path).fileName().trimmed();
    if (name.isEmpty())
        return QObject::tr("The map needs a name.");
    // fileName() has already cut the path at its last slash, so "a/b" is checked only as "b",
    // while "a?b" is refused.
    for (const QChar character : name)
        if (refusedCharacters().contains(character))
            return QObject::tr("A map's name cannot contain any of the characters %1.").arg(refusedCharacters());
    RVApplicationSite* controller = RVApplicationSite::current();
    const RVDocument* open = controller != nullptr ? controller->documentFromPath(path) : nullptr;
    // A document may keep its own path, since saving over itself is no conflict; only a different
    // document open at that path refuses it.
    if (open != nullptr && open != &document)
        return QObject::tr("\"%1\" is open in another window. Close it first or choose another name.").arg(name);
    return QString();
}

QString RVSavePanel::suggestedName(const RVDocument& document)
{
    const RVFrameController* frame = document.frameController();
    const RVSheetView* view = frame != nullptr ? frame->activeSheetView() : nullptr;
    PLVTOPICTEXT record{};
    if (view != nullptr &&
        PlvSucceeded(PortalManager::onFastCall(PLVFAST_CENTRAL_TITLE, view->windowID(), 0, &record)) &&
        record.text != nullptr && record.length > 0) {
        QString name = QString::fromWCharArray(record.text, static_cast<qsizetype>(record.length));
        // Line breaks are dropped, not turned into spaces, so "Plan\r\nB" becomes "PlanB".
        name.remove(QLatin1Char('\r'));
        name.remove(QLatin1Char('\n'));
        if (!name.trimmed().isEmpty())
            return name;
    }
    return document.title();
}

QString RVSavePanel::defaultFolder(const RVDocument& document)
{
    if (!document.isNewDocument())
        return QFileInfo(document.fileURL()).absolutePath();
    // A preference that does not convert to a number reads as 0 and so counts as switched off.
    if (RVEngineState::currentPreference(QStringLiteral("kC_PREFERENCE_SAVE_DEFAULT_PATH_DOCUMENT")).toInt() == 0)
        return QString();
    return RVEngineState::currentPreference(QStringLiteral("kC_PREFERENCE_SAVE_DEFAULT_PATH")).toString();
}

QString RVSavePanel::startFolder(const RVDocument& document)
{
    if (QString folder = defaultFolder(document); !folder.isEmpty())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system may name a documents folder that does not exist, hence the isDir() check before
    // it is used.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString RVSavePanel::run(QWidget* window, const RVDocument& document, const QString& filter)
{
    QString suggested = QDir(startFolder(document)).filePath(suggestedName(document));
    for (;;) {
        const QString path = PlvDialogRunner::Current().SaveFileName(window, QObject::tr("Save As"), suggested, filter);
        if (path.isEmpty())
            return QString();
        const QString why = validateURL(path, document);
        if (why.isEmpty())
            return path;
        PlvDialogRunner::Current().ShowError(window, QObject::tr("The map cannot be saved under this name"), why);
        // Keeps the folder and name the user chose, so that only the objection has to be corrected
        // in the next round.
        suggested = path;
    }
}
