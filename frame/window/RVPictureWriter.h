// Writes one exported picture of a sheet in the file type its name asks for: PNG, JPEG
// and BMP through Qt's writers, GIF through the GIF library with a palette of at most 256
// colours. The file appears whole or not at all: a failed write leaves what was there.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

class RVPictureWriter {
public:
    enum class Type { Png, Jpeg, Bmp, Gif, Tiff };

    // "jpg" and "jpeg" are JPEG; an extension of no known type is PNG.
    static Type typeForExtension(const QString& extension);
    // The picture in the type's form; empty when it could not be encoded. A type without
    // transparency gets the picture laid over white. TIFF is RVTiffPages's.
    static QByteArray encode(const QImage& picture, Type type);
    // Encodes and writes the picture; false with the reason in error.
    static bool write(const QImage& picture, Type type, const QString& path, QString& error);

private:
    static QImage OverWhite(const QImage& picture);
    static QByteArray GifData(const QImage& picture);
};
