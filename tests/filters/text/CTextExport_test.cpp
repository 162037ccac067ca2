// The text export: the worked example byte for byte, numbering across sheets, callouts,
// notes and floating topics, the two file forms, the re-encoding request and a failed
// write that leaves the target as it was.
#include "filters/text/CTextExport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/shell/host/PlvParameterSetBridge.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzStringEncoding.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"
#include "tests/filters/support/ImportWorld.h"
#include "tests/filters/support/MapBuilder.h"

namespace {

// The rules around headings are 61 characters long; the byte offsets in the UTF-16 test count on
// that length.
const std::string kEquals(61, '=');
const std::string kDashes(61, '-');

// Holds each book made through Book and releases it in the destructor's body, which runs before
// the member world is destroyed.
class TextExportTest : public ::testing::Test {
protected:
    TextExportTest() { world.host.strings["DEFAULT_DOCGROUP_IDS_TEXT_FLOATING_TITLE"] = L"Floating"; }
    ~TextExportTest() override
    {
        for (CPlvBook* book : m_books)
            book->Release();
    }
    // A book of count sheets, the one of index selected.
    CPlvBook* Book(int count, int selected)
    {
        CPlvBook* book = world.NewBook(count);
        m_books.push_back(book);
        // The active sheet is the one an export takes when PLV_TEXTEXPORT_ALL_SHEETS is 0.
        Sheet(book, selected)->SetActive();
        return book;
    }
    // Steps the cursor index + 1 times, so index 0 is the first sheet. The index must be below the
    // book's sheet count, as callers use the result unchecked.
    static CPlvSheet* Sheet(CPlvBook* book, int index)
    {
        uint32_t cursor = book->_EnumSheet();
        CPlvSheet* sheet = nullptr;
        for (int i = 0; i <= index; ++i)
            sheet = book->_NextSheet(cursor);
        return sheet;
    }
    // The worked example: Plan with Alpha (One below it) and Beta.
    static void PlanMap(CPlvSheet* sheet)
    {
        MapBuilder map(sheet);
        map.Title(map.Head(), L"Plan");
        CPlvNeuron* alpha = map.Add(map.Head(), L"Alpha");
        map.Add(alpha, L"One");
        map.Add(map.Head(), L"Beta");
        map.Leave();
    }
    // Each call writes the same out.txt with a new exporter and answers the bytes read back, so a
    // test that compares two exports keeps the strings, not the file.
    std::string Export(CPlvBook* book, bool unicode, CKwzParameterSet set = CKwzParameterSet(),
                       const wchar_t* options = L"")
    {
        CTextExport exporter;
        EXPECT_TRUE(exporter.Export(book, world.Path("out.txt").c_str(), options, set, unicode));
        return PlvReadText(world.File("out.txt"));
    }
    static CKwzParameterSet Options(std::initializer_list<std::pair<uint32_t, uint32_t>> items)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT_EXPORT), false);
        // The encoding is stored as a 32-bit integer and the other options as single bytes; the
        // item types must differ accordingly.
        for (const auto& [id, value] : items)
            EXPECT_TRUE(set.SetUInt(id, id == PLV_TEXTEXPORT_ENCODING ? KWZ_PARAM_INT32 : KWZ_PARAM_UINT8, value));
        return set;
    }

    ImportWorld world;

private:
    std::vector<CPlvBook*> m_books;
};

