/*
 * Stores the item's strings; the thumbnail fallback copies m_path, which must therefore stay
 * declared before m_thumbPath.
 */
#include "frame/views/BrowserImageObject.h"

BrowserImageObject::BrowserImageObject(QString path, QString uid, QString title, QString thumbPath)
    : m_path(std::move(path)),
      m_uid(std::move(uid)),
      m_title(std::move(title)),
      m_thumbPath(thumbPath.isEmpty() ? m_path : std::move(thumbPath))
{
}
