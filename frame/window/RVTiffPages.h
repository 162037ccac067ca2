// A multi-page TIFF written one page at a time, each page LZW-compressed RGBA, so that
// an export of many sheets holds one sheet's picture at most. The pages go to a hidden
// file beside the target, which takes the target's place only when the last page is
// written; a file never committed is removed.
#pragma once

#include <QString>
#include <QTemporaryFile>

class QImage;
struct tiff;

class RVTiffPages {
public:
    explicit RVTiffPages(const QString& path);
    ~RVTiffPages();
    RVTiffPages(const RVTiffPages&) = delete;
    RVTiffPages& operator=(const RVTiffPages&) = delete;

    // False when the hidden file could not be made.
    bool isOpen() const { return m_tiff != nullptr; }
    // Writes the picture as the next page; false when the library refused.
    bool addPage(const QImage& picture);
    int pageCount() const { return m_pages; }
    // Ends the file and puts it in the target's place; false with the reason in error,
    // also when no page was written.
    bool commit(QString& error);

private:
    bool Close();

    QString m_path;
    QTemporaryFile m_reserved;
    tiff* m_tiff = nullptr;
    int m_pages = 0;
};
