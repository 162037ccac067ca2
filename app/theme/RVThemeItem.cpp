/*
 * Keeps a theme's id and texts, and decodes its preview on demand.
 */
#include "app/theme/RVThemeItem.h"

#include <QImageReader>

RVThemeItem::RVThemeItem(uint64_t tid, QString imagePath, QString keyword, QString path)
    : m_tid(tid), m_imagePath(std::move(imagePath)), m_keyword(std::move(keyword)), m_path(std::move(path))
{
}

const QImage& RVThemeItem::image() const
{
    if (!m_image) {
        QImageReader reader(m_imagePath);
        reader.setAutoTransform(true);
        // A failed read stores a null image too, so later calls do not retry the file.
        m_image = reader.read();
    }
    return *m_image;
}
