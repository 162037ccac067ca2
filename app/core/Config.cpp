/*
 * Holds what the application knows of its surroundings: folders, resource texts and images, stored
 * preferences, and the tables that describe alerts, on-screen messages and fonts. The constructor
 * loads property lists, images and tables and makes the object the current one, through which the
 * free text functions find it. initialize, called later, opens the preferences and gives each
 * engine-site state its value, and save carries those values back. Text tables and the font list
 * are instead read on first use and then kept.
 */
#include "app/core/Config.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "app/core/RVEngineState.h"
#include "app/prefs/RVPreferences.h"
#include "platform/ui/CPropertyList.h"
#include "platform/ui/PlvDialogRunner.h"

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
    QDir().mkpath(parent);
    return parent;
}

}  // namespace

// The images must be loaded before initOSDmap_, which looks pictures up among them. An unusable
// temporary folder is not fatal: m_tmp is dropped and tmpFolder answers an empty string, which the
// bridge hands over as no folder. The object becomes current in the last step, so until then
// RVLocalResString does not read from it.
Config::Config(const Places& places)
    : m_places(places),
      m_tmp(std::make_unique<QTemporaryDir>(TemporaryParent() + QStringLiteral("/PloraVine-XXXXXX"))),
      m_preferences(std::make_unique<RVPreferences>())
{
    initEngineSite_();
    LoadPropertyLists();
    m_frameImages = loadImageResource_(QStringLiteral("frame"));
    m_axonImages = loadImageResource_(QStringLiteral("axon"));
    initAlertMap_();
    initOSDmap_();
    if (!m_tmp->isValid())
        m_tmp.reset();
    else
        QFile::setPermissions(m_tmp->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Current() = this;
}

Config::~Config()
{
    // Cleared only while it still points here: a newer Config that has taken the place stays
    // current when the older one goes.
    if (Current() == this)
        Current() = nullptr;
}

// Needs a QCoreApplication to exist, since that knows the program's path. Places is filled by
// position, so the order here must follow its members.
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
    // Makes the folder when it is missing but does not report a failure; applicationDirectory is
    // the one that checks and answers an empty string when no folder is there.
    QDir().mkpath(folder);
    return folder;
}

