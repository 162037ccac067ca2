/*
 * Converts between QString and the engine's wide strings, refusing byte paths that are not valid
 * UTF-8.
 */
#include "app/bridge/PlvEnginePath.h"

#include <QStringDecoder>

std::wstring PlvEnginePath(const QString& path)
{
    return path.toStdWString();
}

std::optional<std::wstring> PlvEnginePathFromBytes(std::string_view bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Decoding takes place when the result becomes a QString, so the error flag means something
    // only after that.
    if (decoder.hasError())
        return std::nullopt;
    return PlvEnginePath(text);
}

std::wstring PlvEngineString(const QString& text)
{
    return text.toStdWString();
}

QString PlvPlatformString(const wchar_t* text, int64_t length)
{
    // A length of -1 would make fromWCharArray search for a terminator instead.
    if (text == nullptr || length <= 0)
        return QString();
    return QString::fromWCharArray(text, static_cast<qsizetype>(length));
}
