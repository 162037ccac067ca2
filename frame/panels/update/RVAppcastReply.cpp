/*
 * Turns the bytes of an update reply into a panel state. evaluate reads the property list, picks
 * the link for the locale, checks it with webLink and orders the versions with compareVersions.
 * The answer starts as Error, so each early return reports one unless a state was set before.
 */
#include "frame/panels/update/RVAppcastReply.h"

#include <QUrl>
#include <QVariantMap>
#include <algorithm>

#include "platform/ui/CPropertyList.h"

namespace {

// The entry of the locale, else the last one of the dictionary.
QString ForLocale(const QVariant& entries, const QString& locale)
{
    const QVariantMap map = entries.toMap();
    if (map.contains(locale))
        return map.value(locale).toString();
    // The map is sorted by key, so with de, en and ja an unlisted locale gets ja. Entries that are
    // no dictionary give an empty map and so an empty string.
    return map.isEmpty() ? QString() : std::prev(map.end())->toString();
}

}  // namespace

std::optional<std::vector<qulonglong>> RVAppcastReply::parseVersion(const QString& version)
{
    std::vector<qulonglong> numbers;
    for (const QString& part : version.split(QLatin1Char('.'))) {
        bool ok = false;
        const qulonglong number = part.toULongLong(&ok);
        // The digit test refuses what toULongLong would accept, such as "+1". An empty part, as in
        // "2..1", and a number too large for the type fail too.
        if (!ok || part.isEmpty() || !std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
        numbers.push_back(number);
    }
    return numbers;
}

std::optional<int> RVAppcastReply::compareVersions(const QString& a, const QString& b)
{
    const std::optional<std::vector<qulonglong>> left = parseVersion(a);
    const std::optional<std::vector<qulonglong>> right = parseVersion(b);
    if (!left || !right)
        return std::nullopt;
    // Numbers are compared, not text, so 2.10 is newer than 2.9, and 2.1 equals 2.1.0.
    const size_t count = std::max(left->size(), right->size());
    for (size_t i = 0; i < count; ++i) {
        const qulonglong l = i < left->size() ? (*left)[i] : 0;
        const qulonglong r = i < right->size() ? (*right)[i] : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

std::optional<QString> RVAppcastReply::webLink(const QString& link)
{
    const QString trimmed = link.trimmed();
    // Only "://" counts as a scheme here, and the result is checked after the prefix is added.
    const QString full = trimmed.contains(QStringLiteral("://")) ? trimmed : QStringLiteral("http://") + trimmed;
    const QUrl url(full, QUrl::StrictMode);
    if (trimmed.isEmpty() || !url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return std::nullopt;
    return full;
}

RVAppcastReply RVAppcastReply::evaluate(const QByteArray& reply, const QString& runningVersion, const QString& locale)
{
    RVAppcastReply answer;
    if (reply.size() > kMaxBytes)
        return answer;
    const QVariantMap entries = CPropertyList::read(reply).value_or(QVariant()).toMap();
    const QString version = entries.value(QStringLiteral("RVAppVersionString")).toString();
    const QString type = entries.value(QStringLiteral("RVBundleProductType")).toString();
    const std::optional<QString> link =
        webLink(ForLocale(entries.value(QStringLiteral("RVUpdateInfoLinkurl")), locale));
    const std::optional<int> order = compareVersions(version, runningVersion);
    // A missing version ends here too, as an empty string does not parse. The link is required
    // even when the program is up to date.
    if (type.isEmpty() || !link || !order)
        return answer;
    if (*order <= 0) {
        answer.state = UpToDate;
        return answer;
    }
    answer.state = UpdateAvailable;
    answer.note = ForLocale(entries.value(QStringLiteral("RVUpdateInfoDetail")), locale);
    answer.link = *link;
    return answer;
}
