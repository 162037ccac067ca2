// The text filter items through the real filter manager and the engine's flat entry
// points: their descriptions and registration, each fixture imported into a new book and
// read back from a saved document, an import into an open book, the option steps, and
// the options each direction keeps.
#include "filters/text/CTextItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shell/services/PlvBookServices.h"
#include "engine/undo/IPlvUndoManager.h"
#include "filters/library/CFilterLibraryApp.h"
#include "filters/text/CUniCodeItem.h"
#include "tests/filters/support/ImportWorld.h"
#include "tests/filters/support/MapDigest.h"

namespace {

std::filesystem::path Fixture(const std::string& name)
{
    return PlvSourceTree() / "tests/filters/text/fixtures" / name;
}

class TextItemsTest : public ::testing::Test {
protected:
    TextItemsTest() { world.host.strings["PV_DOCGROUP_IDS_EMPTY_SHEET_NAME"] = L"Imported"; }
    CPlvBook* Book(uint32_t id) { return dynamic_cast<CPlvBook*>(world.world.books.GetBook(id)); }
    // A copy of the fixture in the scratch folder.
    std::wstring Copy(const std::string& name) { return world.Write(name, PlvReadText(Fixture(name))); }

    ImportWorld world;
};

TEST_F(TextItemsTest, TheListHoldsEachItemOnceWhateverTheInstallsAndTheManagerRegistersEachOnce)
{
    PlvFiltersInstall();
    std::vector<std::wstring> names;
    for (CFilterLibraryItem* item = CFilterLibraryItem::s_pRoot; item != nullptr; item = item->GetNext()) {
        tagKWZFILTERINFO info{};
        info.size = KWZFILTERINFO_SIZE;
        item->GetInfo(&info);
        names.emplace_back(info.name);
        // The foreign map items import directly and nothing else.
        const bool foreign = info.typeKey >= 0x1000010Cu && info.typeKey <= 0x1000010Eu;
        EXPECT_EQ(info.flags, foreign ? 0x5u : 0x17u);
        EXPECT_STREQ(info.workFormat, L"QDM");
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"TEXT", L"UNICODE", L"XMIND", L"FREEMIND", L"MINDMANAGER"}));

    world.manager._InitTable(false);
    std::map<std::wstring, uint32_t> typeKeys;
    for (size_t i = 0; i < world.manager._GetFilterSize(PLVFILTER_TABLE_FILE); ++i) {
        const tagKWZFILTERINFO* info = world.manager._GetFilterItem(PLVFILTER_TABLE_FILE, i)->_GetInfo();
        EXPECT_EQ(typeKeys.count(info->name), 0u) << std::wstring(info->name);
        typeKeys[info->name] = info->typeKey;
    }
    EXPECT_EQ(typeKeys[L"TEXT"], 0x10000111u);
    EXPECT_EQ(typeKeys[L"UNICODE"], 0x10000110u);
    EXPECT_EQ(typeKeys[L"XMIND"], 0x1000010Eu);
    EXPECT_EQ(typeKeys[L"FREEMIND"], 0x1000010Du);
    EXPECT_EQ(typeKeys[L"MINDMANAGER"], 0x1000010Cu);
    // The ids are compared exactly.
    EXPECT_EQ(CFilterLibraryApp::__FindItem(L"text"), nullptr);
    EXPECT_NE(CFilterLibraryApp::__FindItem(L"TEXT"), nullptr);
}

TEST_F(TextItemsTest, OnlyUnicodeTextIsTakenAsUnicode)
{
    struct Case {
        const char* file;
        const wchar_t* filter;
    };
    for (const Case& c : {Case{"latin1.txt", L"TEXT"}, Case{"plain-lines.txt", L"TEXT"},
                          Case{"utf8-mark.txt", L"UNICODE"}, Case{"utf16le-mark.txt", L"UNICODE"}}) {
        wchar_t id[KWZFILTER_NAME_SIZE] = {};
        ASSERT_TRUE(world.manager.GetFileType(Copy(c.file).c_str(), id)) << c.file;
        EXPECT_STREQ(id, c.filter) << c.file;
    }
}

struct FixtureCase {
    const char* file;
    const wchar_t* filter;
    std::wstring topics;
};

