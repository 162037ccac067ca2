// Document properties: the user-info defaults, the default title, the fields of a save,
// parameter set 577 and the property-set stream of a compound-storage book.
#include "engine/book/CPlvDocSummaryInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/select/IPlvScan.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/text/field/CPlvFieldParser.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzPlatform.h"
#include "params/registry/XMLRegistry.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/cfb/CKwzMainStorage.h"
#include "storage/property/CKwzPropertySet.h"
#include "storage/stream/CKwzMemFile.h"
#include "tests/engine/book/support/BookWorld.h"
#include "tests/engine/support/MarkerViews.h"
#include "tests/engine/support/ViewContainerSlot.h"
#include "tests/storage/support/CfbTestFile.h"
#include "tests/support/PlvTempFolder.h"

namespace {

// What a save records as the document's version: the program's version and the system
// it runs on, less the system text's last word.
std::wstring ThisProgramsDocVersion()
{
    const std::wstring system = _IntGetOSVersionText();
    return L"1.80.1.003;" + system.substr(0, system.rfind(L' '));
}

// A scan that hands out the runs it was given, once the whole map was asked for with the
// summary's masks.
class RunScan : public IPlvScan {
public:
    bool _SetTopicRangeByNerve(uint32_t flags, const tagPLVNERVEPOS* start, const tagPLVNERVEPOS* end) override
    {
        // Null for both ends asks for the whole map. The flag value is compared exactly, so a
        // summary that asks for anything else gets no text and its title check fails.
        ranged = flags == 0x708 && start == nullptr && end == nullptr;
        return ranged;
    }
    bool _BeginTopicScan(uint32_t topicEnter, uint32_t itemFilter, uint32_t ctrlEnter, uint32_t ctrlFilter) override
    {
        // Needs a successful range call first, which enforces the order of range, begin, then
        // text.
        begun = ranged && topicEnter == 0xFF002401 && itemFilter == 0xFF002401 && ctrlEnter == 0 && ctrlFilter == 0;
        return begun;
    }
    bool _NextText(const uint32_t** cells, int32_t* count) override
    {
        // Reports the end both when the runs are used up and when the scan was not properly begun.
        if (!begun || next == runs.size())
            return false;
        const std::wstring& run = runs[next++];
        // Widens the characters to 32-bit cells in a member, so the pointer handed out stays valid
        // until the next call replaces the run.
        current.assign(run.begin(), run.end());
        *cells = current.data();
        *count = static_cast<int32_t>(current.size());
        return true;
    }

    // The rest of the scan is not used by the summary.
    PRESULT QueryInterface(const _GUID&, void**) override { return KWZ_E_NOINTERFACE; }
    // The scan is a member of ScanMarker, so the counts are constant and Release must not delete
    // it.
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    bool _SetTopicRange(uint32_t, const tagPLVTOPICPOS*, const tagPLVTOPICPOS*) override { return false; }
    CPlvSomaComponent* _NextTopic() override { return nullptr; }
    CPlvSomaComponent* _NextSoma() override { return nullptr; }
    bool _SetTextRange(uint32_t, const tagPLVTEXTPOS*, const tagPLVTEXTPOS*) override { return false; }
    bool _BeginTextScan(uint32_t, uint32_t) override { return false; }
    CPlvCtrl* _NextCtrl() override { return nullptr; }
    bool _NextTextRun(const uint32_t**, uint32_t*) override { return false; }
    const uint32_t* _NextPara(uint32_t*) override { return nullptr; }
    bool _SetTopicRangeEnd(const tagPLVNERVEPOS*) override { return false; }
    void _GetRetTopicPos(tagPLVTOPICPOS*) override {}
    void _GetRetNervePos(tagPLVNERVEPOS*) override {}
    void _GetRetTextPos(tagPLVTEXTPOS*) override {}
    IPlvTextPosInfo* _GetTextPosInfo() override { return nullptr; }
    IPlvTopicPosInfo* _GetTopicPosInfo() override { return nullptr; }
    bool _GetCaretParaNumbers(uint16_t*) override { return false; }
    bool _TextToMultiByte(char*, uint32_t, const uint32_t*, uint32_t, uint32_t) override { return false; }
    void _SetMarker(IPlvMarker*) override {}
    bool _BeginMapWalk() override { return false; }
    bool _NextMapWalk() override { return false; }
    CPlvNeuron* _GetWalkParent() override { return nullptr; }
    CPlvNeuron* _GetWalkTopic() override { return nullptr; }