TEST_F(TextExportTest, TheWorkedExampleByteForByte)
{
    CPlvBook* book = Book(1, 0);
    PlanMap(Sheet(book, 0));
    // Line ends are mixed on purpose of the format: a heading's text ends in "\n", the rules
    // around it in "\r\n". The central topic stands between "=" rules, its children between "-"
    // rules, and One, a level deeper, has no rules, just an empty line after it.
    const std::string expected = kEquals + "\r\n1. Plan\n" + kEquals + "\r\n\r\n\r\n" + "\r\n" + kDashes +
                                 "\r\n1.1. Alpha\n" + kDashes + "\r\n\r\n" + "1.1.1. One\n\n" + "\r\n" + kDashes +
                                 "\r\n1.2. Beta\n" + kDashes + "\r\n\r\n";
    EXPECT_EQ(Export(book, false), expected);
    // Without numbering the numbers and their blank go.
    std::string plain = Export(book, false, Options({{PLV_TEXTEXPORT_NUMBERING, 0}}));
    // "Alpha" right after the line break shows that the blank went together with the number.
    EXPECT_NE(plain.find("\r\nAlpha\n"), std::string::npos);
    EXPECT_EQ(plain.find("1."), std::string::npos);
    // No re-encoding is asked for without an encoding in the options.
    EXPECT_TRUE(world.host.textRequests.empty());
}

TEST_F(TextExportTest, SheetsCountOnAndOnlyTheSelectedOneGoesAlone)
{
    CPlvBook* book = Book(3, 1);
    for (int i = 0; i < 3; ++i) {
        MapBuilder map(Sheet(book, i));
        // The sheet's index is part of each text, so one search tells which sheet a line came
        // from.
        map.Title(map.Head(), L"C" + std::to_wstring(i));
        map.Add(map.Head(), L"K" + std::to_wstring(i));
        map.Leave();
    }
    const std::string selected = Export(book, false, Options({{PLV_TEXTEXPORT_ALL_SHEETS, 0}}));
    // The second sheet exported alone is numbered 1, not 2: the count covers exported sheets.
    EXPECT_NE(selected.find("1. C1\n"), std::string::npos);
    EXPECT_EQ(selected.find("C0"), std::string::npos);
    EXPECT_EQ(selected.find("C2"), std::string::npos);
    // Every sheet unless the options say otherwise.
    const std::string all = Export(book, false);
    for (const char* line : {"1. C0\n", "1.1. K0\n", "2. C1\n", "2.1. K1\n", "3. C2\n", "3.1. K2\n"})
        EXPECT_NE(all.find(line), std::string::npos) << line;
    EXPECT_LT(all.find("C0"), all.find("C1"));
    // With the option "clipboard" only the first sheet's texts go.
    // With the option "clipboard" only the texts of the first sheet go.
    const std::string clipboard = Export(book, false, CKwzParameterSet(), L";clipboard:true");
    // The clipboard form starts with the bare text: no rule before it and no number.
    EXPECT_EQ(clipboard.substr(0, 3), "C0\n");
    EXPECT_EQ(clipboard.find("C1"), std::string::npos);
    EXPECT_EQ(clipboard.find('='), std::string::npos);
}

