// The user's media list files: entries read back as written; a file that cannot be read
// as a list is moved aside, told once and never overwritten; a failed write is told once
// per run.
#include "frame/media/RVMediaListFile.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/ui/CPropertyList.h"
#include "tests/app/support/AppWorld.h"

namespace {

// Sends media lists through write and load in the folder of a test world, whose recorded alerts
// show what the user was told. The reports already made are static state that outlives any one
// list object, so the fixture clears them before and after each test; otherwise an alert given in
// one test could silence the one another test counts. Where a test needs content that write would
// not produce, it puts the bytes on disk itself and then lets the list class find them.
class RVMediaListFileTest : public testing::Test {
protected:
    void SetUp() override { RVMediaListFile::resetReports(); }
    void TearDown() override { RVMediaListFile::resetReports(); }

    AppWorld world;
};

TEST_F(RVMediaListFileTest, EntriesReadBackAsWrittenAndAMissingFileIsEmpty)
{
    RVMediaListFile list(world.PathOf("Background.plist"));
    EXPECT_TRUE(list.load().entries.isEmpty());
    EXPECT_FALSE(list.load().unreadable);
    // The entries hold a backslash, a placeholder that must come back unresolved, a letter outside
    // ASCII, and an empty dictionary that must return as an entry of its own.
    const QVariantList entries = {QVariantMap{{"KeyFilePath", "${Contents}\\a b.png"}, {"KeyCaption", "ä"}},
                                  QVariantMap{}};
    ASSERT_TRUE(list.write(entries));
    EXPECT_EQ(list.load().entries, entries);
    EXPECT_TRUE(world.dialogs.alerts.isEmpty());
}

TEST_F(RVMediaListFileTest, AnUnreadableListIsMovedAsideAndToldNeverOverwritten)
{
    const QByteArray older = "an older unreadable copy";
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"no property list", "\x00\x01 not xml"},
        {"a dictionary at the root", CPropertyList::write(QVariantMap{{"a", 1}})},
        {"an array of texts", CPropertyList::write(QVariantList{"one", "two"})},
    };
    for (const Case& c : cases) {
        const QString path = world.PathOf("ClipArts.plist");
        // A copy set aside earlier already holds the target name, so the move has to replace it;
        // QFile::rename alone refuses a name that exists.
        PlvWriteFile((path + ".unreadable").toStdString(), {older.begin(), older.end()});
        PlvWriteFile(path.toStdString(), {c.bytes.begin(), c.bytes.end()});
        // The world keeps its alerts over all the cases, so each case counts from here. Every case
        // uses the same path and still adds one alert.
        const int alerts = int(world.dialogs.alerts.size());
        RVMediaListFile list(path);
        const RVMediaListFile::Loaded loaded = list.load();
        EXPECT_TRUE(loaded.unreadable) << c.name;
        EXPECT_TRUE(loaded.entries.isEmpty()) << c.name;
        EXPECT_EQ(int(world.dialogs.alerts.size()), alerts + 1) << c.name;
        EXPECT_FALSE(QFile::exists(path)) << c.name;
        const std::vector<uint8_t> aside = PlvReadFile((path + ".unreadable").toStdString());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(aside.data()), qsizetype(aside.size())), c.bytes) << c.name;
        ASSERT_TRUE(list.write({QVariantMap{{"k", "v"}}})) << c.name;
        EXPECT_EQ(PlvReadFile((path + ".unreadable").toStdString()), aside) << "the next write leaves it";
    }
}

TEST_F(RVMediaListFileTest, AListOfTextsTakesOnlyTextsAndAShippedListOnlyItsTexts)
{
    RVMediaListFile texts(world.PathOf("AllIcons.plist"), RVMediaListFile::Entries::Texts);
    const QVariantList names = {"${Contents}\\AllIcons\\a.png", "b.png"};
    ASSERT_TRUE(texts.write(names));
    EXPECT_EQ(texts.load().entries, names);
    EXPECT_FALSE(
        RVMediaListFile::parse(CPropertyList::write(QVariantList{QVariantMap{}}), RVMediaListFile::Entries::Texts));

    const QString shipped = world.PathOf("Shipped.plist");
    // The number 3 must be left out, not turned into the text "3".
    const QByteArray mixed = CPropertyList::write(QVariantList{"one", QVariantMap{}, 3, "two"});
    PlvWriteFile(shipped.toStdString(), {mixed.begin(), mixed.end()});
    EXPECT_EQ(RVMediaListFile::shippedTexts(shipped), QStringList({"one", "two"}));
    // 1100 * 1024 is 1,126,400 characters, so this one text alone takes the file past 1 MiB
    // (1,048,576 bytes).
    const QByteArray huge = CPropertyList::write(QVariantList{QString(1100 * 1024, QLatin1Char('x'))});
    PlvWriteFile(shipped.toStdString(), {huge.begin(), huge.end()});
    EXPECT_TRUE(RVMediaListFile::shippedList(shipped).isEmpty()) << "a shipped list is small";
    EXPECT_TRUE(QFile::exists(shipped)) << "a shipped list is never moved";
}

TEST_F(RVMediaListFileTest, AFailedWriteIsToldOncePerRun)
{
    // A plain file stands where the list's folder would be, so the write fails whatever rights the
    // user running the test has.
    PlvWriteText(world.PathOf("not-a-folder").toStdString(), "a file");
    RVMediaListFile list(world.PathOf("not-a-folder/AllIcons.plist"));
    EXPECT_FALSE(list.write({QVariantMap{}}));
    EXPECT_FALSE(list.write({QVariantMap{}}));
    ASSERT_EQ(world.dialogs.alerts.size(), 1);
    EXPECT_TRUE(world.dialogs.alerts[0].contains("AllIcons.plist"));
}

}  // namespace
