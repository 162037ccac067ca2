/*
 * Writes copies of changed documents on a timer and offers them again at a later launch. m_guids
 * ties a document of this run to its copy on disk, while the index file carries the same GUIDs
 * from one run to the next. SaveCopy adds to both, and discard() and Forget() take away from them.
 * The timer stands still until restart() is called, and a change of either automatic-saving
 * preference calls it again.
 */
#include "app/application/RVRecoveryCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>

#include "app/alerts/RVAlert.h"
#include "app/application/RVDocumentController.h"
#include "app/bridge/PlvEnginePath.h"
#include "app/core/Config.h"
#include "app/core/RVEngineState.h"
#include "app/document/RVDocument.h"
#include "foundation/KwzFileMode.h"
#include "platform/ui/CNotificationCenter.h"
#include "platform/ui/CPropertyList.h"
#include "platform/ui/PlvDialogRunner.h"

namespace {

const QString kAutosave = QStringLiteral("kC_PREFERENCE_SAVE_AUTOSAVE");
const QString kInterval = QStringLiteral("kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL");
constexpr int kMillisPerMinute = 60 * 1000;
// An interval outside these minutes is taken as the nearest of them.
constexpr int kShortestMinutes = 1;
// 1440 minutes come to 86,400,000 milliseconds, which still fits the int the timer takes.
constexpr int kLongestMinutes = 24 * 60;

}  // namespace

RVRecoveryCopies::RVRecoveryCopies(const QString& folder, Documents documents)
    : m_folder(folder), m_documents(std::move(documents))
{
    connect(&m_timer, &QTimer::timeout, this, &RVRecoveryCopies::saveCopies);
    CNotificationCenter::Default().AddObserver(
        this, QStringLiteral("kRVPreferenceUpdate"), nullptr, [this](const PlvNotification& notification) {
            onConfigUpdate_(notification.userInfo.value(QStringLiteral("keyRVPreferenceUpdate")).toString());
        });
}

RVRecoveryCopies::~RVRecoveryCopies()
{
    // The observer's callback captures this, so it must be gone before the object is. The copies
    // on disk stay.
    CNotificationCenter::Default().RemoveObservers(this);
}

QString RVRecoveryCopies::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Recovery"));
}

QString RVRecoveryCopies::copyPath(const QString& guid) const
{
    return QDir(m_folder).filePath(guid + QStringLiteral(".qdm"));
}

QString RVRecoveryCopies::IndexPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("index.plist"));
}

void RVRecoveryCopies::onConfigUpdate_(const QString& key)
{
    if (key == kAutosave || key == kInterval)
        restart();
}

// Each call begins the wait anew: a change made 8 minutes into a 10-minute interval puts the next
// copies a full new interval away. An interval of 5 gives 300,000 milliseconds, 0 counts as 1
// minute and 2000 as 1440.
void RVRecoveryCopies::restart()
{
    m_timer.stop();
    if (RVEngineState::currentPreference(kAutosave).toInt() == 0)
        return;
    const int minutes =
        std::clamp(RVEngineState::currentPreference(kInterval).toInt(), kShortestMinutes, kLongestMinutes);
    m_timer.start(minutes * kMillisPerMinute);
}

int RVRecoveryCopies::saveCopies()
{
    int written = 0;
    for (RVDocument* document : m_documents())
        if (document->isDocumentEdited() && SaveCopy(*document))
            ++written;
    return written;
}

