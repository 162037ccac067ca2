/*
 * Supplies the update check with the program's identity, feed address and stored preferences. The
 * preferences are reached through two functions, so a caller of the constructor can put another
 * store in place of Config.
 */
#include "frame/panels/update/RVHost.h"

#include <QCoreApplication>

#include "app/core/Config.h"

RVHost::RVHost(QString name, QString version, QVariantMap configRes, Defaults defaults)
    : m_name(std::move(name)),
      m_version(std::move(version)),
      m_configRes(std::move(configRes)),
      m_defaults(std::move(defaults))
{
}

RVHost RVHost::initWithBundle()
{
    // The configuration is taken once, here, while the preference functions look Config up on each
    // call and so also find one made later.
    const Config* config = Config::getConfig();
    Defaults preferences{[](const QString& key) {
                             Config* current = Config::getConfig();
                             return current != nullptr ? current->getValue(key) : QVariant();
                         },
                         [](const QVariant& value, const QString& key) {
                             if (Config* current = Config::getConfig())
                                 current->setValue(value, key);
                         }};
    return RVHost(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(),
                  config != nullptr ? config->configRes() : QVariantMap(), std::move(preferences));
}

QUrl RVHost::feedURL() const
{
    const QString base = m_configRes.value(QStringLiteral("RVFeedUrl")).toString();
    const QString item = m_configRes.value(QStringLiteral("RVFeedItem")).toString();
    if (base.isEmpty() || item.isEmpty())
        return QUrl();
    QUrl url(base);
    // Adds a slash only where the base path lacks one: "/a" and "/a/" both give "/a/item" for
    // "item".
    url.setPath(url.path() + (url.path().endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + item);
    return url;
}

QVariant RVHost::objectForUserDefaultsKey(const QString& key) const
{
    // Calling an empty std::function throws, so a store without a reader answers an invalid value.
    return m_defaults.value ? m_defaults.value(key) : QVariant();
}

void RVHost::setObject(const QVariant& value, const QString& key)
{
    if (m_defaults.setValue)
        m_defaults.setValue(value, key);
}
