#include "platform/ui/PlvFilterFileTypes.h"

#include <QFileInfo>
#include <QRegularExpression>

PlvFilterFileTypes::PlvFilterFileTypes(const QString& filter)
{
    static const QRegularExpression entry(QStringLiteral("^(.*\\S)\\s*\\(([^()]*)\\)$"));
    for (const QString& part : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = entry.match(part.trimmed());
        if (!match.hasMatch())
            continue;
        QStringList extensions;
        for (const QString& pattern : match.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (pattern.startsWith(QStringLiteral("*.")) && pattern.size() > 2)
                extensions.append(pattern.mid(2).toLower());
        if (!extensions.isEmpty())
            m_kinds.emplace_back(match.captured(1), extensions);
    }
}

QString PlvFilterFileTypes::type(const QFileInfo& info) const
{
    if (!info.isDir()) {
        const QString suffix = info.suffix().toLower();
        for (const auto& [name, extensions] : m_kinds)
            if (extensions.contains(suffix))
                return name;
    }
    return QFileIconProvider::type(info);
}
