// The shipped string tables against the text keys the product's sources name (the list
// the build makes beside the contents folder), and an engine error reaching the user in
// the words of its table.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/bridge/PlvEnginePath.h"
#include "app/document/RVDocument.h"
#include "frame/RVFrameController.h"
#include "platform/ui/CStringsFile.h"
#include "storage/zip/PVXMLStorage.h"
#include "tests/app/support/AppWorld.h"
#include "tests/filters/support/PackageParts.h"

namespace {

// Keys whose empty text is a setting of its own: no help page while the program has
// none to name (its menu item is greyed out).
const std::set<std::string> kEmptyByChoice = {"RVMENU_HELP_URL_SUPPORT", "RVMENU_HELP_URL_VISITURL"};

// Each line of the build's list: the table, then the key.
std::vector<std::pair<std::string, std::string>> TextKeys()
{
    std::ifstream list(PlvBuiltContents().parent_path() / "text-keys.txt");
    std::vector<std::pair<std::string, std::string>> keys;
    std::string table;
    std::string key;
    while (list >> table >> key)
        keys.emplace_back(table, key);
    return keys;
}

CStringsFile::Table ShippedTable(const std::string& name)
{
    return CStringsFile::readFile(AppWorld::TestPlaces().stringsFolder + QStringLiteral("/") +
                                  QString::fromStdString(name) + QStringLiteral(".strings"));
}

// The conversions of a printf-like text: every "%" but the doubled one.
int Conversions(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'%')
            ++i;
        else
            ++count;
    }
    return count;
}

TEST(StringTablesTest, EveryKeyTheSourcesNameHasATextInItsTable)
{
    const auto keys = TextKeys();
    // A list that misses what is known to be raised would make the check below pass on
    // nothing.
    const std::set<std::pair<std::string, std::string>> listed(keys.begin(), keys.end());
    for (const auto& raised : {std::pair<std::string, std::string>{"docgroups", "PV_DOCGROUP_IDS_XMIND_LATER_FORM"},
                               {"engine", "ENGINE_IDS_FILE_READ_ERROR"},
                               {"docgroups", "DEFAULT_DOCGROUP_IDS_TEXT_ITEM_FILTER"}})
        EXPECT_TRUE(listed.count(raised)) << raised.second << " is missing from the list";

    std::map<std::string, CStringsFile::Table> tables;
    QStringList missing;
    for (const auto& [table, key] : keys) {
        auto found = tables.find(table);
        if (found == tables.end())
            found = tables.emplace(table, ShippedTable(table)).first;
        const auto text = found->second.find(QString::fromStdString(key));
        if (text == found->second.end() || (text->second.isEmpty() && !kEmptyByChoice.count(key)))
            missing.append(QString::fromStdString(table + " " + key));
    }
    EXPECT_TRUE(missing.isEmpty()) << "without a text: " << missing.join(QStringLiteral(", ")).toStdString();
}

TEST(StringTablesTest, FormatTextsTakeExactlyWhatTheEngineFillsIn)
{
    // The engine fills these in with printf-like calls: a text with a conversion more
    // than the call gives would read past its arguments.
    const CStringsFile::Table engine = ShippedTable("engine");
    const struct {
        const char* key;
        int conversions;
    } kFormats[] = {
        {"ENGINE_IDS_ASKOPENREADONLY", 1},     {"ENGINE_IDS_ASKOPENREADONLY_LOCKUSER", 2},
        {"ENGINE_IDS_FIELD_MODIFY_FORMAT", 1}, {"ENGINE_IDS_FIELD_DELETE_FORMAT", 1},
        {"ENGINE_IDS_FNR_COUNT_FORMAT", 1},
    };
    for (const auto& format : kFormats) {
        const auto text = engine.find(QString::fromLatin1(format.key));
        ASSERT_NE(text, engine.end()) << format.key;
        EXPECT_EQ(Conversions(text->second), format.conversions) << format.key;
    }
}

