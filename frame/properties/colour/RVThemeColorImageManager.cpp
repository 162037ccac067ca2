/*
 * Keeps the engine's list of theme colour sets and draws, on request, a row of swatches for a set.
 * The shared manager loads the list when it is first asked for; titles and strips are then looked
 * up by index in that list. Strips are cached under the same index, so setThemeColors() replaces
 * the list and empties the cache together.
 */
#include "frame/properties/colour/RVThemeColorImageManager.h"

#include <QPainter>
#include <QVariantMap>

#include "app/bridge/MindDataset.h"
#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "params/PlvHostIds.h"

namespace {

constexpr uint64_t kThemeColorDataset = 0x2020;
constexpr int kSwatchPitch = 14;
constexpr int kSwatchSize = 12;
constexpr int kSwatchTop = 3;

// The low 32 bits hold alpha, red, green and blue from the top down: 0xFF4080C0 gives red 64,
// green 128, blue 192 and alpha 255.
QColor ColorOfRaw(uint64_t raw)
{
    return QColor(static_cast<int>((raw >> 16) & 0xFF), static_cast<int>((raw >> 8) & 0xFF),
                  static_cast<int>(raw & 0xFF), static_cast<int>((raw >> 24) & 0xFF));
}

uint64_t KindOfRaw(uint64_t raw)
{
    return (raw >> 56) & 0xF;
}

}  // namespace

RVThemeColorImageManager& RVThemeColorImageManager::sharedManager()
{
    static RVThemeColorImageManager manager;
    // The initialiser of this static runs once, after the manager is constructed, so later calls
    // skip the load.
    static const bool loaded = [] {
        manager.loadThemeLists();
        return true;
    }();
    Q_UNUSED(loaded);
    return manager;
}

void RVThemeColorImageManager::loadThemeLists()
{
    MindDataset dataset(kThemeColorDataset);
    if (PlvFailed(PortalManager::openNotifyPortal(PLVNOTIFY_THEME_COLOR_LIST, dataset)))
        return;
    setThemeColors(dataset.getArray(QStringLiteral("ThemeColorList")));
}

void RVThemeColorImageManager::reloadThemes()
{
    // Emptied first because a refused load returns without touching the list, which would
    // otherwise keep the old sets.
    setThemeColors({});
    loadThemeLists();
}

void RVThemeColorImageManager::setThemeColors(const QVariantList& themeColors)
{
    m_themeColors = themeColors;
    m_themeColorImageDic.clear();
}

QString RVThemeColorImageManager::themeColorTitleAtIndex(int64_t index) const
{
    if (index < 0 || index >= numberOfThemeColors())
        return {};
    return m_themeColors[index].toMap().value(QStringLiteral("NAME")).toString();
}

std::optional<QImage> RVThemeColorImageManager::themeColorImageAtIndex(int64_t index)
{
    if (index < 0 || index >= numberOfThemeColors())
        return std::nullopt;
    if (const auto cached = m_themeColorImageDic.find(index); cached != m_themeColorImageDic.end())
        return cached->second;
    // A set that yields no strip is not remembered as such, so each request for it tries the
    // drawing again.
    std::optional<QImage> strip = DrawStrip(m_themeColors[index].toMap().value(QStringLiteral("COLORS")).toList());
    if (strip)
        m_themeColorImageDic[index] = *strip;
    return strip;
}

std::optional<QImage> RVThemeColorImageManager::DrawStrip(const QVariantList& colors) const
{
    QImage strip(kImageWidth, kImageHeight, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setPen(QPen(Qt::lightGray, 1));
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const uint64_t raw = colors[i].toULongLong();
        if (KindOfRaw(raw) != 0)
            return std::nullopt;
        // Swatches are 12 wide with a gap of 2: the eighth covers x 98 to 110, and a ninth,
        // starting at 112, would be cut off at the strip's width of 115.
        const QRectF swatch(static_cast<qreal>(kSwatchPitch * i), kSwatchTop, kSwatchSize, kSwatchSize);
        painter.fillRect(swatch, ColorOfRaw(raw));
        painter.drawRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter.end();
    return strip;
}
