// One theme or template the chooser offers: its id, its preview picture (read from its
// file the first time it is shown), its display name and the template document a new map
// or sheet is made from.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

class RVThemeItem {
public:
    RVThemeItem(uint64_t tid, QString imagePath, QString keyword, QString path);

    uint64_t tid() const { return m_tid; }
    const QString& imagePath() const { return m_imagePath; }
    const QString& keyword() const { return m_keyword; }
    const QString& path() const { return m_path; }

    // What the preview grid shows: the keyword as id and title, the picture; a preview
    // that does not decode is a null image.
    const QString& imageUID() const { return m_keyword; }
    const QString& imageTitle() const { return m_keyword; }
    const QImage& image() const;

private:
    uint64_t m_tid;
    QString m_imagePath;
    QString m_keyword;
    QString m_path;
    mutable std::optional<QImage> m_image;
};
