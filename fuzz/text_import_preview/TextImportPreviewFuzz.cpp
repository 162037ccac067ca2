// Feeds arbitrary bytes as a text file to import, the first byte choosing one of the
// listed encodings. Detection answers a listed encoding after reading no more than a
// byte-order mark; the preview reads at most the first 300 bytes, and its text, written
// in the encoding and read back, is the same text, every U+FEFF counted. An encoding that
// shifts its state by codes among the text (ISO 2022) may refuse to write a text holding
// one of those codes, whose bytes could read back as another text; it writes every other
// text, and every other encoding writes every text. A UTF-8 preview is the file's own
// beginning, after a byte-order mark.
#include <QBuffer>
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/textio/RVTextImportWindow.h"
#include "foundation/KwzStringEncoding.h"
#include "frame/panels/EncodingManager.h"

namespace {

constexpr qint64 kMarkBytes = 2;
constexpr qint64 kPreviewBytes = 300;

bool Listed(uint32_t encoding)
{
    const std::vector<uint32_t>& list = EncodingManager::allAvailableStringEncodings();
    return std::find(list.begin(), list.end(), encoding) != list.end();
}

// The codes by which an ISO 2022 form changes its state among the text, which a text may
// hold itself: the escape that starts a designation in both forms, and in the Korean
// form the shift out of ASCII and back. The Japanese form has no shifts: it writes and
// reads SO and SI as the controls they are. None for every other encoding.
std::wstring_view StateCodes(uint32_t encoding)
{
    const char* name = KwzStringEncodingName(encoding);
    if (name != nullptr && std::strcmp(name, "ISO-2022-KR") == 0)
        return L"\x1B\x0E\x0F";
    if (name != nullptr && std::strcmp(name, "ISO-2022-JP") == 0)
        return L"\x1B";
    return {};
}

// Compared as wide text: Qt's conversion from it would take a leading U+FEFF for a mark.
void CheckRoundTrip(const QString& text, uint32_t encoding, const QByteArray& file)
{
    const std::wstring wide = text.toStdWString();
    std::string bytes;
    if (!KwzStringEncodingEncode(encoding, wide, false, bytes)) {
        const std::wstring_view codes = StateCodes(encoding);
        if (codes.empty() || wide.find_first_of(codes) == std::wstring::npos)
            std::abort();
        return;
    }
    std::wstring back;
    if (!bytes.empty() && (!KwzStringEncodingDecode(encoding, bytes.data(), bytes.size(), back) || back != wide))
        std::abort();
    const QByteArray mark("\xEF\xBB\xBF");
    const QByteArray text8 = file.startsWith(mark) ? file.mid(mark.size()) : file;
    if (encoding == KWZ_STRENC_UTF8 && !text8.startsWith(QByteArray::fromStdString(bytes)))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint32_t>& list = EncodingManager::allAvailableStringEncodings();
    if (size == 0 || list.empty())
        return 0;
    const uint32_t chosen = list[data[0] % list.size()];
    QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    if (!Listed(RVTextImportWindow::findEncoding(buffer)) || buffer.pos() > kMarkBytes)
        std::abort();
    buffer.seek(0);
    const std::optional<QString> preview = RVTextImportWindow::previewOf(buffer, chosen);
    if (buffer.pos() > kPreviewBytes)
        std::abort();
    if (preview)
        CheckRoundTrip(*preview, chosen, file);
    return 0;
}
