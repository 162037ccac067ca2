/*
 * Streams a source into a temporary save file and puts it in place with the final commit. Each
 * failure, from opening to committing, goes through Fail, which shows the alert and returns the
 * false that the caller passes on.
 */
#include "frame/views/RVFileCopy.h"

#include <QFile>
#include <QSaveFile>
#include <vector>

#include "app/alerts/RVAlert.h"
#include "app/core/Config.h"

namespace {

const QString kSaveFailed = QStringLiteral("RVALERT_FILE_SAVE_FAILED");

}  // namespace

bool RVFileCopy::copy(const QString& sourcePath, const QString& targetPath)
{
    QFile source(sourcePath);
    // The source is opened first, so an unreadable one fails before anything is written near the
    // target.
    if (!source.open(QIODevice::ReadOnly))
        return Fail(targetPath, source.errorString());
    return copy(source, targetPath);
}

bool RVFileCopy::copy(QIODevice& source, const QString& targetPath)
{
    // The platform's save file writes a temporary file in the target's folder and renames
    // it over the target on commit; cancelled, it removes the temporary file.
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly))
        return Fail(targetPath, target.errorString());
    std::vector<char> buffer(static_cast<size_t>(kBufferSize));
    // With full reads, a file of 150 KiB passes in pieces of 64, 64 and 22 KiB.
    while (!source.atEnd()) {
        const qint64 read = source.read(buffer.data(), kBufferSize);
        if (read < 0) {
            target.cancelWriting();
            return Fail(targetPath, source.errorString());
        }
        if (read > 0 && target.write(buffer.data(), read) != read) {
            // Taken before the cancel, so that cancelling cannot change the reason shown.
            const QString reason = target.errorString();
            target.cancelWriting();
            return Fail(targetPath, reason);
        }
        // A read of nothing ends the loop even if the device does not report its end, which would
        // otherwise spin here.
        if (read == 0)
            break;
    }
    if (!target.commit())
        return Fail(targetPath, target.errorString());
    return true;
}

bool RVFileCopy::Fail(const QString& targetPath, const QString& reason)
{
    const QString message = RVLocalResString(QStringLiteral("RVALERT_MESSAGE_FILE_SAVE_FAILED")).arg(targetPath);
    RVAlert::runModal(kSaveFailed, message, reason);
    return false;
}