TEST_F(TextExportTest, CalloutsNotesFloatingTopicsAndDeepIndents)
{
    CPlvBook* book = Book(1, 0);
    MapBuilder map(Sheet(book, 0));
    map.Title(map.Head(), L"Root");
    CPlvNeuron* hidden = map.Add(map.Head(), L"Hidden", PLV_INSERTTOPIC_CALLOUT);
    ASSERT_NE(hidden, nullptr);
    map.Add(hidden, L"Under hidden");
    CPlvNeuron* first = map.Add(map.Head(), L"First");
    // Two paragraphs, to see below that each note line gets its own indent of four blanks.
    ASSERT_TRUE(map.Note(first, L"note one\nnote two"));
    CPlvNeuron* second = map.Add(first, L"Second");
    map.Add(second, L"Third");
    map.Add(second, L"Aside", PLV_INSERTTOPIC_CALLOUT);
    map.Add(map.Head(), L"Drifting", PLV_INSERTTOPIC_FLOATING);
    map.Leave();
    const std::string text = Export(book, false);
    // A callout of the central topic is left out with everything below it. It takes no number
    // either: Drifting is 1.1 and First is 1.2.
    EXPECT_EQ(text.find("Hidden"), std::string::npos);
    EXPECT_EQ(text.find("Under hidden"), std::string::npos);
    // A floating topic stands first among the central topic's children, a callout first
    // among its topic's: each counts before the topics after it.
    EXPECT_NE(text.find("\r\n" + kDashes + "\r\n1.2. First\n\n    note one\n    note two\n    \n" + kDashes),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n1.2.1. Second\n\n  + Aside\n\n  1.2.1.2. Third\n\n"), std::string::npos);
    // Drifting was added last, yet it comes straight after the central topic's closing rule, under
    // the title the fixture gave the host.
    EXPECT_NE(text.find(kEquals + "\r\n\r\n\r\nFloating\n1.1. Drifting\n" + kDashes), std::string::npos);
}

TEST_F(TextExportTest, AUnicodeFileIsUtf16AfterItsMark)
{
    CPlvBook* book = Book(1, 0);
    MapBuilder map(Sheet(book, 0));
    // The emoji lies above U+FFFF, so UTF-16 needs two units for it.
    map.Title(map.Head(), L"A\U0001F600");
    map.Leave();
    const std::string text = Export(book, true, Options({{PLV_TEXTEXPORT_NUMBERING, 0}}));
    // The mark takes 2 bytes, the 61 "=" take 122 and "\r\n" takes 4, so the title starts at byte
    // 128. The size is asserted first because substr throws when its start lies past the end.
    ASSERT_GE(text.size(), 2u + 61 * 2 + 4);
    // The length is passed because the literal holds a zero byte, at which it would otherwise end.
    EXPECT_EQ(text.substr(0, 4), std::string("\xFF\xFE=\0", 4));
    const std::string body = text.substr(2 + 61 * 2 + 4, 10);
    // Low bytes come first: 41 00 is "A", 3D D8 and 00 DE are the surrogates D83D and DE00 of
    // U+1F600, 0A 00 is the line end and 3D 00 the first "=" of the closing rule.
    EXPECT_EQ(body, std::string("A\0\x3D\xD8\x00\xDE\n\0=\0", 10));
    // A narrow file holds UTF-8 without a mark.
    const std::string narrow = Export(book, false, Options({{PLV_TEXTEXPORT_NUMBERING, 0}}));
    EXPECT_EQ(narrow.substr(0, 3), "===");
    EXPECT_NE(narrow.find("A\xF0\x9F\x98\x80\n"), std::string::npos);
}

TEST_F(TextExportTest, ReEncodingIsAskedOnlyForANarrowFileOfAnotherEncoding)
{
    CPlvBook* book = Book(1, 0);
    MapBuilder map(Sheet(book, 0));
    map.Title(map.Head(), L"caf\u00E9");
    map.Leave();
    // Neither of these two exports may ask the host: the first file is UTF-8 already, and the
    // second is a Unicode file, for which the encoding option has no effect. They run before the
    // Latin-1 export because the requests add up in one list.
    Export(book, false, Options({{PLV_TEXTEXPORT_ENCODING, KWZ_STRENC_UTF8}}));
    Export(book, true, Options({{PLV_TEXTEXPORT_ENCODING, KWZ_STRENC_LATIN1}}));
    EXPECT_TRUE(world.host.textRequests.empty());
    const std::string latin = Export(book, false, Options({{PLV_TEXTEXPORT_ENCODING, KWZ_STRENC_LATIN1}}));
    ASSERT_EQ(world.host.textRequests.size(), 1u);
    EXPECT_EQ(world.host.textRequests[0].code, PLV_FRAMEAPI_REENCODE_FILE);
    EXPECT_EQ(world.host.textRequests[0].word, KWZ_STRENC_LATIN1);
    // The host re-encoded a file of the engine's temporary folder, not the target.
    EXPECT_EQ(world.host.textRequests[0].text.find(world.Path("PloraVine1")), 0u);
    // One byte E9 stands for the é, where UTF-8 has C3 A9: the target received the re-encoded
    // bytes.
    EXPECT_NE(latin.find("1. caf\xE9\n"), std::string::npos);
    // The temporary file is gone once the export is over.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(world.host.textRequests[0].text)));
}

// Files above the limit cannot grow while the guard stands.
class FileSizeLimit {
public:
    // SIGXFSZ ends a process by default. Ignored, it lets a write past the limit fail with an
    // error the exporter can see, so it is set before the limit is lowered.
    explicit FileSizeLimit(rlim_t bytes) : m_previous(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        // Only the soft limit changes. A lowered hard limit could not be raised again without
        // privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler does, so no write can meet the low limit
        // with the old handler in place.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_previous);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*m_previous)(int);
    rlimit m_old{};
};

TEST_F(TextExportTest, AFailedWriteLeavesTheTargetAsItWas)
{
    CPlvBook* book = Book(1, 0);
    PlanMap(Sheet(book, 0));
    const std::wstring target = world.Write("kept.txt", "the old content");
    CTextExport exporter;
    CKwzParameterSet none;
    // Starts as true, so the check below passes only if Export answered false.
    bool exported = true;
    {
        // The first heading alone is longer than 100 bytes: 61 + 2 + 8 + 61 = 132. The limit holds
        // for the whole process, so the block ends before the checks.
        FileSizeLimit limit(100);
        exported = exporter.Export(book, target.c_str(), L"", none, false);
    }
    EXPECT_FALSE(exported);
    // The old content must survive whole, neither cut short nor partly overwritten.
    EXPECT_EQ(PlvReadText(world.File("kept.txt")), "the old content");
    EXPECT_TRUE(world.world.TempFiles().empty());
    // A target that cannot be replaced fails the export too.
    CTextExport second;
    EXPECT_FALSE(second.Export(book, world.Path("no/such/folder/out.txt").c_str(), L"", none, false));
    EXPECT_TRUE(world.world.TempFiles().empty());
}

TEST_F(TextExportTest, TheDialogPresetsUtf8AndTakesBackTheEditedSet)
{
    CTextExport exporter;
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TEXT_EXPORT), false);
    // The set goes in empty and no answer is prepared, so the values read afterwards are the
    // dialog's presets.
    ASSERT_TRUE(exporter.OptionsDialog(set));
    ASSERT_EQ(world.host.textRequests.size(), 1u);
    EXPECT_EQ(world.host.textRequests[0].code, PLV_FRAMEAPI_TEXT_EXPORT_DIALOG);
    EXPECT_EQ(world.host.textRequests[0].word, 0u);
    EXPECT_EQ(set.GetInt(PLV_TEXTEXPORT_ENCODING), static_cast<int32_t>(KWZ_STRENC_UTF8));
    EXPECT_EQ(set.GetUInt(PLV_TEXTEXPORT_ALL_SHEETS), 1u);

    CKwzParameterSet edited = Options({{PLV_TEXTEXPORT_ALL_SHEETS, 0}, {PLV_TEXTEXPORT_ENCODING, 10}});
    CKwzStringW xml;
    ASSERT_TRUE(PlvParameterSetToXMLString(edited, xml));
    // The fake host hands back this XML as the user's edited options; it must be in place before
    // the dialog opens.
    world.host.dialogAnswer = static_cast<const wchar_t*>(xml);
    ASSERT_TRUE(exporter.OptionsDialog(set));
    EXPECT_EQ(set.GetUInt(PLV_TEXTEXPORT_ALL_SHEETS), 0u);
    EXPECT_EQ(set.GetInt(PLV_TEXTEXPORT_ENCODING), 10);
    // The prepared answer is still there, yet cancelling makes the call answer false.
    world.host.cancelDialogs = true;
    EXPECT_FALSE(exporter.OptionsDialog(set));
}

}  // namespace
