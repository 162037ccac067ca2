// The application's configuration: its folders, its string tables and the user's name.
// One object, made by the application object at start-up and reached by every window
// through getConfig.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CStringsFile.h"

class Config {
public:
    // Where the program's resources lie: by default beside the program.
    struct Places {
        QString appFolder;
        QString contentFolder;
        QString presentFolder;
        // The folder of the string tables ("frame.strings", "engine.strings", ...).
        QString stringsFolder;
    };

    explicit Config(const Places& places = besideProgram());
    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    static Places besideProgram();
    // The configuration of the running application; null before it is made.
    static Config* getConfig();

    const QString& appFolder() const { return m_places.appFolder; }
    const QString& contentFolder() const { return m_places.contentFolder; }
    const QString& presentFolder() const { return m_places.presentFolder; }
    // Private to the user (mode 0700) and removed with the configuration; empty when it
    // could not be made.
    QString tmpFolder() const;
    // The user's data folder, where the engine keeps its registry files.
    QString usrFolder() const;
    QString applicationDirectory() const { return m_places.appFolder; }
    QString username() const;

    // The text of the key in the named table; none when the table lacks it.
    std::optional<QString> engineText(const std::string& table, const std::string& key);
    // The text of the key in the window's table "frame", else the key itself.
    QString stringFromRes(const QString& key);

private:
    const CStringsFile::Table& Table(const QString& name);

    Places m_places;
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::map<QString, CStringsFile::Table> m_tables;
};

// The window texts by key, as the configuration's string tables hold them.
QString RVLocalResString(const QString& key);
QString RVLocalAxonResString(const QString& key);
