// One item of a thumbnail grid: the picture's file, the file its thumbnail is decoded
// from (the picture itself unless told otherwise), a unique id, the title the list shows
// and, once decoded, the thumbnail.
#pragma once

#include <QImage>
#include <QString>

class BrowserImageObject {
public:
    BrowserImageObject(QString path, QString uid, QString title, QString thumbPath = {});

    const QString& path() const { return m_path; }
    const QString& uid() const { return m_uid; }
    const QString& title() const { return m_title; }
    const QString& thumbPath() const { return m_thumbPath; }
    // Null until the thumbnail is decoded.
    const QImage& image() const { return m_image; }
    void setImage(QImage image) { m_image = std::move(image); }

private:
    QString m_path;
    QString m_uid;
    QString m_title;
    QString m_thumbPath;
    QImage m_image;
};
