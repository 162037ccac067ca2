/*
 * Keeps the run's folders and string tables behind one current object, which the constructor
 * registers and the destructor unregisters. A table is read from the strings folder when first
 * asked for and then kept by name, so later lookups in it need no file. The free functions at the
 * end look texts up through the current object and answer the key itself when there is no object
 * or the table lacks the key.
 */
#include "app/Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

Config*& Current()
{
    static Config* current = nullptr;
    return current;
}

// The run-time folder is the user's own and goes with the session; the cache folder
// stands in where the platform has none.
QString TemporaryParent()
{
    QString parent = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (parent.isEmpty())
        parent = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // QTemporaryDir makes its own folder but not missing parents, so the parent has to exist
    // first.
    QDir().mkpath(parent);
    return parent;
}

}  // namespace

Config::Config(const Places& places)
    : m_places(places), m_tmp(std::make_unique<QTemporaryDir>(TemporaryParent() + QStringLiteral("/PloraVine-XXXXXX")))
{
    if (!m_tmp->isValid())
        m_tmp.reset();
    else
        QFile::setPermissions(m_tmp->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Current() = this;
}

Config::~Config()
{
    // A later Config may have taken the place by now, and the end of an older one must not clear
    // it.
    if (Current() == this)
        Current() = nullptr;
}

// Needs the QCoreApplication to exist already, since the folder comes from it.
Config::Places Config::besideProgram()
{
    const QString app = QCoreApplication::applicationDirPath();
    return Places{app, app + QStringLiteral("/Contents"), app + QStringLiteral("/Present"),
                  app + QStringLiteral("/App")};
}

Config* Config::getConfig()
{
    return Current();
}

QString Config::tmpFolder() const
{
    return m_tmp ? m_tmp->path() : QString();
}

QString Config::usrFolder() const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

QString Config::username() const
{
    return qEnvironmentVariable("USER");
}

const CStringsFile::Table& Config::Table(const QString& name)
{
    auto found = m_tables.find(name);
    // The reference handed out stays valid while further tables are loaded, because std::map does
    // not move its elements. Whatever readFile answers is kept, so this object does not read a
    // changed file again.
    if (found == m_tables.end())
        found = m_tables
                    .emplace(name, CStringsFile::readFile(m_places.stringsFolder + QStringLiteral("/") + name +
                                                          QStringLiteral(".strings")))
                    .first;
    return found->second;
}

std::optional<QString> Config::engineText(const std::string& table, const std::string& key)
{
    // An empty table name means "frame".
    const CStringsFile::Table& texts = Table(QString::fromStdString(table.empty() ? "frame" : table));
    const auto found = texts.find(QString::fromStdString(key));
    if (found == texts.end())
        return std::nullopt;
    return found->second;
}

QString Config::stringFromRes(const QString& key)
{
    const CStringsFile::Table& texts = Table(QStringLiteral("frame"));
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : key;
}

QString RVLocalResString(const QString& key)
{
    Config* config = Config::getConfig();
    return config != nullptr ? config->stringFromRes(key) : key;
}

QString RVLocalAxonResString(const QString& key)
{
    Config* config = Config::getConfig();
    if (config == nullptr)
        return key;
    return config->engineText("axon", key.toStdString()).value_or(key);
}
