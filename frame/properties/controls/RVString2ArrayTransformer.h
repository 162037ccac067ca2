// A comma-separated text as its pieces, empty ones kept and nothing trimmed.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class RVString2ArrayTransformer {
public:
    static std::optional<QStringList> transformedValue(const std::optional<QString>& text)
    {
        return text ? std::optional<QStringList>(text->split(QLatin1Char(','))) : std::nullopt;
    }
};
