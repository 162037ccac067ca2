// The engine's theme colour sets, each with a strip picture of its colours for the theme
// colour menu. The sets are read once, on first use; a strip is drawn once per set and
// kept, unless a set holds a colour that is not plain RGB, which draws nothing.
#pragma once

#include <QImage>
#include <QVariantList>
#include <cstdint>
#include <map>
#include <optional>

class RVThemeColorImageManager {
public:
    static constexpr int kImageWidth = 115;
    static constexpr int kImageHeight = 18;

    // The shared manager, loaded on first use.
    static RVThemeColorImageManager& sharedManager();

    // Asks the engine for the sets; none when it refuses.
    void loadThemeLists();
    // Drops every strip and reads the sets again.
    void reloadThemes();
    int64_t numberOfThemeColors() const { return static_cast<int64_t>(m_themeColors.size()); }
    // Empty for an index out of range.
    QString themeColorTitleAtIndex(int64_t index) const;
    // None for an index out of range or a set with a colour that is not plain RGB.
    std::optional<QImage> themeColorImageAtIndex(int64_t index);
    const QVariantList& themeColors() const { return m_themeColors; }
    // Dictionaries with "NAME" and "COLORS" (raw colours); the strips drawn so far go.
    void setThemeColors(const QVariantList& themeColors);

private:
    std::optional<QImage> DrawStrip(const QVariantList& colors) const;

    QVariantList m_themeColors;
    std::map<int64_t, QImage> m_themeColorImageDic;
};