QString Config::applicationDirectory() const
{
    const QString folder = usrFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

QString Config::username() const
{
    return qEnvironmentVariable("USER");
}

// A table is read from its .strings file at the first request. Whatever the reader returned is
// kept, so later changes to the file are not seen by this Config.
const CStringsFile::Table& Config::Table(const QString& name)
{
    auto found = m_tables.find(name);
    if (found == m_tables.end())
        found = m_tables
                    .emplace(name, CStringsFile::readFile(m_places.stringsFolder + QStringLiteral("/") + name +
                                                          QStringLiteral(".strings")))
                    .first;
    return found->second;
}

// An empty table name means frame. An absent key gives nullopt, which differs from a text that is
// present but empty; RVLocalResString and RVLocalAxonResString give up that difference and answer
// an empty string for both.
std::optional<QString> Config::engineText(const std::string& table, const std::string& key)
{
    const CStringsFile::Table& texts = Table(QString::fromStdString(table.empty() ? "frame" : table));
    const auto found = texts.find(QString::fromStdString(key));
    if (found == texts.end())
        return std::nullopt;
    return found->second;
}

// The frame table wins when both have the key, and axon is asked only when frame lacks it.
std::optional<QString> Config::stringFromRes(const QString& key)
{
    std::optional<QString> text = engineText("frame", key.toStdString());
    return text ? text : engineText("axon", key.toStdString());
}

QString RVLocalResString(const QString& key)
{
    Config* config = Config::getConfig();
    return config != nullptr ? config->engineText("frame", key.toStdString()).value_or(QString()) : QString();
}

QString RVLocalAxonResString(const QString& key)
{
    Config* config = Config::getConfig();
    return config != nullptr ? config->engineText("axon", key.toStdString()).value_or(QString()) : QString();
}

// ---- Preferences and the engine-site settings ----------------------------------------

void Config::initEngineSite_()
{
    // Joins a preference key to the arguments of its RVEngineState. The key must be spelt as in
    // defaultValues, because initialize and save use it to reach the default and the stored value.
    struct Row {
        const char* key;
        int32_t siteKey;
        uint32_t paramType;
        uint32_t valueKey;
    };
    static constexpr Row kRows[] = {
        {"kC_PREFERENCE_SAVE_CREATE_BAKFILE", 2, PLVOPTION_FLAG, 2},
        {"kC_PREFERENCE_SAVE_AUTOSAVE", 15, PLVOPTION_FLAG, 2},
        {"kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL", 16, PLVOPTION_INTEGER, 0},
        {"kC_PREFERENCE_SAVE_DEFAULT_PATH", 18, PLVOPTION_STRING, 0},
        {"kC_PREFERENCE_SAVE_DEFAULT_PATH_DOCUMENT", RVEngineState::kApplicationOnly, PLVOPTION_INTEGER, 0},
        {"kC_PREFERENCE_MEASUREMENT_UNIT", 8, PLVOPTION_INTEGER, 0},
        {"kC_PREFERENCE_ADVANCED_COMPRESS_PIC", 32, PLVOPTION_INTEGER, 0},
        {"kC_PREFERENCE_THEME_TYPE", RVEngineState::kApplicationOnly, PLVOPTION_INTEGER, 0},
    };
    for (const Row& row : kRows)
        m_engineSite.emplace(QString::fromLatin1(row.key), RVNewEngineState(row.siteKey, row.paramType, row.valueKey));
}

// The state stays owned by m_engineSite, so the pointer must not be deleted or kept beyond this
// Config. An unknown key gives null.
RVEngineState* Config::engineState(const QString& key) const
{
    const auto found = m_engineSite.find(key);
    return found != m_engineSite.end() ? found->second.get() : nullptr;
}

// Only the US system gives 2. Metric locales get 0, and so does British English, for which Qt
// reports an imperial system of its own.
int Config::measurementUnitDefault(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? 2 : 0;
}

// Supplies the fallbacks for getValue; the measurement unit and the documents folder depend on the
// user's system. Each key in initEngineSite_ has a default here, and a new one needs it too, or
// its fallback is an invalid QVariant.
QVariantMap Config::defaultValues() const
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QVariantMap{
        {"property_container_hidden", 1},
        {"kCgrid_show_hide", 0},
        {"kMediaBrowser_show_hide", 0},
        {"kMediaBrowser_selectedItem", QStringLiteral("IconMarker")},
        {"kMediaBrowser_safemode", 1},
        {"kC_PREFERENCE_MEASUREMENT_UNIT", measurementUnitDefault(QLocale())},
        {"kC_PREFERENCE_SAVE_CREATE_BAKFILE", 0},
        {"kC_PREFERENCE_SAVE_AUTOSAVE", true},
        {"kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL", 5},
        {"kC_PREFERENCE_SAVE_DEFAULT_PATH", documents},
        {"kC_PREFERENCE_SAVE_DEFAULT_PATH_DOCUMENT", 0},
        {"kC_PREFERENCE_ADVANCED_COMPRESS_PIC", true},
        {"kC_PREFERENCE_LASTUPDATECHECK", QDateTime::fromSecsSinceEpoch(0, Qt::UTC)},
        {"kC_PREFERENCE_DEFAULT_THEME",
         QStringList{QStringLiteral("PloraVine"), QStringLiteral("${Contents}/Default.qdmt")}},
        {"kC_PREFERENCE_THEME_TYPE", 0},
        {"kStyleProperty_selectedItem", QStringList()},
        {"kElementProperty_selectedItem", QStringList()},
    };
}

// The order matters: getValue draws on both the defaults and the opened preferences, so the states
// are filled last.
void Config::initialize()
{
    m_defaults = defaultValues();
    m_preferences->open();
    if (m_preferences->fileKeptOut())
        TellPreferencesNotKept();
    for (const auto& [key, state] : m_engineSite)
        state->setObject(getValue(key));
}

void Config::TellPreferencesNotKept()
{
    const QString file = QDir(usrFolder()).filePath(QStringLiteral("XMLUserRegistry.xml"));
    PlvDialogRunner::Current().ShowError(nullptr, QCoreApplication::applicationName(),
                                         RVLocalResString(QStringLiteral("FRAME_PREFERENCES_NOT_KEPT")).arg(file));
}

// Takes the present value of each engine-site state back into the preferences. Keys without a
// state, such as kCgrid_show_hide, are not touched here.
void Config::save()
{
    for (const auto& [key, state] : m_engineSite)
        setValue(state->object(), key);
}

