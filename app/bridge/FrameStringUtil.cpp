#include "app/bridge/FrameStringUtil.h"

#include <QFontDatabase>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

QStringList Components(const QString& path)
{
    // A leading "/" is a component of its own, so two absolute paths share it.
    QStringList components = path.split(u'/', Qt::SkipEmptyParts);
    if (path.startsWith(u'/'))
        components.prepend(QStringLiteral("/"));
    return components;
}

QString Joined(const QStringList& components)
{
    if (!components.isEmpty() && components.first() == QStringLiteral("/"))
        return u'/' + components.mid(1).join(u'/');
    return components.join(u'/');
}

// The text without its control characters, its line feeds kept when asked.
QString WithoutControls(const QString& text, bool keepLineFeeds)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text)
        if (c.unicode() >= 32 || (keepLineFeeds && c == u'\n'))
            shown += c;
    return shown;
}

bool MatchesWhole(const QRegularExpression& pattern, const QString& text)
{
    return pattern.match(text).hasMatch();
}

}  // namespace

std::optional<QString> FrameStringUtil::relativePathFrom(const QString& from, const QString& target)
{
    if (from == target)
        return std::nullopt;
    const QStringList mine = Components(from);
    const QStringList theirs = Components(target);
    const qsizetype shorter = std::min(mine.size(), theirs.size());
    qsizetype shared = 0;
    while (shared < shorter && mine[shared] == theirs[shared])
        ++shared;
    if (shared == 0)
        return target;
    QStringList relative = theirs.mid(shared);
    const qsizetype up = mine.size() - shared;
    if (up == 1)
        relative.prepend(QStringLiteral("."));
    for (qsizetype i = 1; i < up; ++i)
        relative.prepend(QStringLiteral(".."));
    return Joined(relative);
}

bool FrameStringUtil::validateEmail(const QString& text)
{
    static const QRegularExpression address(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,6}")));
    static const QRegularExpression name(QRegularExpression::anchoredPattern(QStringLiteral("[A-Z0-9a-z._%+-]+")));
    const QStringList parts = text.split(u';');
    return std::all_of(parts.begin(), parts.end(),
                       [](const QString& part) { return MatchesWhole(address, part) || MatchesWhole(name, part); });
}

std::optional<QString> FrameStringUtil::baseFontNameForFamilyName(const QString& family)
{
    static QHash<QString, std::optional<QString>> cache;
    const auto found = cache.constFind(family);
    if (found != cache.constEnd())
        return *found;
    // The engine's text layer picks the plainest face of a family itself, by its name. A
    // family that several foundries make is listed as "Family [Foundry]"; the text layer
    // knows it by the family's name alone.
    std::optional<QString> answer;
    if (!QFontDatabase::styles(family).isEmpty()) {
        const qsizetype foundry = family.lastIndexOf(QLatin1String(" ["));
        answer = foundry > 0 && family.endsWith(QLatin1Char(']')) ? family.left(foundry) : family;
    }
    cache.insert(family, answer);
    return answer;
}

QString FrameStringUtil::shownText(const QString& text)
{
    return WithoutControls(text, false);
}

QString FrameStringUtil::shownLines(const QString& text)
{
    return WithoutControls(text, true);
}
