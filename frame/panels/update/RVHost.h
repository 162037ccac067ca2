// The application whose version the update check asks about: its name and version, the
// feed address its configuration names, and the values of the user's preferences the
// checker keeps (the time of the last started check).
#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <functional>

class RVHost {
public:
    // Reads and writes one value of the user's preferences; an invalid value is none.
    struct Defaults {
        std::function<QVariant(const QString&)> value;
        std::function<void(const QVariant&, const QString&)> setValue;
    };

    RVHost(QString name, QString version, QVariantMap configRes, Defaults defaults);

    // The running application: its name and version, the configuration and preferences
    // of Config, which store nothing and answer none before it is made.
    static RVHost initWithBundle();

    const QString& name() const { return m_name; }
    const QString& version() const { return m_version; }
    // "RVFeedUrl" with "RVFeedItem" appended as a path component; empty unless the
    // configuration names both.
    QUrl feedURL() const;
    QVariant objectForUserDefaultsKey(const QString& key) const;
    void setObject(const QVariant& value, const QString& key);

private:
    QString m_name;
    QString m_version;
    QVariantMap m_configRes;
    Defaults m_defaults;
};
