// The configuration's preferences over the user's registry file and the engine-site
// settings pushed at start and read back at the quit, on the real engine; and its text
// lookups over string tables of the test's own.
#include "app/core/Config.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "app/bridge/PlvResult.h"
#include "app/bridge/PortalManager.h"
#include "app/core/App.h"
#include "app/core/RVEngineState.h"
#include "app/prefs/RVPreferences.h"
#include "platform/ui/CNotificationCenter.h"
#include "tests/app/support/AppWorld.h"
#include "tests/app/support/RecordingPortal.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// Gives the path of the registry file the tests create, cut short, read back and remove. Because
// every test fetches the path here, the fixture's clean-up and the checks always mean the same
// file.
QString UserRegistryFile()
{
    // Test mode has to be on before the location is asked for. It moves Qt's writable folders to
    // test ones, so without it the removals below would hit the preferences of the person running
    // the tests.
    QStandardPaths::setTestModeEnabled(true);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("XMLUserRegistry.xml"));
}

// Each test starts from a user without preferences.
class ConfigTest : public ::testing::Test {
protected:
    // Removing before the test as well as after it covers a run that was broken off before its
    // TearDown. QFile::remove just returns false when there is no file, so the result is ignored.
    void SetUp() override { QFile::remove(UserRegistryFile()); }
    void TearDown() override { QFile::remove(UserRegistryFile()); }

    // The reference points into the given world's application, so it must not be used past the end
    // of that world; the tests fetch it again for each new one.
    static Config& ConfigOf(AppWorld& world) { return *world.controller->app()->getCfg(); }
    // Finds the engine-site row of a preference key. The result is dereferenced unchecked, so the
    // key must be one that Config has a row for.
    static RVEngineState& Site(AppWorld& world, const char* key)
    {
        return *ConfigOf(world).engineState(QString::fromLatin1(key));
    }
};

// Two runs of the program in one test: the first pushes the defaults to the engine and quits in
// order, the second starts over the file this left. The stored values are then read through a
// separate RVPreferences, not through Config.
TEST_F(ConfigTest, AnOrderlyQuitKeepsTheEnginesSettingsInTheUsersFile)
{
    {
        AppWorld world;
        ASSERT_TRUE(world.started);
        EXPECT_EQ(Site(world, "kC_PREFERENCE_SAVE_AUTOSAVE").intValue(), 1) << "pushed at start";
        EXPECT_EQ(Site(world, "kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL").intValue(), 5);
        // The quit has to succeed inside the scope, while the world still exists; the file is
        // looked for only after the world is gone.
        ASSERT_TRUE(world.controller->terminate());
    }
    ASSERT_TRUE(QFile::exists(UserRegistryFile()));
    AppWorld again;
    ASSERT_TRUE(again.started);
    RVPreferences stored;
    ASSERT_TRUE(stored.open());
    EXPECT_EQ(stored.value("kC_PREFERENCE_SAVE_AUTOSAVE", 0), QVariant(1));
    EXPECT_EQ(stored.value("kC_PREFERENCE_SAVE_CREATE_BAKFILE", 0), QVariant(0));
    EXPECT_EQ(stored.value("kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL", 0), QVariant(5));
}

// Unlike the test above, the first world is only destroyed, without terminate(). The values set
// through Config must still be there when the second world registers its defaults, and must win
// over them: 9 stays 9 and does not fall back to 5.
TEST_F(ConfigTest, AUsersValueOutlivesRegistrationAndReachesTheEngine)
{
    {
        AppWorld world;
        ASSERT_TRUE(world.started);
        ConfigOf(world).setValue(9, "kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL");
        ConfigOf(world).setValue(QStringList{"Mine", "/themes/mine.qdmt"}, "kC_PREFERENCE_DEFAULT_THEME");
        // The time is fixed in UTC, so the comparison after the restart does not depend on the
        // time zone of the machine.
        const QDateTime when(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC);
        ConfigOf(world).setValue(when, "kC_PREFERENCE_LASTUPDATECHECK");
        // An empty text must come back as a valid variant holding a string. A key that has neither
        // a value nor a default gives an invalid variant instead, as SHOW_INTROMAP does below.
        ConfigOf(world).setValue(QString(), "kC_PREFERENCE_SAVE_DEFAULT_PATH");
    }
    AppWorld world;
    ASSERT_TRUE(world.started);
    Config& config = ConfigOf(world);
    EXPECT_EQ(config.getValue("kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL"), QVariant(9));
    // Reading the row as well as Config shows that the stored 9 was also pushed to the engine at
    // the second start.
    EXPECT_EQ(Site(world, "kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL").intValue(), 9);
    EXPECT_EQ(config.getValue("kC_PREFERENCE_DEFAULT_THEME").toStringList(),
              (QStringList{"Mine", "/themes/mine.qdmt"}));
    EXPECT_EQ(config.getValue("kC_PREFERENCE_LASTUPDATECHECK").toDateTime(),
              QDateTime(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC));
    EXPECT_EQ(config.getValue("kC_PREFERENCE_SAVE_DEFAULT_PATH"), QVariant(QString())) << "an empty text is a value";
    EXPECT_EQ(config.getValue("kC_PREFERENCE_SAVE_CREATE_BAKFILE"), QVariant(0)) << "untouched keys keep defaults";
    EXPECT_FALSE(config.getValue("SHOW_INTROMAP").isValid()) << "no default, no value";
}

