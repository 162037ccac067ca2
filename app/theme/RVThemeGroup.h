// A named page of the theme chooser: its title key and its themes, in the order shown.
#pragma once

#include <QString>
#include <vector>

#include "app/theme/RVThemeItem.h"

class RVThemeGroup {
public:
    RVThemeGroup() = default;
    RVThemeGroup(QString name, std::vector<RVThemeItem> themes) : m_name(std::move(name)), m_themes(std::move(themes))
    {
    }

    const QString& name() const { return m_name; }
    const std::vector<RVThemeItem>& themes() const { return m_themes; }
    // Null past the end.
    const RVThemeItem* themeAt(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_themes.size() ? &m_themes[static_cast<size_t>(index)]
                                                                          : nullptr;
    }

private:
    QString m_name;
    std::vector<RVThemeItem> m_themes;
};
