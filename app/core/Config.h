// The application's configuration: its folders, its string tables and the user's name.
// One object, made by the application object at start-up and reached by every window
// through getConfig.
#pragma once

#include <QFontDatabase>
#include <QIcon>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/CStringsFile.h"

class RVEngineState;
class RVPreferences;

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
    const QString& stringsFolder() const { return m_places.stringsFolder; }
    // Private to the user (mode 0700) and removed with the configuration; empty when it
    // could not be made.
    QString tmpFolder() const;
    // The user's data folder, where the engine keeps its registry files.
    QString usrFolder() const;
    // The user's application folder, where the user's own lists live: the user's data
    // folder, made when missing; empty when it cannot be made. Never the program's folder,
    // which a user may not write and which every user shares.
    QString applicationDirectory() const;
    QString username() const;

    // The text of the key in the named table; none when the table lacks it.
    std::optional<QString> engineText(const std::string& table, const std::string& key);
    // The text of the key in the window's table "frame", else in the command table "axon",
    // else none.
    std::optional<QString> stringFromRes(const QString& key);

    // Registers the default preferences and pushes the engine-site settings into the
    // engine; once, after the engine has started and bound the user's folder.
    void initialize();
    // Reads every engine-site setting back into the preferences; once, at the quit.
    void save();
    // The user's value, else the registered default; invalid when there is neither.
    QVariant getValue(const QString& key);
    // In the preferences file when the call returns, unless the file is kept out of the
    // run.
    void setValue(const QVariant& value, const QString& key);
    QVariantMap defaultValues() const;
    // Millimetres (0) unless the locale measures in inches (2).
    static int measurementUnitDefault(const QLocale& locale);
    RVPreferences& preferences() { return *m_preferences; }

    // The property list "config", the find state preset from it, and the print settings
    // preset from "printCfg" with a page size and orientation.
    const QVariantMap& configRes() const { return m_configRes; }
    QVariantMap& configRes() { return m_configRes; }
    QVariantMap& findInfo() { return m_findInfo; }
    QVariantMap& printInfo() { return m_printInfo; }
    // Alert keys to their entries: text keys of the "frame" table, an image key, keys.
    const QVariantMap& alertRes() const { return m_alertRes; }
    QVariantMap& alertRes() { return m_alertRes; }
    // The on-screen messages by number (1 to 7): title and subtitle text keys, or the
    // window image under "RVOSD_IMAGE" when the resources hold it.
    const std::map<int, QVariantMap>& osdRes() const { return m_osdRes; }
    // Images by their path below the image folder "frame" or "axon", without extension;
    // a file is read only when its image is first drawn.
    std::optional<QIcon> frameImageWithKey(const QString& key) const;
    std::optional<QIcon> axonImageWithKey(const QString& key) const;
    std::map<QString, QIcon> loadImageResource_(const QString& folder) const;
    // The paper a locale prints on when the print settings name none.
    static QString defaultPaperName(const QLocale& locale);

    // Every installed font family in the file browser's order (case-insensitive, digits as
    // numbers), as {"FONT_LIST_KEY_FAMILY_NAME", "FONT_LIST_KEY_FONT_NAME",
    // "FONT_LIST_KEY_IS_CJK"}; built once, at the first call.
    const QVariantList& fontList();
    using WritingSystemsOf = std::function<QList<QFontDatabase::WritingSystem>(const QString&)>;
    static QVariantList getFontLists(QStringList families, const WritingSystemsOf& systemsOf);

    using EngineSite = std::map<QString, std::unique_ptr<RVEngineState>>;
    const EngineSite& engineSite() const { return m_engineSite; }
    // The setting of a preference key the engine also keeps; null for any other key.
    RVEngineState* engineState(const QString& key) const;

private:
    const CStringsFile::Table& Table(const QString& name);
    void initEngineSite_();
    void initAlertMap_();
    void initOSDmap_();
    void LoadPropertyLists();
    void TellPreferencesNotKept();

    Places m_places;
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::map<QString, CStringsFile::Table> m_tables;
    std::unique_ptr<RVPreferences> m_preferences;
    QVariantMap m_defaults;
    EngineSite m_engineSite;
    QVariantMap m_configRes;
    QVariantMap m_findInfo;
    QVariantMap m_printInfo;
    QVariantMap m_alertRes;
    std::map<int, QVariantMap> m_osdRes;
    std::map<QString, QIcon> m_frameImages;
    std::map<QString, QIcon> m_axonImages;
    std::optional<QVariantList> m_fontList;
};

// The window texts by key, as the configuration's string tables hold them; the empty text
// for a key the table lacks.
QString RVLocalResString(const QString& key);
QString RVLocalAxonResString(const QString& key);