TEST_F(ConfigTest, APreferencesFileThatDoesNotReadWholeIsKeptOutAndNotOverwritten)
{
    {
        AppWorld world;
        ASSERT_TRUE(world.started);
        // Both values differ from the defaults, which are 5 and 0. Finding 5 and 0 again after the
        // file is cut therefore shows that nothing of it was taken over, not even the entries
        // before the cut.
        ConfigOf(world).setValue(7, "kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL");
        ConfigOf(world).setValue(1, "kC_PREFERENCE_SAVE_CREATE_BAKFILE");
    }
    QFile file(UserRegistryFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Drops the last 40 bytes, so a file of N bytes keeps its first N - 40. The shortened bytes
    // are kept to compare with the file after the quit.
    const QByteArray truncated = file.readAll().chopped(40);
    ASSERT_TRUE(file.resize(truncated.size()));
    file.close();

    AppWorld world;
    ASSERT_TRUE(world.started);
    // The start goes on despite the broken file, and the person gets exactly one message, which
    // names the file.
    ASSERT_EQ(world.dialogs.errors.size(), 1);
    EXPECT_TRUE(world.dialogs.errors[0].contains(UserRegistryFile()));
    Config& config = ConfigOf(world);
    EXPECT_EQ(config.getValue("kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL"), QVariant(5)) << "the defaults rule the run";
    EXPECT_EQ(Site(world, "kC_PREFERENCE_SAVE_CREATE_BAKFILE").intValue(), 0);
    // A change made during such a run is readable through Config, but neither it nor the quit may
    // touch the file. The comparison at the end is byte for byte, so even rewriting it with the
    // defaults would fail.
    config.setValue(3, "kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL");
    EXPECT_EQ(config.getValue("kC_PREFERENCE_SAVE_AUTOSAVE_INTERVAL"), QVariant(3)) << "held for the run";
    ASSERT_TRUE(world.controller->terminate());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), truncated);
}

TEST_F(ConfigTest, EngineSiteRowsReadAndWriteTheirOwnPart)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    // The backup flag is one bit of the site's integer 2.
    RVEngineState whole(2, PLVOPTION_INTEGER, 0);
    // The bits on both sides of the flag are set and the flag's own bit is clear, so a write that
    // touched a neighbour would show. Setting the flag takes 0b101 to 0b111, and clearing it leads
    // back to 0b101.
    whole.setIntValue(0b101);
    RVEngineState& flag = Site(world, "kC_PREFERENCE_SAVE_CREATE_BAKFILE");
    EXPECT_EQ(flag.intValue(), 0);
    flag.setIntValue(1);
    EXPECT_EQ(whole.intValue(), 0b111) << "setting the flag keeps the other bits";
    // object() hands the number out as a qint64, whichever setter wrote it, and setObject() takes
    // a plain int.
    EXPECT_EQ(flag.object(), QVariant::fromValue<qint64>(1));
    flag.setObject(0);
    EXPECT_EQ(whole.intValue(), 0b101);

    RVEngineState& path = Site(world, "kC_PREFERENCE_SAVE_DEFAULT_PATH");
    path.setStrValue(QString::fromUtf8("/home/ü/maps"));
    EXPECT_EQ(path.strValue(), QString::fromUtf8("/home/ü/maps"));
    // The read in the check before has to come first: the handle tested here is the one it left in
    // param().
    const uint32_t handle = path.param().value;
    EXPECT_TRUE(PlvFailed(PortalManager::onFastCall(PLVFAST_RELEASE_STRING, 0, handle, nullptr)))
        << "the read released its string already";
    // An invalid variant clears the text instead of leaving the old path in place.
    path.setObject(QVariant());
    EXPECT_EQ(path.strValue(), QString());
}