TEST(StringTablesTest, AnXMindMapOfTheLaterFormIsRefusedInTheWordsOfATable)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    // The later form keeps its map in "content.json" beside a placeholder "content.xml".
    const QString path = world.PathOf("later.xmind");
    ASSERT_TRUE(PackParts(
        path.toStdWString(),
        {{L"content.json", "[]"}, {L"content.xml", "<xmap-content><sheet><topic id=\"t\"/></sheet></xmap-content>"}}));
    world.dialogs.paths.push_back(path);

    document->frameController()->openDocument();

    // The importer's own reason reaches the person, never the general fallback.
    const QString laterForm = ShippedTable("docgroups").at(QStringLiteral("PV_DOCGROUP_IDS_XMIND_LATER_FORM"));
    ASSERT_EQ(world.dialogs.errors.size(), 1);
    const QString& error = world.dialogs.errors[0];
    EXPECT_TRUE(error.contains(QStringLiteral("later.xmind"))) << error.toStdString();
    EXPECT_TRUE(error.contains(laterForm)) << error.toStdString();
    EXPECT_EQ(world.controller->documents().size(), 1u) << "only the new map is open";
}

TEST(StringTablesTest, APackageWhosePartsOverlapIsRefusedInTheWordsOfATable)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    // The second part's header is the first one's: its bytes lie inside the first part.
    const QString path = world.PathOf("overlapping.xmind");
    ASSERT_TRUE(PackParts(path.toStdWString(),
                          {{L"content.xml", "<xmap-content><sheet><topic id=\"t\"/></sheet></xmap-content>"},
                           {L"styles.xml", "<xmap-styles/>"}}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::string bytes = file.readAll().toStdString();
    file.close();
    PatchDirectoryField(bytes, 1, 42, 0);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();
    world.dialogs.paths.push_back(path);

    document->frameController()->openDocument();

    const QString overlap = ShippedTable("docgroups").at(QStringLiteral("PV_DOCGROUP_IDS_PACKAGE_OVERLAP"));
    ASSERT_EQ(world.dialogs.errors.size(), 1);
    const QString& error = world.dialogs.errors[0];
    EXPECT_TRUE(error.contains(QStringLiteral("overlapping.xmind"))) << error.toStdString();
    EXPECT_TRUE(error.contains(overlap)) << error.toStdString();
    EXPECT_EQ(world.controller->documents().size(), 1u) << "only the new map is open";
}

// A map package the zip layer refuses is refused with the reason in the words of the
// engine's table, the file named.
TEST(StringTablesTest, AMapPackageTheZipLayerRefusesIsRefusedWithItsReason)
{
    AppWorld world;
    ASSERT_TRUE(world.started);
    RVDocument* document = world.controller->newDocument();
    ASSERT_NE(document, nullptr);
    const QString saved = world.PathOf("saved.qdm");
    ASSERT_TRUE(AppWorld::MakeBook(saved, {"Only"}));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::string overlapping = file.readAll().toStdString();
    file.close();
    // The app part's header is the core part's: the two entries share their bytes.
    PatchDirectoryField(overlapping, 1, 42, 0);
    // A whole zip package that holds no map.
    const QString other = world.PathOf("other.zip");
    PVXMLStorage package;
    ASSERT_TRUE(package.AddMemoryItem(L"notes/readme.txt", std::string("no map here")));
    ASSERT_TRUE(package.Save(PlvEngineString(other).c_str()));
    QFile zip(other);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    const std::string noMap = zip.readAll().toStdString();
    zip.close();
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"overlapping.qdm", overlapping, "ENGINE_IDS_PACKAGE_OVERLAP"},
        {"plain.qdm", "no zip at all", "ENGINE_IDS_PACKAGE_NONE"},
        {"no-map.qdm", noMap, "ENGINE_IDS_FILE_ERROR_SIGN"},
    };
    const CStringsFile::Table engine = ShippedTable("engine");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = world.PathOf(QString::fromLatin1(c.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes.data(), static_cast<qint64>(c.bytes.size()));
        out.close();
        world.dialogs.paths.push_back(path);
        const qsizetype shown = world.dialogs.errors.size();

        document->frameController()->openDocument();

        ASSERT_EQ(world.dialogs.errors.size(), shown + 1);
        const QString& error = world.dialogs.errors.back();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.name))) << error.toStdString();
        EXPECT_TRUE(error.contains(engine.at(QString::fromLatin1(c.reason)))) << error.toStdString();
        EXPECT_EQ(world.controller->documents().size(), 1u) << "only the new map is open";
    }
}

}  // namespace