// The default serves twice: it goes to the preferences with the key, and it stands in when they
// answer nothing. Before initialize the defaults are empty, so the fallback is an invalid
// QVariant.
QVariant Config::getValue(const QString& key)
{
    const QVariant fallback = m_defaults.value(key);
    return m_preferences->value(key, fallback).value_or(fallback);
}

void Config::setValue(const QVariant& value, const QString& key)
{
    m_preferences->setValue(key, value);
}

// ---- Property lists, images and the alert map -----------------------------------------

QString Config::defaultPaperName(const QLocale& locale)
{
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QStringLiteral("Letter") : QStringLiteral("A4");
}

void Config::LoadPropertyLists()
{
    m_configRes = CPropertyList::readFile(m_places.stringsFolder + QStringLiteral("/config.plist"));
    m_findInfo = m_configRes.value(QStringLiteral("kFindState")).toMap();
    m_printInfo = CPropertyList::readFile(m_places.stringsFolder + QStringLiteral("/printCfg.plist"));
    // What the file says wins; the locale's paper and the portrait setting only fill keys it
    // leaves out.
    if (!m_printInfo.contains(QStringLiteral("PaperName")))
        m_printInfo.insert(QStringLiteral("PaperName"), defaultPaperName(QLocale()));
    if (!m_printInfo.contains(QStringLiteral("Orientation")))
        m_printInfo.insert(QStringLiteral("Orientation"), QStringLiteral("Portrait"));
}

// Keys each icon by its path below the folder, without the last suffix. For toolbar/zoom.png the
// path has 16 characters and the file name 8, so the first 8, toolbar/, are kept and zoom is
// added. Files that differ only in suffix share a key, and the one visited later stays. A missing
// folder gives an empty map.
std::map<QString, QIcon> Config::loadImageResource_(const QString& folder) const
{
    std::map<QString, QIcon> images;
    const QDir root(m_places.stringsFolder + QStringLiteral("/image/") + folder);
    QDirIterator entries(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo file(entries.next());
        const QString relative = root.relativeFilePath(file.filePath());
        const QString key = relative.left(relative.size() - file.fileName().size()) + file.completeBaseName();
        images.insert_or_assign(key, QIcon(file.filePath()));
    }
    return images;
}

std::optional<QIcon> Config::frameImageWithKey(const QString& key) const
{
    const auto found = m_frameImages.find(key);
    return found != m_frameImages.end() ? std::optional<QIcon>(found->second) : std::nullopt;
}

std::optional<QIcon> Config::axonImageWithKey(const QString& key) const
{
    const auto found = m_axonImages.find(key);
    return found != m_axonImages.end() ? std::optional<QIcon>(found->second) : std::nullopt;
}