const FixtureCase kFixtures[] = {
    {"outline-crlf.txt", L"TEXT",
     L"0 \"Project\"\n  0 \"Planning\"\n    0 \"Budget\"\n    0 \"Schedule\"\n  0 \"Execution\"\n    0 \"Team\"\n"
     L"      0 \"Lead\"\n  0 \"Review\"\n"},
    {"utf8-mark.txt", L"TEXT",
     L"0 \"Rezept\"\n  0 \"Zutaten\"\n    0 \"Mehl\"\n    0 \"Zucker \u00FC\"\n  0 \"Schritte \u2192\"\n"},
    {"utf16le-mark.txt", L"TEXT", L"0 \"A\"\n  0 \"B\"\n  0 \"\U0001F600\"\n"},
    {"latin1.txt", L"TEXT", L"0 \"caf\u00E9\"\n  0 \"cr\u00E8me\"\n  0 \"\u00FF\"\n"},
    {"plain-lines.txt", L"TEXT", L"0 \"first line\"\n  0 \"second line\"\n  0 \"fourth line after a blank\"\n"},
    {"level-offset.txt", L"TEXT",
     L"0 \"Top\"\n  0 \"One\"\n    0 \"One child\"\n  0 \"Two\"\n    0 \"Two child\"\n      0 \"Grandchild\"\n"},
    // The Unicode filter has no import dialog: no separators, the whole text in the
    // central topic.
    {"utf8-mark.txt", L"UNICODE", L"0 \"Rezept|\\tZutaten|\\t\\tMehl|\\t\\tZucker \u00FC|\\tSchritte \u2192\"\n"},
};

class FixtureImport : public TextItemsTest, public testing::WithParamInterface<FixtureCase> {};