    std::vector<std::wstring> runs;
    size_t next = 0;
    bool ranged = false;
    bool begun = false;
    std::vector<uint32_t> current;
};

class ScanMarker : public TestMarker {
public:
    // Gives out the address of the member; the marker keeps ownership, and a test fills scan.runs
    // before the summary asks.
    IPlvScan* _GetScan() override { return &scan; }
    RunScan scan;
};

// The host's user name, when the test gives one.
std::wstring g_hostUser;
// Placed in the host table as a plain function, which is why the name it returns lives in a
// global. An empty global means that the host knows no name.
bool HostUserName(wchar_t* buffer, int64_t length)
{
    if (g_hostUser.empty())
        return false;
    std::wcsncpy(buffer, g_hostUser.c_str(), static_cast<size_t>(length));
    return true;
}

// The settings registry in a private folder, the host's user-name entry, and a book
// whose first sheet has a view whose controller scans the given runs.
class SummaryTest : public testing::Test {
protected:
    SummaryTest()
    {
        // Any earlier entry is taken out first, so the settings written by UserInfo land in this
        // test's temporary folder and not in those of the person running the tests.
        _IntRemovePathVar(L"ProgramInfo");
        _IntAddPathVar(L"ProgramInfo", folder.Path().wstring().c_str());
        // Starts from a copy of the table in force, so only the user-name entry differs; the table
        // that Install returns is kept for the destructor.
        VeroRareZorezezar table = PlvHostTable::Get();
        table.getUserName = HostUserName;
        m_table = PlvHostTable::Install(table);
        views.view.marker = &marker;
        book = world.NewBook();
        world.AddSheet(book);
        slot.target = &views;
        // Clears whatever adding the sheet marked, so tests can tell their own changes by
        // IsModified.
        book->SetModified(0, true);
    }
    // The slot, the host table, the user name and the path entry are shared by the whole process,
    // so each is put back here to keep the next test from seeing them.
    ~SummaryTest() override
    {
        slot.target = nullptr;
        PlvHostTable::Install(m_table);
        g_hostUser.clear();
        _IntRemovePathVar(L"ProgramInfo");
    }

    // A second call with the same name replaces the value, which tests use to change the user
    // between two steps.
    static void UserInfo(const wchar_t* name, const wchar_t* value)
    {
        CommonMain::XMLRegistry key(L"PLV\\UserInfo", CommonMain::XMLRegistry::kSystem);
        key.SetString(name, value);
    }
    CPlvDocSummaryInfo& Summary() { return book->_GetDocSummaryInfo(); }

    // Declared before world, so it is removed only after the book has been destroyed.
    PlvTempFolder folder;
    ViewContainerSlot slot;
    ScanMarker marker;
    MarkerViews views;
    BookWorld world;
    CPlvBook* book = nullptr;

private:
    VeroRareZorezezar m_table;
};

// Serialises the set to memory and copies the bytes out, because the memory file ends with this
// function.
std::vector<uint8_t> StreamBytes(CKwzPropertySet& set)
{
    CKwzMemFile memory;
    memory.Create(KWZ_ACCESS_READWRITE);
    EXPECT_TRUE(set.WriteToStream(memory));
    return std::vector<uint8_t>(memory.GetData(), memory.GetData() + memory._GetLength());
}

std::vector<uint8_t> DocumentCore(uint32_t version, size_t size = 128)
{
    std::vector<uint8_t> record(size, 0);
    // The number is stored at offset 32 and takes four bytes, so a record needs at least 36 bytes
    // to hold it; a shorter one stays all zero.
    if (size >= 36)
        CfbTestFile::patchU32(record, 32, version);
    return record;
}

// The leading control character is built separately because a hex escape takes as many digits as
// it can: written in one literal, the B of "Book" would become part of the escape.
const std::wstring kStreamName = std::wstring(1, L'\x05') + L"BookSummaryInformation";

}  // namespace