void Config::initAlertMap_()
{
    // A null field leaves its entry out of the alert's map, so whoever reads an alert has to test
    // for the information text, the icon and the second button.
    struct Entry {
        const char* key;
        const char* message;
        const char* infoText;
        const char* icon;
        const char* first;
        const char* second;
    };
    static constexpr Entry kEntries[] = {
        {"RVALERT_ID_AXON_NOTE_DELETE", "RVALERT_MESSAGE_NOTE_DELETE", nullptr, nullptr, "BTN_TEXT_DELETE",
         "BTN_TEXT_CANCEL"},
        {"RVALERT_ID_AXON_HYPERLINK_DELETE", "RVALERT_MESSAGE_LINK_DELETE", nullptr, nullptr, "BTN_TEXT_DELETE",
         "BTN_TEXT_CANCEL"},
        {"RVALERT_ID_AXON_ATTACHMENT_DELETE", "RVALERT_MESSAGE_ATTACH_DELETE", nullptr, nullptr, "BTN_TEXT_DELETE",
         "BTN_TEXT_CANCEL"},
        {"RVALERT_ATTACH_DELETE", "RVALERT_MESSAGE_ATTACH_DELETE", nullptr, nullptr, "BTN_TEXT_DELETE",
         "BTN_TEXT_CANCEL"},
        {"RVALERT_LINK_NOT_ATTACH_CURRENTDOC", "RVALERT_MESSAGE_NOT_ATTACH_CURRENTDOC", nullptr, "alert_warning",
         "BTN_TEXT_OK", nullptr},
        {"RVALERT_LINK_ATTACH_BROKEN", "RVALERT_MESSAGE_ATTACH_BROKEN", nullptr, "alert_warning", "BTN_TEXT_OK",
         nullptr},
        {"RVALERT_LINK_NOT_OPEN_CURRENTDOC", "RVALERT_MESSAGE_NOT_OPEN_CURRENTDOC", nullptr, "alert_warning",
         "BTN_TEXT_OK", nullptr},
        {"RVALERT_LINK_INVALID_TOPIC", "RVALERT_MESSAGE_LINK_INVALID_TOPIC", "RVALERT_INFOTEXT_LINK_INVALID_TOPIC",
         "alert_warning", "BTN_TEXT_OK", nullptr},
        {"RVALERT_LINK_DONT_OPENPATH", "RVALERT_MESSAGE_DONT_OPEN_PATH", "RVALERT_INFOTEXT_DONT_OPEN_PATH",
         "alert_warning", "BTN_TEXT_OK", nullptr},
        {"RVALERT_LINK_INVALID_DIR_PATH", "RVALERT_MESSAGE_LINK_INVALID_DIR_PATH",
         "RVALERT_INFOTEXT_LINK_INVALID_DIR_PATH", "alert_warning", "BTN_TEXT_OK", nullptr},
        {"RVALERT_LINK_INVALID_PATH", "RVALERT_MESSAGE_LINK_INVALID_PATH", "RVALERT_INFOTEXT_LINK_INVALID_PATH",
         "alert_warning", "BTN_TEXT_OK", nullptr},
        {"RVALERT_SHEET_RENAME_ALREADYEXIST", "RVALERT_MESSAGE_SHEET_RENAME_ALREADYEXIST", nullptr, "alert_warning",
         "BTN_TEXT_OK", nullptr},
        {"RVALERT_DELETE_ICON_MARKER", "PROPERTY_ICON_MARKER_DELETE_ALERT_TITLE", nullptr, nullptr, "BTN_TEXT_DELETE",
         "BTN_TEXT_CANCEL"},
        {"RVALERT_DELETE_TEXT_MARKER", "PROPERTY_TEXT_MARKER_DELETE_ALERT_TITLE", nullptr, nullptr, "BTN_TEXT_DELETE",
         "BTN_TEXT_CANCEL"},
        {"RVALERT_DELETE_CLIPART_FOLDER", "PICTURE_PANEL_CLIPART_DELETE_FOLDER_TITLE", nullptr, nullptr,
         "BTN_TEXT_DELETE", "BTN_TEXT_CANCEL"},
        {"RVALERT_DELETE_CLIPART_IMAGE", "PICTURE_PANEL_CLIPART_DELETE_ITEM_TITLE", nullptr, nullptr, "BTN_TEXT_DELETE",
         "BTN_TEXT_CANCEL"},
        {"RVALERT_DELETE_BACKGROUND_FOLDER", "PICTURE_PANEL_BACKGROUND_DELETE_FOLDER_TITLE", nullptr, nullptr,
         "BTN_TEXT_DELETE", "BTN_TEXT_CANCEL"},
        {"RVALERT_DELETE_BACKGROUND_IMAGE", "PICTURE_PANEL_BACKGROUND_DELETE_ITEM_TITLE",
         "PICTURE_PANEL_BACKGROUND_DELETE_ITEM_MESSAGE", nullptr, "BTN_TEXT_DELETE", "BTN_TEXT_CANCEL"},
        {"RVALERT_DELETE_TASK", "PROPERTY_TASK_INFO_CLEAR_TITLE", "PROPERTY_TASK_INFO_CLEAR_MESSAGE", nullptr,
         "BTN_TEXT_DELETE", "BTN_TEXT_CANCEL"},
        {"RVALERT_SHEET_DELETE", "RVALERT_MESSAGE_SHEET_DELETE", "RVALERT_INFOTEXT_SHEET_DELETE", nullptr,
         "BTN_TEXT_DELETE", "BTN_TEXT_CANCEL"},
        {"RVALERT_SHEET_ALL_DELETE", "RVALERT_MESSAGE_SHEET_ALL_DELETE", "RVALERT_INFOTEXT_SHEET_ALL_DELETE", nullptr,
         "BTN_TEXT_DELETE", "BTN_TEXT_CANCEL"},
        {"RVALERT_DOCUMENT_REVERT", "RVALERT_MESSAGE_DOCUMENT_REVERT", "RVALERT_INFOTEXT_DOCUMENT_REVERT", nullptr,
         "BTN_TEXT_REVERT", "BTN_TEXT_CANCEL"},
        {"RVALERT_RECOVERY_OFFER", "RVALERT_MESSAGE_RECOVERY_OFFER", "RVALERT_INFOTEXT_RECOVERY_OFFER", nullptr,
         "BTN_TEXT_OPEN", "BTN_TEXT_LATER"},
        {"RVALERT_LINK_OPEN_EXECUTABLE", "RVALERT_MESSAGE_LINK_OPEN_EXECUTABLE",
         "RVALERT_INFOTEXT_LINK_OPEN_EXECUTABLE", "alert_warning", "BTN_TEXT_OPEN_PROGRAM", "BTN_TEXT_CANCEL"},
        {"RVALERT_FILE_SAVE_FAILED", "RVALERT_MESSAGE_FILE_SAVE_FAILED", nullptr, "alert_warning", "BTN_TEXT_OK",
         nullptr},
        {"RVALERT_PICTURE_UNREADABLE", "RVALERT_MESSAGE_PICTURE_UNREADABLE", nullptr, "alert_warning", "BTN_TEXT_OK",
         nullptr},
        {"RVALERT_MEDIA_LIST_UNREADABLE", "RVALERT_MESSAGE_MEDIA_LIST_UNREADABLE", nullptr, "alert_warning",
         "BTN_TEXT_OK", nullptr},
        {"RVALERT_PRINT_FAILED", "RVALERT_MESSAGE_PRINT_FAILED", "RVALERT_INFOTEXT_PRINT_FAILED", "alert_warning",
         "BTN_TEXT_OK", nullptr},
    };
    for (const Entry& row : kEntries) {
        // The first button becomes the right one, with the carriage return as its key, and the
        // second becomes the middle one, with Escape. In RVALERT_SHEET_DELETE the Return key
        // therefore belongs to deleting, while RVALERT_PRINT_FAILED, having one button, gets no
        // Escape entry.
        QVariantMap entry{{"RVALERT_MESSAGE", row.message},
                          {"RVALERT_RIGHTBUTTON", row.first},
                          {"RVALERT_RIGHTBUTTON_KEY", QStringLiteral("\r")}};
        if (row.infoText != nullptr)
            entry.insert(QStringLiteral("RVALERT_INFOTEXT"), row.infoText);
        if (row.icon != nullptr)
            entry.insert(QStringLiteral("RVALERT_ICON"), row.icon);
        if (row.second != nullptr) {
            entry.insert(QStringLiteral("RVALERT_MIDBUTTON"), row.second);
            entry.insert(QStringLiteral("RVALERT_MIDBUTTON_KEY"), QStringLiteral("\x1b"));
        }
        m_alertRes.insert(QString::fromLatin1(row.key), entry);
    }
    // A recovery copy is thrown away only by its own button: Escape keeps it for later.
    QVariantMap offer = m_alertRes.value(QStringLiteral("RVALERT_RECOVERY_OFFER")).toMap();
    offer.insert(QStringLiteral("RVALERT_LEFTBUTTON"), QStringLiteral("BTN_TEXT_DISCARD"));
    offer.insert(QStringLiteral("RVALERT_LEFTTBUTTON_KEY"), QStringLiteral("D"));
    // toMap gave a copy, so the changed map has to be put back; insert replaces the entry made by
    // the loop.
    m_alertRes.insert(QStringLiteral("RVALERT_RECOVERY_OFFER"), offer);
}