TEST_P(FixtureImport, OpensAsANewBookAndComesBackFromTheDocument)
{
    const FixtureCase& c = GetParam();
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Copy(c.file).c_str(), &id, c.filter, false), KWZ_S_OK);
    CPlvBook* imported = Book(id);
    const std::wstring digest = MapDigest(imported);
    EXPECT_EQ(digest, L"sheet \"Imported\"\n" + c.topics);
    // The book records again, nothing of the import in its history.
    uint32_t cursor = imported->_EnumSheet();
    while (CPlvSheet* sheet = imported->_NextSheet(cursor)) {
        EXPECT_EQ(sheet->GetUndoManager()->GetSuspendCount(), 0);
        EXPECT_TRUE(sheet->GetUndoManager()->IsUndoEmpty());
    }
    const std::wstring saved = world.Path("saved.qdm");
    ASSERT_TRUE(world.world.Save(imported, saved));
    CPlvBook* reopened = world.NewBook(0);
    ASSERT_TRUE(world.world.Load(reopened, saved));
    EXPECT_EQ(MapDigest(reopened), digest);
    reopened->Release();
    EXPECT_EQ(PlvCloseBook(id), KWZ_S_OK);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureImport, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<FixtureCase>& param) {
                             std::string name =
                                 std::string(param.param.filter == std::wstring(L"TEXT") ? "Text_" : "Unicode_") +
                                 param.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(TextItemsTest, AnImportIntoAnOpenBookAddsATitledSheetAndLeavesTheOthers)
{
    uint32_t id = 0;
    ASSERT_EQ(PlvOpenBook(Copy("level-offset.txt").c_str(), &id, L"TEXT", false), KWZ_S_OK);
    const std::wstring before = MapDigest(Book(id));
    // The book service takes only documents into a book; a foreign file comes in through
    // its filter's own road, here the text filter named outright.
    EXPECT_EQ(PlvImportIntoBook(Copy("latin1.txt").c_str(), id), KWZ_E_ABORT);
    EXPECT_EQ(MapDigest(Book(id)), before);
    wchar_t text[] = L"TEXT";
    ASSERT_TRUE(Book(id)->Open(Copy("latin1.txt").c_str(), text, PLV_OPTIONS_IMPORT_BOOK));
    const std::wstring after = MapDigest(Book(id));
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_NE(after.find(L"sheet \"Imported (2)\"\n0 \"caf\u00E9\""), std::wstring::npos) << after;
    uint32_t cursor = Book(id)->_EnumSheet();
    while (CPlvSheet* sheet = Book(id)->_NextSheet(cursor)) {
        EXPECT_EQ(sheet->GetUndoManager()->GetSuspendCount(), 0);
        EXPECT_TRUE(sheet->GetUndoManager()->IsUndoEmpty());
    }
    // A file that cannot be read leaves nothing of the import.
    EXPECT_FALSE(Book(id)->Open(world.Path("missing.txt").c_str(), text, PLV_OPTIONS_IMPORT_BOOK));
    EXPECT_EQ(MapDigest(Book(id)), after);
    EXPECT_EQ(PlvCloseBook(id), KWZ_S_OK);
}

TEST_F(TextItemsTest, ACancelledDialogAbandonsTheImportOrTheExport)
{
    world.host.cancelDialogs = true;
    uint32_t id = 0;
    EXPECT_EQ(PlvOpenBook(Copy("latin1.txt").c_str(), &id, L"TEXT", false), KWZ_E_ABORT);
    CPlvBook* book = world.NewBook(1);
    EXPECT_FALSE(book->Save(world.Path("out.txt").c_str(), L"TEXT", L""));
    EXPECT_FALSE(book->Save(world.Path("out.txt").c_str(), L"UNICODE", L""));
    EXPECT_FALSE(std::filesystem::exists(world.File("out.txt")));
    world.host.cancelDialogs = false;
    // The Unicode filter's import has no dialog to cancel.
    EXPECT_EQ(PlvOpenBook(Copy("latin1.txt").c_str(), &id, L"UNICODE", false), KWZ_S_OK);
    book->Release();
}

TEST_F(TextItemsTest, EachDirectionKeepsItsOwnOptions)
{
    CUniCodeItem unicode;
    wchar_t options[1024] = L"";
    // The export's option step leaves its set (whose 0x8004 is the encoding) to the
    // export alone; the import reads none, and puts the whole text into one topic.
    ASSERT_TRUE(unicode.Setup(2, L"", nullptr, options));
    EXPECT_FALSE(unicode._GetOptions(false).IsEmpty());
    EXPECT_TRUE(unicode._GetOptions(true).IsEmpty());
    CPlvBook* book = world.NewBook(0);
    ASSERT_TRUE(unicode.ImportDirect(book,
                                     world
                                         .Write("u.txt",
                                                "\xEF\xBB\xBF"
                                                "a\n\tb\n")
                                         .c_str(),
                                     L""));
    EXPECT_EQ(MapDigest(book), L"sheet \"Imported\"\n0 \"a|\\tb\"\n");
    EXPECT_FALSE(unicode.ImportDirect(book, world.Path("missing.txt").c_str(), L""));
    book->Release();

    CTextItem text;
    ASSERT_TRUE(text.Setup(1, L"", nullptr, options));
    CKwzParameterSet importSet = text._GetOptions(true);
    ASSERT_TRUE(text.Setup(2, L"", nullptr, options));
    EXPECT_EQ(text._GetOptions(true).GetInterface(), importSet.GetInterface());
    // An option step of neither direction changes nothing.
    EXPECT_TRUE(text.Setup(0, L"", nullptr, options));
    EXPECT_TRUE(unicode.Setup(1, L"", nullptr, options));
    EXPECT_EQ(text._GetOptions(true).GetInterface(), importSet.GetInterface());
}

TEST_F(TextItemsTest, TheSameUnicodeFileGivesTheSameTopicsThroughEitherFilter)
{
    // The option "code" skips the option steps: both filters read without options.
    for (const char* file : {"utf8-mark.txt", "utf16le-mark.txt"}) {
        std::vector<std::wstring> digests;
        for (const wchar_t* filter : {L"TEXT", L"UNICODE"}) {
            CPlvBook* book = world.NewBook(0);
            wchar_t id[32] = {};
            std::wcscpy(id, filter);
            ASSERT_TRUE(book->Open(Copy(file).c_str(), id, L";code:utf8"));
            digests.push_back(MapDigest(book));
            book->Release();
        }
        EXPECT_EQ(digests[0], digests[1]) << file;
    }
}

}  // namespace