bool RVRecoveryCopies::SaveCopy(RVDocument& document)
{
    if (!QDir().mkpath(m_folder))
        return false;
    // A document keeps its GUID for as long as it stays in the map, so later copies go to the same
    // file. An empty text means the entry was made just now.
    QString& guid = m_guids[&document];
    if (guid.isEmpty())
        guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A copy is no more open to others than the map it copies: it takes the map's mode
    // before the map's content reaches it.
    const QString path = copyPath(guid);
    // Asked before either step below can create the file, so that a failure removes only a file
    // that was not there before this call.
    const bool fresh = !QFileInfo::exists(path);
    QString error;
    // An untitled document has no file to take a mode from and skips that step. For the others a
    // failed mode change stops the copy before any content is written.
    if ((!document.isNewDocument() &&
         !KwzTakeFileModeAt(PlvEnginePath(path).c_str(), PlvEnginePath(document.fileURL()).c_str())) ||
        !document.saveRecoveryCopy(path, error)) {
        if (fresh)
            QFile::remove(path);
        return false;
    }
    // The index follows the finished copy. The old line is replaced, which keeps one line per GUID
    // and picks up a changed title or path.
    std::vector<Entry> index = entries();
    std::erase_if(index, [&](const Entry& entry) { return entry.guid == guid; });
    index.push_back({guid, document.title(), document.fileURL()});
    WriteIndex(index);
    return true;
}

void RVRecoveryCopies::discard(const RVDocument* document)
{
    const auto found = m_guids.find(document);
    if (found == m_guids.end())
        return;
    // Copied out first, since the erase destroys the text the iterator points to. A save followed
    // by a close calls discard() twice; the second call finds no entry and leaves the disk alone.
    const QString guid = found->second;
    m_guids.erase(found);
    Forget(guid);
}

void RVRecoveryCopies::Forget(const QString& guid)
{
    QFile::remove(copyPath(guid));
    std::vector<Entry> index = entries();
    std::erase_if(index, [&](const Entry& entry) { return entry.guid == guid; });
    WriteIndex(index);
}

std::vector<RVRecoveryCopies::Entry> RVRecoveryCopies::entries() const
{
    std::vector<Entry> index;
    for (const QVariant& line : CPropertyList::readFile(IndexPath()).value(QStringLiteral("copies")).toList()) {
        const QVariantMap entry = line.toMap();
        const QString guid = entry.value(QStringLiteral("guid")).toString();
        // Only a GUID names a copy: no other text may lead the path out of the folder.
        if (QUuid::fromString(guid).isNull())
            continue;
        index.push_back({guid, entry.value(QStringLiteral("title")).toString(),
                         entry.value(QStringLiteral("original")).toString()});
    }
    return index;
}

void RVRecoveryCopies::WriteIndex(const std::vector<Entry>& entries) const
{
    QVariantList copies;
    for (const Entry& entry : entries)
        copies.append(QVariantMap{{QStringLiteral("guid"), entry.guid},
                                  {QStringLiteral("title"), entry.title},
                                  {QStringLiteral("original"), entry.original}});
    if (copies.isEmpty()) {
        QFile::remove(IndexPath());
        return;
    }
    CPropertyList::writeFile(IndexPath(), QVariantMap{{QStringLiteral("copies"), copies}});
}

std::vector<RVDocument*> RVRecoveryCopies::offerCopies(RVDocumentController& controller)
{
    std::vector<RVDocument*> opened;
    // The loop holds its own list, so Forget() can rewrite the index while it runs. An answer
    // other than the first or third button changes nothing, and neither does a copy that fails to
    // open: both are offered again.
    for (const Entry& entry : entries()) {
        if (!QFileInfo::exists(copyPath(entry.guid))) {
            Forget(entry.guid);
            continue;
        }
        const QString message = RVLocalResString(QStringLiteral("RVALERT_MESSAGE_RECOVERY_OFFER")).arg(entry.title);
        const int answer = RVAlert::runModalSheet(QStringLiteral("RVALERT_RECOVERY_OFFER"), nullptr, message);
        if (answer == RVAlert::kThirdButton) {
            Forget(entry.guid);
        } else if (answer == RVAlert::kFirstButton) {
            QString error;
            RVDocument* document = controller.openRecoveryCopy(copyPath(entry.guid), entry.title, error);
            if (document == nullptr) {
                PlvDialogRunner::Current().ShowError(nullptr, tr("The recovered map cannot be opened"), error);
                continue;
            }
            // Ties the opened document to the existing copy: the next SaveCopy writes to that same
            // file, and a save or close removes it.
            m_guids[document] = entry.guid;
            opened.push_back(document);
        }
    }
    return opened;
}