// ---- The font list --------------------------------------------------------------------

namespace {

// A family the platform names "Family [Foundry]" to tell it from another foundry's has
// the base name "Family".
QString BaseFontName(const QString& family)
{
    // Cuts at the first space followed by a bracket: in "Sans [Foundry]" that is position 4, which
    // leaves "Sans". A name without one is only trimmed, and a name that starts with one comes out
    // empty, which getFontLists skips.
    const qsizetype foundry = family.indexOf(QLatin1String(" ["));
    return (foundry < 0 ? family : family.left(foundry)).trimmed();
}

// The file browser's order: case-insensitive, with runs of digits compared as numbers
// (the platform's collator ignores numbers where it has no locale data).
bool NaturalLess(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // Runs are compared as numbers only when both names have a digit here; a digit against a
        // letter falls through to the character comparison. For file2 and file10 the runs are 2
        // and 10, and one digit against two puts file2 first.
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            // Without leading zeros the longer run is the larger number, and runs of equal length
            // compare digit by digit. Nothing is converted to an integer, so a long run cannot
            // overflow. 02 and 2 count as equal, and the walk goes on behind both.
            const QString numberA = a.mid(startA, i - startA).remove(QRegularExpression(QStringLiteral("^0+")));
            const QString numberB = b.mid(startB, j - startB).remove(QRegularExpression(QStringLiteral("^0+")));
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (numberA != numberB)
                return numberA < numberB;
            continue;
        }
        const QChar left = a[i].toCaseFolded();
        const QChar right = b[j].toCaseFolded();
        if (left != right)
            return left < right;
        ++i;
        ++j;
    }
    // At least one name is used up here, and the one with less left comes first: Sans against Sans
    // Mono leaves 0 and 5. Equal names such as a02 and A2 give false both ways, as the sort
    // requires.
    return a.size() - i < b.size() - j;
}