TEST_F(ConfigTest, ApplicationOnlyRowsNeverCallTheEngineAndEveryWriteIsAnnounced)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    int announced = 0;
    QObject context;
    // The observer is added after the start, so the counter holds only the announcements of the
    // writes below.
    CNotificationCenter::Default().AddObserver(&context, RVEngineState::kUpdateNotification, nullptr,
                                               [&](const PlvNotification&) { ++announced; });
    // Made once the world has started, so the engine calls of the start are not among those it
    // records.
    RecordingPortal portal;
    RVEngineState& theme = Site(world, "kC_PREFERENCE_THEME_TYPE");
    theme.setIntValue(1);
    EXPECT_EQ(theme.intValue(), 1);
    theme.setObject(0);
    EXPECT_EQ(theme.object(), QVariant::fromValue<qint64>(0));
    // Neither the two writes nor the two reads above may have reached the engine.
    EXPECT_TRUE(portal.CallsOf(RecordingPortal::Kind::FastCall).empty());
    EXPECT_EQ(announced, 2);

    // A write the engine refuses keeps the value held before and is announced all the same.
    RVEngineState unit(8, PLVOPTION_INTEGER, 0);
    // The read is refused as well as the write, so intValue() can only answer with what the object
    // itself holds: still the 0 from its construction, not the refused 3.
    portal.fastAnswers[PLVFAST_GET_OPTION] = 0x80004005;
    portal.fastAnswers[PLVFAST_SET_OPTION] = 0x80004005;
    unit.setIntValue(3);
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(unit.intValue(), 0);
}