TEST(DefaultTitle, TakesTheFirstWordsOfARun)
{
    struct Row {
        const char* name;
        std::wstring run;
        std::wstring title;
    };
    const Row rows[] = {
        {"LeadingBlanksAndAComma", L" \tHello, world", L"Hello"},
        {"EachBlankAfterAWordAddsASpace", L"Big  \tmap\nnext line", L"Big   map"},
        {"ControlCharactersAreSkipped", std::wstring(L"\x01\x02") + L"abc", L"abc"},
        {"MarksBeforeAnyWordAreSkipped", L"-- (Plan) x", L"Plan"},
        {"CharactersFrom256Count", L"\x65E5\x672C map", L"\x65E5\x672C map"},
        {"NothingToTake", L" ,;", L""},
        {"AccentedLettersAreLetters", L"Caf\u00E9 au lait", L"Caf\u00E9 au lait"},
        {"AnAccentedFirstLetter", L"\u00DCber alles", L"\u00DCber alles"},
        {"TimesAndDivideSignsEndAWord", L"Sum\u00D7two", L"Sum"},
        {"DivideSignsBeforeAWordAreSkipped", L"\u00F7 half", L"half"},
        {"LatinOneMarksAreNotLetters", L"Plan\u00BB next", L"Plan"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(std::wstring(PlvDefaultTitleFrom(row.run.c_str(), static_cast<uint32_t>(row.run.size()))), row.title);
    }
    const std::wstring longRun(300, L'a');
    // A run without any break is cut at 256 characters.
    EXPECT_EQ(PlvDefaultTitleFrom(longRun.c_str(), 300).GetLength(), 256);
}

TEST(VersionSplit, KeepsTheTextBeforeTheLastSpace)
{
    struct Row {
        const char* name;
        const wchar_t* text;
        const wchar_t* version;
    };
    // The text is cut at its last space, and then a comma with the space after it becomes a dot:
    // "1, 2, 3 build" turns into "1, 2, 3" and then "1.2.3". With no space, or only one at the
    // very start, there is nothing to keep and the earlier value stays.
    const Row rows[] = {
        {"ProgramVersionText", L"1.80.1.003;Linux 6.1.0 Version", L"1.80.1.003;Linux 6.1.0"},
        {"CommasBecomeDots", L"1, 2, 3 build", L"1.2.3"},
        {"SpaceFirstKeepsTheOld", L" x", L"old"},
        {"NoSpaceKeepsTheOld", L"1.0", L"old"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CPlvDocSummaryInfo summary;
        // Gives the summary the value "old", so the rows that must change nothing have something
        // to show.
        summary._SplitVersion(L"old x");
        summary._SplitVersion(row.text);
        EXPECT_STREQ(summary.GetDocVersion(), row.version);
    }
}

TEST_F(SummaryTest, AuthorComesFromTheUserInfoValues)
{
    UserInfo(L"$Department", L"Sales");
    UserInfo(L"$Position", L"Lead");
    UserInfo(L"$Company", L"Acme");
    CPlvDocSummaryInfo& summary = Summary();
    // Without a user name no author is composed, even though department and position are known;
    // the company does not depend on it.
    summary._FillFromUserInfo();
    EXPECT_STREQ(summary.GetAuthor(), L"");
    EXPECT_STREQ(summary.GetCompany(), L"Acme");

    g_hostUser = L"host";
    // With no $UserName stored, the host's name completes the author, after department and
    // position and joined by spaces.
    summary._FillFromUserInfo();
    EXPECT_STREQ(summary.GetAuthor(), L"Sales Lead host");

    // An author already present blocks filling, so it is emptied to try the next source.
    summary.SetAuthor(L"");
    UserInfo(L"$UserName", L"u1");
    // The host still answers "host", so this shows that the stored name takes precedence.
    summary._FillFromUserInfo();
    EXPECT_STREQ(summary.GetAuthor(), L"Sales Lead u1");
    // An author is never replaced.
    UserInfo(L"$UserName", L"u2");
    summary._FillFromUserInfo();
    EXPECT_STREQ(summary.GetAuthor(), L"Sales Lead u1");
}

TEST_F(SummaryTest, UserInfoValuesAreDecoded)
{
    // The text after the prefix is a list of hexadecimal character codes: 48 is H and 69 is i,
    // hence "Hi" below.
    UserInfo(L"$UserName", L"U+\\48 69");
    UserInfo(L"$Nickname", L"ignored");
    CKwzStringW value(L"kept");
    // A name outside the known fields leaves the caller's value alone, even though something is
    // stored under it.
    CPlvFieldParser::_GetUserInfo(L"$Nickname", value);
    EXPECT_STREQ(value, L"kept");
    CPlvFieldParser::_GetUserInfo(L"$UserName", value);
    EXPECT_STREQ(value, L"Hi");
    // A known field with nothing stored does overwrite: the "Hi" from the previous call becomes
    // empty.
    CPlvFieldParser::_GetUserInfo(L"$Fax", value);
    EXPECT_STREQ(value, L"");
}

TEST_F(SummaryTest, FirstSaveFillsTitleCreatorAndTimesLaterSavesOnlyTheModifier)
{
    UserInfo(L"$UserName", L"u1");
    // The first run holds only blanks and yields no title, so the summary has to go on to the
    // second.
    marker.scan.runs = {L"  ", L" \tHello, world"};
    CPlvDocSummaryInfo& summary = Summary();
    // Taken before the save, to show that the first save keeps the creation time and does not set
    // a new one.
    const uint64_t created = summary.GetCreatedTime();
    summary.PrepareForSave(true);
    EXPECT_STREQ(summary.GetTitle(), L"Hello");
    EXPECT_STREQ(summary.GetCreatedBy(), L"u1");
    EXPECT_STREQ(summary.GetLastModifiedBy(), L"u1");
    EXPECT_STREQ(summary.GetAuthor(), L"u1");
    EXPECT_EQ(summary.GetRevision(), 1);
    EXPECT_EQ(summary.GetCreatedTime(), created);
    // Greater or equal, because both times can fall into the same clock tick.
    EXPECT_GE(summary.GetModifiedTime(), created);
    EXPECT_EQ(summary.GetDocVersion(), ThisProgramsDocVersion());
    EXPECT_EQ(book->IsModified(false), 1);

    UserInfo(L"$UserName", L"u2");
    // A new scan starts again at the first run with both steps undone. The old title would
    // otherwise survive merely because no text was left to read.
    marker.scan = RunScan{};
    marker.scan.runs = {L"Other"};
    summary.PrepareForSave(false);
    // An existing title is kept, although the map now begins with "Other".
    EXPECT_STREQ(summary.GetTitle(), L"Hello");
    EXPECT_STREQ(summary.GetCreatedBy(), L"u1");
    EXPECT_STREQ(summary.GetLastModifiedBy(), L"u2");
    EXPECT_EQ(summary.GetRevision(), 1);
}

TEST_F(SummaryTest, WithoutAViewTheTitleStaysEmpty)
{
    // The runs are still in the marker, but without a view the summary has no way to the scan.
    slot.target = nullptr;
    marker.scan.runs = {L"Hello"};
    Summary().PrepareForSave(false);
    EXPECT_STREQ(Summary().GetTitle(), L"");
}

TEST_F(SummaryTest, ParameterSetRoundTripLeavesTheModifiedStateOfTheReader)
{
    UserInfo(L"$UserName", L"u1");
    CPlvDocSummaryInfo& summary = Summary();
    summary.SetTitle(L"Plan");
    summary.SetHyperlinkBase(L"https://example.org/");
    const uint64_t printed = 0x01D0000012345678;
    summary.SetPrintedTime(&printed);
    summary.SetRevision(7);
    // The setters above may mark the book, so the state is cleared to make the check after
    // GetParameterSet meaningful.
    book->SetModified(0, true);

    CKwzParameterSet set(KwzCreateParameterSet(1), false);
    ASSERT_TRUE(summary.GetParameterSet(set.GetInterface()));
    // The author was filled from the user-info values without marking the book.
    EXPECT_EQ(book->IsModified(false), 0);
    EXPECT_STREQ(summary.GetAuthor(), L"u1");
    CKwzParameterSet nested;
    // The summary is stored as a nested set under 577, in which item 0x4000 holds the title.
    ASSERT_TRUE(set.GetItemSet(577, nested));
    EXPECT_STREQ(nested.GetString(0x4000), L"Plan");

    CPlvDocSummaryInfo copy;
    // Reading from a set counts as an edit of the receiving summary, which the _IsEdited check
    // below confirms.
    ASSERT_TRUE(copy.SetParameterSet(set.GetInterface()));
    EXPECT_STREQ(copy.GetTitle(), L"Plan");
    EXPECT_STREQ(copy.GetAuthor(), L"u1");
    EXPECT_STREQ(copy.GetHyperlinkBase(), L"https://example.org/");
    EXPECT_EQ(copy.GetPrintedTime(), printed);
    EXPECT_EQ(copy.GetRevision(), 7);
    EXPECT_TRUE(copy._IsEdited());

    CKwzParameterSet unrelated(KwzCreateParameterSet(1), false);
    // A set without the nested 577 is refused, as is a null pointer on the next line.
    EXPECT_FALSE(copy.SetParameterSet(unrelated.GetInterface()));
    EXPECT_FALSE(copy.SetParameterSet(nullptr));
}

TEST_F(SummaryTest, PropertyStreamReadsBackEveryPropertyFromACompoundFile)
{
    UserInfo(L"$UserName", L"writer");
    CPlvDocSummaryInfo& summary = Summary();
    // The first pair names its type and the braced ones after it convert to that. Each property
    // gets its own letter, so two that were swapped in the stream would show up when read back.
    for (auto [setter, text] : {std::pair{&CPlvDocSummaryInfo::SetTitle, L"T"},
                                {&CPlvDocSummaryInfo::SetSubject, L"S"},
                                {&CPlvDocSummaryInfo::SetAuthor, L"A"},
                                {&CPlvDocSummaryInfo::SetEmail, L"E"},
                                {&CPlvDocSummaryInfo::SetCompany, L"C"},
                                {&CPlvDocSummaryInfo::SetCategory, L"G"},
                                {&CPlvDocSummaryInfo::SetKeywords, L"K"},
                                {&CPlvDocSummaryInfo::SetDescription, L"D"},
                                {&CPlvDocSummaryInfo::SetHyperlinkBase, L"H"}})
        (summary.*setter)(text);
    CKwzPropertySet set;
    // PrepareForSave is not called in this test, yet the stream must carry "writer" as creator and
    // last modifier.
    summary._BuildPropertySet(set, nullptr, true);

    CfbTestFile cfb;
    cfb.addStream(L"DocumentCore", DocumentCore(0x01500103));
    cfb.addStream(kStreamName, StreamBytes(set));
    const std::filesystem::path path = folder.Path() / "book.cfb";
    PlvWriteFile(path, cfb.build());
    CKwzMainStorage storage;
    ASSERT_TRUE(storage.Open(path.wstring().c_str(), 0x10, false));

    // Another user from here on, so the "writer" expected below can only have come from the
    // stream.
    UserInfo(L"$UserName", L"reader");
    CPlvDocSummaryInfo read;
    ASSERT_TRUE(read._ReadPropertySet(&storage, false));
    EXPECT_STREQ(read._GetWriterVersion(), L"1.50.1.3");
    // The document version is this program's, as written into the stream, and is separate from the
    // writer version taken from DocumentCore.
    EXPECT_EQ(read.GetDocVersion(), ThisProgramsDocVersion());
    for (auto [getter, text] : {std::pair{&CPlvDocSummaryInfo::GetTitle, L"T"},
                                {&CPlvDocSummaryInfo::GetSubject, L"S"},
                                {&CPlvDocSummaryInfo::GetAuthor, L"A"},
                                {&CPlvDocSummaryInfo::GetEmail, L"E"},
                                {&CPlvDocSummaryInfo::GetCompany, L"C"},
                                {&CPlvDocSummaryInfo::GetCategory, L"G"},
                                {&CPlvDocSummaryInfo::GetKeywords, L"K"},
                                {&CPlvDocSummaryInfo::GetDescription, L"D"},
                                {&CPlvDocSummaryInfo::GetHyperlinkBase, L"H"},
                                {&CPlvDocSummaryInfo::GetCreatedBy, L"writer"},
                                {&CPlvDocSummaryInfo::GetLastModifiedBy, L"writer"}})
        EXPECT_STREQ((read.*getter)(), text);
    EXPECT_EQ(read.GetCreatedTime(), summary.GetCreatedTime());
    EXPECT_EQ(read.GetModifiedTime(), summary.GetModifiedTime());
    EXPECT_EQ(read.GetRevision(), 1);

    // A fresh copy keeps the texts but starts its own history.
    CPlvDocSummaryInfo fresh;
    // With true the names of creator and modifier, the hyperlink base and the modification time
    // are not taken over, though the stream holds them.
    ASSERT_TRUE(fresh._ReadPropertySet(&storage, true));
    EXPECT_STREQ(fresh.GetTitle(), L"T");
    EXPECT_STREQ(fresh.GetCreatedBy(), L"");
    EXPECT_STREQ(fresh.GetLastModifiedBy(), L"");
    EXPECT_STREQ(fresh.GetHyperlinkBase(), L"");
    EXPECT_EQ(fresh.GetModifiedTime(), 0u);
}

TEST_F(SummaryTest, StorageWithoutTheStreamOrAWholeRecordChangesNothing)
{
    CfbTestFile cfb;
    // At 100 bytes the record is long enough to contain the number at offset 32 but shorter than
    // the usual 128, and it must still be ignored as incomplete.
    cfb.addStream(L"DocumentCore", DocumentCore(0x01500103, 100));
    const std::filesystem::path path = folder.Path() / "short.cfb";
    PlvWriteFile(path, cfb.build());
    CKwzMainStorage storage;
    ASSERT_TRUE(storage.Open(path.wstring().c_str(), 0x10, false));
    CPlvDocSummaryInfo summary;
    // A title set beforehand shows whether the failed reads touch the summary.
    summary.SetTitle(L"kept");
    EXPECT_FALSE(summary._ReadPropertySet(&storage, false));
    EXPECT_FALSE(summary._ReadPropertySet(nullptr, false));
    // Reads only the DocumentCore record, so the short record is tried on its own, apart from the
    // missing property stream.
    summary._ReadWriterVersion(&storage);
    EXPECT_STREQ(summary._GetWriterVersion(), L"");
    EXPECT_STREQ(summary.GetTitle(), L"kept");
    // The compound files of this platform cannot grow a stream.
    EXPECT_FALSE(summary._WritePropertySet(&storage, false));
}
