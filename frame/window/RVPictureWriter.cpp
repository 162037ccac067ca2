/*
 * Turns an image into file bytes in memory, then puts them on disk in one step. write asks encode
 * for the bytes; encode sends PNG, JPEG and BMP through a QBuffer and GIF through GifData, where
 * the GIF library hands its output to AppendToBuffer piece by piece. An empty byte array stands
 * for failure all the way up.
 */
#include "frame/window/RVPictureWriter.h"

#include <gif_lib.h>

#include <QBuffer>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QSaveFile>
#include <array>

namespace {

constexpr int kPaletteSize = 256;

// The library compares the returned count with the length it asked to write, so returning length
// reports success. UserData is the QByteArray that GifData gives to EGifOpen.
int AppendToBuffer(GifFileType* gif, const GifByteType* bytes, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// Qt's palette padded to the 256 entries the GIF library's colour map needs.
std::array<GifColorType, kPaletteSize> GifPalette(const QImage& indexed)
{
    // Zero-initialised, so entries past the image's own colours are black: an image of 10 colours
    // leaves 246 of them.
    std::array<GifColorType, kPaletteSize> palette{};
    const QList<QRgb> colours = indexed.colorTable();
    for (qsizetype i = 0; i < colours.size() && i < kPaletteSize; ++i)
        palette[static_cast<size_t>(i)] =
            GifColorType{static_cast<GifByteType>(qRed(colours[i])), static_cast<GifByteType>(qGreen(colours[i])),
                         static_cast<GifByteType>(qBlue(colours[i]))};
    return palette;
}

bool PutGif(GifFileType* gif, const QImage& indexed)
{
    std::array<GifColorType, kPaletteSize> palette = GifPalette(indexed);
    ColorMapObject* map = GifMakeMapObject(kPaletteSize, palette.data());
    if (map == nullptr)
        return false;
    const int width = indexed.width();
    bool written = EGifPutScreenDesc(gif, width, indexed.height(), 8, 0, map) == GIF_OK &&
                   EGifPutImageDesc(gif, 0, 0, width, indexed.height(), false, nullptr) == GIF_OK;
    // Lines go one at a time because Qt pads each scan line to four bytes: at width 5 a line takes
    // 8 bytes, of which only the first 5 are pixels.
    for (int y = 0; written && y < indexed.height(); ++y)
        written = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), width) == GIF_OK;
    // The library keeps its own copy of the map, so this one is freed on success and failure
    // alike.
    GifFreeMapObject(map);
    return written;
}

}  // namespace

RVPictureWriter::Type RVPictureWriter::typeForExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        return Type::Jpeg;
    if (lower == QLatin1String("bmp"))
        return Type::Bmp;
    if (lower == QLatin1String("gif"))
        return Type::Gif;
    if (lower == QLatin1String("tiff"))
        return Type::Tiff;
    return Type::Png;
}

QByteArray RVPictureWriter::encode(const QImage& picture, Type type)
{
    if (picture.isNull() || type == Type::Tiff)
        return {};
    if (type == Type::Gif)
        return GifData(OverWhite(picture));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const char* format = type == Type::Jpeg ? "JPEG" : type == Type::Bmp ? "BMP" : "PNG";
    const bool encoded = type == Type::Png ? picture.save(&buffer, format) : OverWhite(picture).save(&buffer, format);
    return encoded ? data : QByteArray();
}

bool RVPictureWriter::write(const QImage& picture, Type type, const QString& path, QString& error)
{
    const QByteArray data = encode(picture, type);
    if (data.isEmpty()) {
        error = QObject::tr("The picture could not be encoded.");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QImage RVPictureWriter::OverWhite(const QImage& picture)
{
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

QByteArray RVPictureWriter::GifData(const QImage& picture)
{
    // Indexed8 stores one byte per pixel, the layout PutGif passes on line by line.
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QByteArray data;
    int failure = 0;
    GifFileType* gif = EGifOpen(&data, &AppendToBuffer, &failure);
    if (gif == nullptr)
        return {};
    const bool written = PutGif(gif, indexed);
    // Closing writes the trailer into data and frees gif, so it runs even after PutGif failed.
    const bool closed = EGifCloseFile(gif, &failure) == GIF_OK;
    return written && closed ? data : QByteArray();
}
