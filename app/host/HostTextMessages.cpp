/*
 * Answers five engine messages about text windows, text conversion and file encoding. serve()
 * filters the code, refuses a null record and passes the word on, which is a path pointer for the
 * import window and an encoding number for the conversions. Converted or edited text returns
 * through the record, whose pointers lead into one shared set of buffers, so a result must be used
 * or copied before a later message refills them. Re-encoding instead changes a file on disk and
 * leaves the record alone.
 */
#include "app/host/HostTextMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <string>

#include "app/services/PlvTextWindowService.h"
#include "engine/shell/FrameApiDispatcher.h"
#include "foundation/KwzStringEncoding.h"

namespace {

// What the engine receives stays valid until the next message.
struct Buffers {
    std::wstring text;
    std::string bytes;
};

Buffers& Kept()
{
    static Buffers buffers;
    return buffers;
}

QString TextOf(const PParamChar& record)
{
    if (record.text == nullptr)
        return QString();
    return QString::fromWCharArray(record.text, static_cast<qsizetype>(record.length));
}

// Whether the path names a file inside the folder, links resolved on both sides.
bool LiesInside(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // canonicalFilePath() is empty for a path that does not exist, so a missing file or folder
    // counts as not inside.
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // The added slash keeps sibling folders out: with the root "/tmp/a", "/tmp/a/x" passes but
    // "/tmp/ab/x" does not.
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + u'/');
}

}  // namespace

std::optional<int64_t> HostTextMessages::serve(uint32_t code, PParamChar* record, uint64_t word,
                                               const QString& temporaryFolder)
{
    const bool ours = code == PLV_FRAMEAPI_TEXT_IMPORT_DIALOG || code == PLV_FRAMEAPI_TEXT_EXPORT_DIALOG ||
                      code == PLV_FRAMEAPI_NARROW_TO_WIDE || code == PLV_FRAMEAPI_WIDE_TO_NARROW ||
                      code == PLV_FRAMEAPI_REENCODE_FILE;
    // No value means the code is not served here, which differs from kFailed for a served code
    // with a null record.
    if (!ours)
        return std::nullopt;
    if (record == nullptr)
        return kFailed;
    // Only the low 32 bits count as an encoding; the import case below uses the full word as a
    // pointer.
    const auto encoding = static_cast<uint32_t>(word);
    switch (code) {
        case PLV_FRAMEAPI_TEXT_IMPORT_DIALOG:
            return showTextWindow(*record, reinterpret_cast<const wchar_t*>(static_cast<uintptr_t>(word)), true);
        case PLV_FRAMEAPI_TEXT_EXPORT_DIALOG: return showTextWindow(*record, nullptr, false);
        case PLV_FRAMEAPI_NARROW_TO_WIDE: return narrowToWide(*record, encoding);
        case PLV_FRAMEAPI_WIDE_TO_NARROW: return wideToNarrow(*record, encoding);
        // Only the re-encoding code can arrive here, since the check above let no others through.
        default: return reencodeFile(*record, encoding, temporaryFolder);
    }
}

int64_t HostTextMessages::showTextWindow(PParamChar& record, const wchar_t* path, bool import)
{
    // TextOf copies the text before the kept buffer is refilled, so the record may still point
    // into that buffer from an earlier message.
    const std::optional<QString> edited =
        PlvTextWindowService::show(TextOf(record), path != nullptr ? QString::fromWCharArray(path) : QString(), import);
    if (!edited)
        return kCancelled;
    Kept().text = edited->toStdWString();
    record.text = Kept().text.c_str();
    record.length = static_cast<uint32_t>(Kept().text.size());
    return 0;
}

int64_t HostTextMessages::narrowToWide(PParamChar& record, uint32_t encoding)
{
    record.text = nullptr;
    if (record.bytes == nullptr)
        return 0;
    const std::string bytes(record.bytes);
    // The answer is 0 even when decoding fails, so the caller recognizes a failure by the null
    // text.
    if (!KwzStringEncodingDecode(encoding, bytes.data(), bytes.size(), Kept().text))
        return 0;
    record.text = Kept().text.c_str();
    record.length = static_cast<uint32_t>(Kept().text.size());
    return 0;
}

int64_t HostTextMessages::wideToNarrow(PParamChar& record, uint32_t encoding)
{
    // The wide text as it is: a trip through QString would drop a leading U+FEFF.
    const std::wstring text = record.text != nullptr ? std::wstring(record.text, record.length) : std::wstring();
    // The copy above must come first, because it needs the length that is reset here.
    record.bytes = nullptr;
    record.length = 0;
    if (!KwzStringEncodingEncode(encoding, text, true, Kept().bytes))
        return 0;
    record.bytes = Kept().bytes.c_str();
    record.length = static_cast<uint32_t>(Kept().bytes.size());
    return 0;
}

int64_t HostTextMessages::reencodeFile(const PParamChar& record, uint32_t encoding, const QString& temporaryFolder)
{
    const QString path = TextOf(record);
    if (!LiesInside(path, temporaryFolder))
        return kFailed;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return kFailed;
    // Malformed UTF-8 does not fail here; fromUtf8() puts replacement characters in its place.
    const QString text = QString::fromUtf8(source.readAll());
    // Closed before the replacement, since an open handle can keep a file from being replaced on
    // Windows.
    source.close();
    std::string bytes;
    // All bytes are encoded in memory before the target is opened, so an encoding failure never
    // touches the disk.
    if (!KwzStringEncodingEncode(encoding, text.toStdWString(), true, bytes))
        return kFailed;
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return kFailed;
    const auto size = static_cast<qint64>(bytes.size());
    if (target.write(bytes.data(), size) != size || !target.commit())
        return kFailed;
    return 0;
}