TEST(ConfigUnitTest, MeasurementUnitDefaultFollowsTheLocale)
{
    // The locale is handed in with each case, so the result does not depend on the locale of the
    // machine.
    struct Case {
        const char* name;
        QLocale locale;
        int unit;
    };
    const Case cases[] = {
        {"United States", QLocale(QLocale::English, QLocale::UnitedStates), 2},
        {"France", QLocale(QLocale::French, QLocale::France), 0},
        {"C locale tells nothing", QLocale::c(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Config::measurementUnitDefault(c.locale), c.unit) << c.name;
}

TEST(ConfigUnitTest, TextLookupsFallBackAsTheirCallersExpect)
{
    PlvTempFolder folder;
    const QString strings = QString::fromStdString(folder.Path().string());
    QFile frame(strings + "/frame.strings");
    ASSERT_TRUE(frame.open(QIODevice::WriteOnly));
    // BOTH stands in the two tables with different texts, which shows the order of the lookup:
    // stringFromRes asks the frame table first and the axon table second.
    frame.write("\"FRAME_ONLY\" = \"Window\";\n\"BOTH\" = \"From frame\";\n");
    frame.close();
    QFile axon(strings + "/axon.strings");
    ASSERT_TRUE(axon.open(QIODevice::WriteOnly));
    axon.write("\"ID_AXON_ONLY\" = \"Command\";\n\"BOTH\" = \"From axon\";\n");
    axon.close();
    // The RVLocal functions below take no Config, yet they answer from the tables of this one, so
    // it must exist before they are called.
    Config config(Config::Places{strings, strings, strings, strings});

    EXPECT_EQ(RVLocalResString("FRAME_ONLY"), "Window");
    EXPECT_EQ(RVLocalResString("ID_AXON_ONLY"), QString()) << "not in the frame table";
    EXPECT_EQ(config.stringFromRes("ID_AXON_ONLY"), QString("Command"));
    EXPECT_EQ(config.stringFromRes("BOTH"), QString("From frame"));
    // stringFromRes tells a missing key apart with nullopt, while the RVLocal functions give an
    // empty text for it.
    EXPECT_EQ(config.stringFromRes("NOWHERE"), std::nullopt);
    EXPECT_EQ(RVLocalResString("NOWHERE"), QString());
    EXPECT_EQ(RVLocalAxonResString("ID_AXON_ONLY"), "Command");
    EXPECT_EQ(RVLocalAxonResString("FRAME_ONLY"), QString());
}

}  // namespace

namespace {

TEST(ConfigUnitTest, FontListSortsLikeTheFileBrowserAndMarksCJK)
{
    // The blank entry and " [Orphan]" have nothing in front of a foundry. The two numbered fonts
    // show that case is ignored and digits count as a number: 9 goes before 10, where a plain text
    // comparison would put the 1 first.
    const QStringList families{"b font 10", "B Font 9", " ", "Mincho [Foundry]", "alpha", " [Orphan]"};
    // Stands in for the font database, so the test needs none of these fonts installed.
    const auto systemsOf = [](const QString& family) {
        return family.startsWith("Mincho") ? QList<QFontDatabase::WritingSystem>{QFontDatabase::Japanese}
                                           : QList<QFontDatabase::WritingSystem>{QFontDatabase::Latin};
    };
    const QVariantList list = Config::getFontLists(families, systemsOf);
    QStringList names;
    QStringList cjk;
    for (const QVariant& entry : list) {
        const QVariantMap font = entry.toMap();
        names.append(font["FONT_LIST_KEY_FAMILY_NAME"].toString());
        // The family name keeps its foundry and the font name does not: "Mincho [Foundry]" is
        // listed under the one and "Mincho" under the other.
        if (font["FONT_LIST_KEY_IS_CJK"].toBool())
            cjk.append(font["FONT_LIST_KEY_FONT_NAME"].toString());
    }
    EXPECT_EQ(names, (QStringList{"alpha", "B Font 9", "b font 10", "Mincho [Foundry]"}))
        << "families without a base name are left out";
    EXPECT_EQ(cjk, QStringList{"Mincho"});
}

}  // namespace

namespace {

TEST(ConfigUnitTest, ResourceListsAndImagesAreFoundWhereTheyLie)
{
    {
        Config shipped(AppWorld::TestPlaces());
        EXPECT_EQ(shipped.configRes().value("RVDOCFRAME_TABBAR_STYLE"), QVariant(QString("Plain")));
        EXPECT_TRUE(shipped.findInfo().contains("ID_AXON_EDIT_FIND_MACTHCASE"))
            << "the find state comes from config.plist";
        EXPECT_EQ(shipped.printInfo().value("fitToPage"), QVariant(true));
        EXPECT_EQ(shipped.printInfo().value("PaperName"), QVariant(Config::defaultPaperName(QLocale())));
        EXPECT_EQ(shipped.alertRes().size(), 28);
        for (const char* image : {"alert_warning", "RV_FIND_NEXTEND", "RV_FIND_PREVEND", "RV_FIND_NONE"})
            EXPECT_TRUE(shipped.frameImageWithKey(QString::fromLatin1(image)).has_value()) << image;
    }
    PlvTempFolder folder;
    const QString root = QString::fromStdString(folder.Path().string());
    ASSERT_TRUE(QDir(root).mkpath("image/frame/find"));
    // Opening the temporary QFile for writing creates an empty file, closed again at the end of
    // the statement. That is enough here, because the images only have to be found, not decoded.
    QFile(root + "/image/frame/find/RV_FIND_NONE.png").open(QIODevice::WriteOnly);
    QFile(root + "/image/frame/alert_warning.png").open(QIODevice::WriteOnly);
    QFile(root + "/image/frame/RV_FIND_NEXTEND.png").open(QIODevice::WriteOnly);
    // An empty config.plist exists but cannot be parsed, which is the case the empty dictionary
    // below stands for.
    QFile(root + "/config.plist").open(QIODevice::WriteOnly);
    Config config(Config::Places{root, root, root, root});
    EXPECT_TRUE(config.frameImageWithKey("find/RV_FIND_NONE"));
    // The entries are reached by keys, not by positions from 0: with seven of them, at(7) is still
    // one.
    ASSERT_EQ(config.osdRes().size(), 7u);
    EXPECT_EQ(config.osdRes().at(4).value("RVOSD_TITLE"), QVariant(QString("RVOSD_FORMAT_TITLE")));
    EXPECT_TRUE(config.osdRes().at(5).contains("RVOSD_IMAGE"));
    EXPECT_FALSE(config.osdRes().at(7).contains("RVOSD_IMAGE")) << "an image the resources lack";
    EXPECT_TRUE(config.frameImageWithKey("alert_warning"));
    EXPECT_FALSE(config.frameImageWithKey("RV_FIND_NONE")) << "a subfolder's name is part of the key";
    EXPECT_FALSE(config.axonImageWithKey("alert_warning"));
    EXPECT_TRUE(config.configRes().isEmpty()) << "an unreadable list is an empty dictionary";
    // The print settings have a fallback of their own, since this folder holds no list they could
    // be read from.
    EXPECT_EQ(config.printInfo().value("Orientation"), QVariant(QString("Portrait")));
    EXPECT_EQ(Config::defaultPaperName(QLocale(QLocale::English, QLocale::UnitedStates)), "Letter");
}

}  // namespace