bool WritesCJK(const QList<QFontDatabase::WritingSystem>& systems)
{
    for (QFontDatabase::WritingSystem system : systems)
        if (system == QFontDatabase::SimplifiedChinese || system == QFontDatabase::TraditionalChinese ||
            system == QFontDatabase::Japanese || system == QFontDatabase::Korean)
            return true;
    return false;
}

}  // namespace

QVariantList Config::getFontLists(QStringList families, const WritingSystemsOf& systemsOf)
{
    // The stable sort keeps names that NaturalLess holds equal in the order they came. The list
    // was passed by value, so the caller's is not reordered.
    std::stable_sort(families.begin(), families.end(), NaturalLess);
    QVariantList list;
    for (const QString& family : families) {
        const QString base = BaseFontName(family);
        if (base.isEmpty())
            continue;
        // The full family name is kept beside the base name because families of two foundries
        // share the base name. systemsOf is asked with the full name for the same reason.
        list.append(QVariantMap{{"FONT_LIST_KEY_FAMILY_NAME", family},
                                {"FONT_LIST_KEY_FONT_NAME", base},
                                {"FONT_LIST_KEY_IS_CJK", WritesCJK(systemsOf(family))}});
    }
    return list;
}

// Made at the first call and kept, even when empty, so fonts installed later do not appear in this
// Config's list. QFontDatabase needs a running QGuiApplication.
const QVariantList& Config::fontList()
{
    if (!m_fontList)
        m_fontList = getFontLists(QFontDatabase::families(),
                                  [](const QString& family) { return QFontDatabase::writingSystems(family); });
    return *m_fontList;
}

void Config::initOSDmap_()
{
    struct Message {
        int number;
        const char* key;
        const char* title;
        const char* subtitle;
        const char* image;
    };
    static constexpr Message kMessages[] = {
        {1, "RVOSD_FLOAT_TOPIC", "RVOSD_FLOAT_TITLE", "RVOSD_FLOAT_SUBTITLE", nullptr},
        {2, "RVOSD_RELATION_BEGIN", "RVOSD_RELATION_BEGIN_TITLE", "RVOSD_RELATION_BEGIN_SUBTITLE", nullptr},
        {3, "RVOSD_RELATION_END", "RVOSD_RELATION_END_TITLE", "RVOSD_RELATION_END_SUBTITLE", nullptr},
        {4, "RVOSD_FORMAT", "RVOSD_FORMAT_TITLE", "RVOSD_FORMAT_SUBTITLE", nullptr},
        {5, "RVOSD_FIND_NEXTEND", nullptr, nullptr, "RV_FIND_NEXTEND"},
        {6, "RVOSD_FIND_PREVEND", nullptr, nullptr, "RV_FIND_PREVEND"},
        {7, "RVOSD_FIND_NONE", nullptr, nullptr, "RV_FIND_NONE"},
    };
    for (const Message& message : kMessages) {
        QVariantMap entry{{"RVOSD_KEY", message.key}};
        // Only the title is tested, so a row must give title and subtitle together or leave out
        // both.
        if (message.title != nullptr) {
            entry.insert(QStringLiteral("RVOSD_TITLE"), message.title);
            entry.insert(QStringLiteral("RVOSD_SUBTITLE"), message.subtitle);
        }
        // A message whose image the resources lack shows without one.
        if (message.image != nullptr)
            if (const std::optional<QIcon> image = frameImageWithKey(QString::fromLatin1(message.image)))
                entry.insert(QStringLiteral("RVOSD_IMAGE"), *image);
        // The number is the key under which the message is found, so a new row needs a number of
        // its own.
        m_osdRes.emplace(message.number, entry);
    }
}
